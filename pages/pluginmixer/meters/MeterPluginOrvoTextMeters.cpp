/*
 * Shows peak and RMS readings as numbers in two stacked sections with captions, and rebuilds the
 * readouts when the channel count changes. Four subscriptions feed ProcessPayload: meter type and
 * true peak alter the captions, the plug-in type redirects existing readouts to another meter
 * group, and the RMS channel count goes into a juce::Value. That value's listener callback creates
 * a new set of readouts, so none exist until a count has arrived. Layout stores the backgrounds
 * and separator lines along with placing the children, and painting fills those stored rectangles.
 */
#include "MeterPluginOrvoTextMeters.h"

#include "MeterPluginOrvoGUIConstants.h"
#include "MeterPluginsOrvoDataListener.h"
#include "VantorOrvoStyleManager.h"

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

MeterPluginOrvoTextMeters::MeterPluginOrvoTextMeters(const VantorOrvo::PageContext& context,
                                                     const VantorOrvoVmPath& path, int slot)
    : m_comms(context.commsManager), m_peakConfigurationPath(path.Extend("TextPeakConfiguration")),
      m_rmsConfigurationPath(path.Extend("TextRmsConfiguration")), m_path(path), m_slot(slot),
      m_labelFont(context.styleManager.GetFont("latomedium").withPointHeight(10.0f)),
      m_readoutFonts{context.styleManager.GetFont("latobold").withPointHeight(15.0f),
                     context.styleManager.GetFont("latobold").withPointHeight(20.0f)}
{
    // The order must match LabelIndex, because ApplyTexts and the layout pick labels by those
    // numbers; the first four belong to the peak section.
    const char* texts[] = {Constants::PeakAsString,    Constants::dBFSAsString,   Constants::MaxAsString,
                           Constants::CurrentAsString, Constants::RMSAsString,    Constants::dBFSAsString,
                           Constants::MaxAsString,     Constants::CurrentAsString};
    for (int i = 0; i < 8; ++i)
    {
        auto label = std::make_unique<juce::Label>(juce::String(), texts[i]);
        const auto peak = i < 4;
        label->setJustificationType(juce::Justification::centred);
        label->setBorderSize({});
        label->setFont(m_labelFont);
        label->setColour(juce::Label::textColourId,
                         peak ? Constants::TextMeterPeakLabelColour : Constants::TextMeterRMSLabelColour);
        label->setColour(juce::Label::backgroundColourId, peak ? Constants::PeakTextMeterBackgroundColour
                                                               : Constants::RMSTextMeterBackgroundColour);
        label->setInterceptsMouseClicks(false, false);
        // The label keeps only a pointer to m_labelLook, hence the reset to nullptr in the
        // destructor.
        label->setLookAndFeel(&m_labelLook);
        addAndMakeVisible(*label);
        m_labels.push_back(std::move(label));
    }

    m_pluginTypeId = m_comms.RegisterForNotifications(this, m_path.Extend("PluginType.EnumValue"));
    m_meterTypeId = m_comms.RegisterForNotifications(this, m_path.Extend("DigitalMetersType.EnumValue"));
    m_truePeakId =
        m_comms.RegisterForNotifications(this, m_path.Extend("DigitalMetersTruePeak.BoolLedState"));
    m_rmsCountId = m_comms.RegisterForNotifications(this, m_rmsConfigurationPath.Extend("NumEnabledValues"));

    ApplyTexts();
    // The stored count starts at 0, which no payload can produce, so the first count received
    // differs from it and triggers a build.
    m_channelCount.addListener(this);
}

MeterPluginOrvoTextMeters::~MeterPluginOrvoTextMeters()
{
    // The listener and the subscriptions go first, so that neither a count change nor a payload
    // can touch the readouts while they are being destroyed.
    m_channelCount.removeListener(this);
    m_comms.UnregisterForNotifications(this);
    DeregisterChildren();
    m_maxPeak.reset();
    m_maxRms.reset();
    m_peakReadouts.clear();
    m_rmsReadouts.clear();
    for (auto& label : m_labels)
        label->setLookAndFeel(nullptr);
}

// New and existing readouts both take their group from here, so a plug-in type that arrives before
// the first build still counts: m_pluginKind remembers it.
GuiMeterGroup MeterPluginOrvoTextMeters::Group() const
{
    return MeterPluginsOrvoDataListener::MeterGroupForPluginKind(m_pluginKind);
}

void MeterPluginOrvoTextMeters::ApplyTexts()
{
    // For K-system types the lower section is titled as an average and both units read dB;
    // otherwise they are RMS and dBFS. The peak title depends on m_truePeak alone.
    const auto k = Constants::IsKSystemMeterType(m_meterType);
    m_labels[RmsTitle]->setText(k ? Constants::AverageAsString : Constants::RMSAsString,
                                juce::dontSendNotification);
    for (auto index : {PeakUnit, RmsUnit})
        m_labels[(size_t)index]->setText(k ? Constants::dBAsString : Constants::dBFSAsString,
                                         juce::dontSendNotification);
    auto& title = *m_labels[PeakTitle];
    title.setText(m_truePeak ? Constants::TruePeakAsString : Constants::PeakAsString,
                  juce::dontSendNotification);
    title.setColour(juce::Label::textColourId,
                    m_truePeak ? Constants::ComboTextColour : Constants::TextMeterPeakLabelColour);
}

// Matches the payload by the id handed out at registration. A body that fails to parse leaves the
// previous state as it was.
void MeterPluginOrvoTextMeters::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_meterTypeId)
    {
        ZelProperty_MeterPluginDigitalMetersType message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        {
            m_meterType = (int)message.m_value();
            ApplyTexts();
        }
    }
    else if (payload.m_targetId == m_truePeakId)
    {
        ZelProperty_Boolean message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        {
            m_truePeak = message.m_value();
            ApplyTexts();
        }
    }
    else if (payload.m_targetId == m_pluginTypeId)
    {
        ZelProperty_AssignerRegularity message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_pluginKind = (int)message.m_value();
        const auto group = Group();
        // Existing readouts are redirected in place, keeping their data type and slot. The two
        // large ones are null until the first build.
        for (auto* readout : {m_maxPeak.get(), m_maxRms.get()})
            if (readout != nullptr)
                readout->ChangeMeterDataSource(group, readout->GetMeterDataType(), readout->GetSlot());
        for (auto* list : {&m_peakReadouts, &m_rmsReadouts})
            for (auto& readout : *list)
                readout->ChangeMeterDataSource(group, readout->GetMeterDataType(), readout->GetSlot());
    }
    else if (payload.m_targetId == m_rmsCountId)
    {
        ZelProperty_Int32 message;
        // Counts are folded to 1 or 2: 0 gives one readout per section, 6 gives two. A juce::Value
        // notifies its listeners asynchronously and only when the value differs, so a repeated
        // count costs no rebuild, and GetChannelCount can be briefly ahead of the readouts.
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            m_channelCount = message.m_value() < 2 ? 1 : 2;
    }
}

void MeterPluginOrvoTextMeters::valueChanged(juce::Value& value)
{
    if (value.refersToSameSourceAs(m_channelCount))
        CreateTextMeters();
}

// Common set-up for both sizes. A large readout, the section's maximum, gets the 20 point font and
// infinite overload hold; a small one gets 15 points and no such hold.
void MeterPluginOrvoTextMeters::SetupAndAddMeter(Readout& readout, bool large, juce::Colour text,
                                                 juce::Colour background)
{
    readout.setJustificationType(juce::Justification::centred);
    readout.setBorderSize({});
    readout.setFont(m_readoutFonts[large ? 1 : 0]);
    readout.setColour(juce::Label::textColourId, text);
    readout.setColour(juce::Label::backgroundColourId, background);
    readout.setInterceptsMouseClicks(false, false);
    readout.setLookAndFeel(&m_labelLook);
    addAndMakeVisible(readout);
    readout.m_normalColour = text;
    readout.m_lowerLimit = -120.0f;
    readout.m_upperLimit = 120.0f;
    readout.SetTextForOutOfRangeValues(Constants::MinusInfString);
    readout.m_overloadColour = Constants::OverloadColour;
    readout.m_showOverloads = true;
    readout.m_useInfiniteHoldOverloads = large;
}

void MeterPluginOrvoTextMeters::CreateTextMeters()
{
    const auto group = Group();
    const auto make =
        [&](MeterPluginDataType type, int index, bool peaks, const VantorOrvoVmPath& configuration)
    { return std::make_unique<Readout>(m_comms, group, type, m_slot, index, peaks, configuration); };

    // New readouts register for meter data before the ones they replace leave.
    auto maxPeak = make(MeterPluginDataType_TextPeak, -1, true, m_peakConfigurationPath);
    // After the swap the local holds the previous readout, or null on the first build, and keeps
    // it alive until both replacements exist.
    std::swap(m_maxPeak, maxPeak);
    auto maxRms = make(MeterPluginDataType_TextRms, -1, true, m_rmsConfigurationPath);
    std::swap(m_maxRms, maxRms);
    for (auto* old : {maxPeak.get(), maxRms.get()})
        if (old != nullptr)
        {
            // Unsubscribed and detached from m_labelLook before the resets below delete it.
            old->DeregisterForNotifications();
            old->setLookAndFeel(nullptr);
        }
    maxPeak.reset();
    maxRms.reset();
    SetupAndAddMeter(*m_maxPeak, true, Constants::DefaultTextMeterColour,
                     Constants::PeakTextMeterBackgroundColour);
    SetupAndAddMeter(*m_maxRms, true, Constants::DefaultRMSTextMeterColour,
                     Constants::RMSTextMeterBackgroundColour);

    for (auto* list : {&m_peakReadouts, &m_rmsReadouts})
    {
        for (auto& readout : *list)
        {
            // Here the old readouts leave before their replacements are made, unlike the two large
            // ones above.
            readout->DeregisterForNotifications();
            readout->setLookAndFeel(nullptr);
        }
        list->clear();
    }

    const auto count = GetChannelCount();
    // The initial count of 0 would leave just the two large readouts.
    if (count == 1 || count == 2)
    {
        // A lone channel is asked for with index -1, as the maximum is, and differs from it by the
        // false peaks flag; two channels use 0 and 1.
        const auto indices = count == 1 ? std::vector<int>{-1} : std::vector<int>{0, 1};
        for (const auto i : indices)
            m_peakReadouts.push_back(make(MeterPluginDataType_TextPeak, i, false, m_peakConfigurationPath));
        for (const auto i : indices)
            m_rmsReadouts.push_back(make(MeterPluginDataType_TextRms, i, false, m_rmsConfigurationPath));
    }
    for (auto& readout : m_peakReadouts)
        SetupAndAddMeter(*readout, false, Constants::DefaultTextMeterColour,
                         Constants::PeakTextMeterBackgroundColour);
    for (auto& readout : m_rmsReadouts)
        SetupAndAddMeter(*readout, false, Constants::DefaultRMSTextMeterColour,
                         Constants::RMSTextMeterBackgroundColour);

    // The new children have no bounds yet and this component's own size has not changed, so the
    // layout has to be run by hand.
    resized();
    RegisterChildren();
}

void MeterPluginOrvoTextMeters::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    // layOut appends its lines, so without this clear the separators of earlier sizes would stay.
    m_fillList.clear();

    // Two equal sections, one at the top and one at the bottom: H = 203 gives P = R = 100 and Y =
    // 103, a gap of 3. H = 204 keeps the same section heights and widens the gap to 4.
    const auto half = (H - 3) / 2;
    const auto P = juce::jmin(H, half);
    const auto R = juce::jmin(H - P, half);
    const auto Y = H - R;
    m_peakBackground = juce::Rectangle<int>(0, 0, W, P).toFloat();
    m_rmsBackground = juce::Rectangle<int>(0, Y, W, R).toFloat();

    // Lays out one section of height S from T downwards. The lower part takes up to 39 pixels and
    // the upper part the rest: S = 100 gives lower = 39 and upper = 61, with the separator on the
    // upper part's last row, 60 below T.
    const auto layOut = [&](int T, int S, bool peakSection)
    {
        const auto lower = juce::jmin(S, 39);
        const auto upper = S - lower;
        m_fillList.add(juce::Rectangle<int>(0, T + upper - 1, W, 1).toFloat());

        // A resize can come before the first build, when there is no readout to place.
        if (auto* max = peakSection ? m_maxPeak.get() : m_maxRms.get())
            max->setBounds((W - 54) / 2, T + (upper - 23) / 2, 54, 22);

        const auto h = juce::jmin(upper - 1, 14);
        const auto labelHeight = juce::jmax(h - 2, 0);
        const auto inner = juce::jmax(W - 12, 0);
        const auto titleW = juce::jmin(inner, 46);
        auto& title = *m_labels[(size_t)(peakSection ? PeakTitle : RmsTitle)];
        auto& unit = *m_labels[(size_t)(peakSection ? PeakUnit : RmsUnit)];
        title.setBounds(6, T + 2, titleW, labelHeight);
        title.setJustificationType(juce::Justification::centredLeft);
        // The unit takes what the title leaves: W = 110 gives inner = 98, a title 46 wide and a
        // unit from 52 to 104, 6 pixels short of the edge.
        unit.setBounds(titleW + 6, T + 2, inner - titleW, labelHeight);
        unit.setJustificationType(juce::Justification::centredRight);

        // With upper = 61 and h = 14, m is 22, so the label starts 41 below T and is 16 high. The
        // clamps to 0 keep a small section from giving negative sizes.
        const auto m = juce::jmin(upper - 1 - h, 22);
        m_labels[(size_t)(peakSection ? PeakMax : RmsMax)]->setBounds(
            3, T + upper - m + 2, juce::jmax(W - 6, 0), juce::jmax(m - 6, 0));
        // The readings sit above their caption: lower = 39 splits into t = 20 for the numbers and
        // b = 19 for the label.
        const auto b = lower / 2;
        const auto t = lower - b;
        m_labels[(size_t)(peakSection ? PeakCurrent : RmsCurrent)]->setBounds(
            3, T + upper + t + 3, juce::jmax(W - 6, 0), juce::jmax(b - 6, 0));

        const auto& readouts = peakSection ? m_peakReadouts : m_rmsReadouts;
        if (readouts.size() == 2)
        {
            // Two equal columns, with the remainder as the divider: W = 110 gives columns of 54
            // and a divider 2 wide, W = 111 gives 55 and 1.
            const auto cw = (W - 1) / 2;
            const auto w0 = juce::jmin(W, cw);
            const auto w1 = juce::jmin(W - w0, cw);
            readouts[0]->setBounds(3, T + upper + 3, juce::jmax(w0 - 6, 0), juce::jmax(t - 5, 0));
            readouts[1]->setBounds(W - w1 + 3, T + upper + 3, juce::jmax(w1 - 6, 0), juce::jmax(t - 5, 0));
            m_fillList.add(juce::Rectangle<int>(w0, T + upper, W - w0 - w1, t + 1).toFloat());
        }
        else if (readouts.size() == 1)
        {
            // The peak section starts at 0, so its position needs no T, and the Y used for the RMS
            // section equals its T. The lone peak reading has a margin of 1 pixel, the RMS one 3.
            if (peakSection)
                readouts[0]->setBounds(1, upper + 1, juce::jmax(W - 2, 0), juce::jmax(t - 1, 0));
            else
                readouts[0]->setBounds(3, Y + upper + 3, juce::jmax(W - 6, 0), juce::jmax(t - 5, 0));
        }
    };
    layOut(0, P, true);
    layOut(Y, R, false);
    ApplyTexts();
}

void MeterPluginOrvoTextMeters::paint(juce::Graphics& g)
{
    g.setColour(Constants::PeakTextMeterBackgroundColour);
    g.fillRoundedRectangle(m_peakBackground, 2.0f);
    g.setColour(Constants::RMSTextMeterBackgroundColour);
    g.fillRoundedRectangle(m_rmsBackground, 2.0f);
    // The separators go on last, since the section backgrounds would cover them.
    g.setColour(Constants::kcMeterBackgroundFillColour);
    g.fillRectList(m_fillList);
}
