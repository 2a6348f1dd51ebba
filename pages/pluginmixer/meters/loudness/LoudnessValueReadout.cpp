/*
 * Turns property messages from the core into settings of a child value meter, two label texts and
 * a colour state. The constructor registers for the properties and keeps the returned ids, by
 * which ProcessPayload tells the messages apart. The readout and its meter share the overload,
 * source and threshold states through juce::Value sources, so a change of the overload or
 * threshold state leads back to UpdateColours without a direct call. Range limits take effect
 * together, once all three of their values have arrived. Dimming is applied while drawing and
 * leaves the stored colours as they are.
 */
#include "LoudnessValueReadout.h"

#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "FittedLabelLookAndFeel.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "VantorOrvoBaseWidget.h"

#include <cmath>

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace DededIdaOrvo
{
namespace
{
// Fixed limits that the meter gets once at construction, apart from the valid range that the core
// sends later.
constexpr float kDisplayMinimum = -120.0f;
constexpr float kDisplayMaximum = 160.0f;

// Index 3 gives "LoudnessReadout3" with an empty suffix and "LoudnessReadout3Configuration" for
// the configuration branch.
juce::String IndexedName(int index, const char* suffix)
{
    return "LoudnessReadout" + juce::String(index) + suffix;
}
} // namespace

// The factor must lie between 0 and 1, as a larger one could push a channel past 255 and wrap it.
// With kDimmedTextFactor a channel of 200 becomes 105.
juce::Colour LoudnessValueReadout::Darken(juce::Colour colour, float factor)
{
    const auto scale = [factor](juce::uint8 c) { return (juce::uint8)(int)((float)c * factor); };
    return juce::Colour(scale(colour.getRed()), scale(colour.getGreen()), scale(colour.getBlue()),
                        colour.getAlpha());
}

void LoudnessValueReadout::ReadoutLabelLookAndFeel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    const auto font = label.getFont();
    auto colour = label.findColour(juce::Label::textColourId);
    if (m_dimmed)
        colour = Darken(colour, kDimmedTextFactor);

    g.setColour(colour);
    const auto area = label.getBorderSize().subtractedFrom(label.getLocalBounds());
    // The number of whole text lines that fit: a height of 40 with a font height of 15 gives 2. A
    // label lower than its font still counts as one line.
    const auto lines = juce::jmax(1, (int)((float)area.getHeight() / font.getHeight()));
    if (lines > 1)
    {
        g.setFont(font);
        // The scale of 1.0 keeps the letters at full width, so longer text wraps instead of being
        // squeezed.
        g.drawFittedText(label.getText(), area, label.getJustificationType(), lines, 1.0f);
        return;
    }
    // A number or unit cut short ("-2...") reads as another value: one line is shown whole,
    // narrowed first and then made smaller where it is wider than its area.
    g.setFont(FittedLabelLookAndFeel::FitToWidth(font, label.getText(), (float)area.getWidth()));
    g.drawText(label.getText(), area, label.getJustificationType(), false);
}

// Pick reads m_primary, so m_primary must stay declared before m_backgroundColour: members are
// initialised in the order of their declaration, not of this list.
LoudnessValueReadout::LoudnessValueReadout(CommsManager& comms, int index, bool secondary,
                                           const VantorOrvoVmPath& basePath, int slot, int meterDataKind)
    : m_comms(comms), m_readoutPath(basePath.Extend(IndexedName(index, ""))),
      m_configurationPath(basePath.Extend(IndexedName(index, "Configuration"))),
      m_valueMeter(comms, GMG_VantorDededIdaPlugin, (MeterPluginDataType)meterDataKind, slot, -1, false,
                   m_configurationPath),
      m_primary(!secondary), m_backgroundColour(Pick(Constants::PrimaryLoudnessReadouts_NormalBgColour,
                                                     Constants::SecondaryLoudnessReadouts_NormalBgColour))
{
    auto& meter = m_valueMeter;
    meter.setLookAndFeel(&m_look);
    meter.m_fixedLowerLimit = kDisplayMinimum;
    meter.m_fixedUpperLimit = kDisplayMaximum;
    meter.m_overloadColour = Pick(Constants::PrimaryLoudnessReadouts_Value_OverloadColour,
                                  Constants::SecondaryLoudnessReadouts_Value_OverloadColour);
    meter.m_showOverloads = true;
    meter.m_useInfiniteHoldOverloads = true;
    // From here both sides see one overload state, and the listener added below hears of changes
    // the meter makes to it.
    meter.m_overloaded.referTo(m_overloaded);
    meter.setJustificationType(juce::Justification::topRight);
    meter.SetTextForOutOfRangeValues(m_outOfRangeText);
    meter.setFont(
        Pick(Constants::PrimaryLoudnessReadouts_ValueFont, Constants::SecondaryLoudnessReadouts_ValueFont));
    const auto normal = Pick(Constants::PrimaryLoudnessReadouts_Value_NormalColour,
                             Constants::SecondaryLoudnessReadouts_Value_NormalColour);
    meter.m_normalColour = normal;
    meter.setColour(juce::Label::textColourId, normal);
    // The order of these two calls matters. The first threshold carries the underload colour and
    // is index 0, which UpdateColours tests for; the second carries the normal colour and is index
    // 1, which is tied to the alert threshold below.
    meter.AddColourThreshold(m_initialThreshold,
                             Pick(Constants::PrimaryLoudnessReadouts_Value_UnderloadColour,
                                  Constants::SecondaryLoudnessReadouts_Value_UnderloadColour));
    meter.AddColourThreshold(m_initialThreshold, normal);
    // The alert threshold moves with the core's value without the meter being told.
    meter.m_colourThresholds[1]->m_threshold.referTo(m_alertThreshold);
    meter.m_useColourThresholds = true;
    meter.m_hasSource.referTo(m_hasSource);
    meter.m_thresholdIndex.referTo(m_thresholdIndex);

    // m_hasSource gets no listener, so the code that changes it has to call UpdateColours itself.
    m_overloaded.addListener(this);
    m_thresholdIndex.addListener(this);

    addAndMakeVisible(meter);
    const auto unitsFont =
        Pick(Constants::PrimaryLoudnessReadouts_UnitsFont, Constants::SecondaryLoudnessReadouts_UnitsFont);
    const auto unitsColour = Pick(Constants::PrimaryLoudnessReadouts_UnitsAndLegend_NormalColour,
                                  Constants::SecondaryLoudnessReadouts_UnitsAndLegend_NormalColour);
    for (auto* label : {&m_unitsLabel, &m_legendLabel})
    {
        label->setLookAndFeel(&m_look);
        // Without a border the text has the whole label to itself, which the narrow rows set in
        // resized need.
        label->setBorderSize({});
        label->setFont(unitsFont);
        label->setColour(juce::Label::textColourId, unitsColour);
        addAndMakeVisible(*label);
    }
    m_unitsLabel.setJustificationType(juce::Justification::bottomLeft);
    m_legendLabel.setJustificationType(juce::Justification::centred);

    const auto configuration = [this](const char* leaf)
    { return m_comms.RegisterForNotifications(this, m_configurationPath.Extend(leaf)); };
    m_unitsId = configuration("UnitsString");
    m_legendsId = configuration("FunctionLegends");
    m_rangeStartId = configuration("MaxRangeStart");
    m_rangeEndId = configuration("MaxRangeEnd");
    m_clearValueId = configuration("ClearValue");
    m_alertThresholdId = configuration("LowerAlertThreshold");
    // The dimmed state lies under the readout's own path, while the other eight properties lie
    // under its configuration path.
    m_dimmedId = m_comms.RegisterForNotifications(this, m_readoutPath.Extend("IsDimmed.BoolLedState"));
    m_peakValuesId = configuration("DisplayPeakValues");
    m_decimalsId = configuration("NumDecimalPlacesToDisplay");
}

LoudnessValueReadout::~LoudnessValueReadout()
{
    // Comes first, so that no message is delivered to a readout that is already being taken apart.
    m_comms.UnregisterForNotifications(this);
    m_thresholdIndex.removeListener(this);
    m_overloaded.removeListener(this);
    // JUCE does not own a component's look and feel, so the children let go of m_look before it is
    // destroyed.
    for (auto* component :
         std::initializer_list<juce::Component*>{&m_valueMeter, &m_unitsLabel, &m_legendLabel})
        component->setLookAndFeel(nullptr);
}

// Handles one property per call, chosen by its id. A message that cannot be parsed leaves the
// former setting in place.
void LoudnessValueReadout::ProcessPayload(const TargetedPayload& payload)
{
    using Widget = VantorOrvoBaseWidget;
    const auto id = payload.m_targetId;

    if (id == m_unitsId)
    {
        ZelProperty_String message;
        if (Widget::ParsePayloadBody(payload, message))
            m_unitsLabel.setText(VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, m_comms),
                                 juce::dontSendNotification);
    }
    else if (id == m_legendsId)
    {
        juce::StringArray legends;
        if (!Widget::ParseStringArrayBody(payload, legends, m_comms,
                                          VantorOrvo::CoreValueBounds::kMaxLegends) ||
            legends.isEmpty())
            return;
        // Only the first legend is used. The text also acts as a state: an exact match with "No
        // Source" hides the number and brings back the normal colours, while any other legend
        // shows the number again.
        const auto& legend = legends[0];
        const auto hasSource = legend != m_noSourceLegend;
        m_valueMeter.setVisible(hasSource);
        m_hasSource = hasSource;
        UpdateColours();
        m_legendLabel.setText(legend, juce::dontSendNotification);
    }
    else if (id == m_rangeStartId || id == m_rangeEndId || id == m_clearValueId)
    {
        ZelProperty_Double message;
        if (!Widget::ParsePayloadBody(payload, message))
            return;
        const auto value = message.m_value();
        // A value that is not a number cannot be compared: it counts as not sent, so
        // the side tested never depends on how a NaN happens to compare.
        const auto received = std::isfinite(value);
        // The three range properties share this branch; the id picks both the field and its flag,
        // and the two choices have to stay in step.
        auto& field = id == m_rangeStartId ? m_rangeStart : id == m_rangeEndId ? m_rangeEnd : m_clearValue;
        auto& flag = id == m_rangeStartId ? m_rangeStartReceived
                     : id == m_rangeEndId ? m_rangeEndReceived
                                          : m_clearValueReceived;
        field = value;
        // A value that is not finite takes back an earlier receipt. UpdateOutOfBoundsDisplay then
        // returns early, and the meter keeps its last limits until a finite value arrives.
        flag = received;
        UpdateOutOfBoundsDisplay();
    }
    else if (id == m_alertThresholdId)
    {
        ZelProperty_Double message;
        // Writing the shared value is enough, because the meter's second threshold refers to the
        // same source.
        if (Widget::ParsePayloadBody(payload, message))
            m_alertThreshold = message.m_value();
    }
    else if (id == m_dimmedId)
    {
        ZelProperty_Boolean message;
        if (!Widget::ParsePayloadBody(payload, message))
            return;
        m_dimmed = message.m_value();
        // The flag is kept twice: the look and feel darkens the text with its copy, and paint
        // darkens the background with the readout's own. One repaint covers both, as the children
        // are redrawn with their parent.
        m_look.m_dimmed = m_dimmed;
        repaint();
    }
    else if (id == m_peakValuesId)
    {
        ZelProperty_Boolean message;
        if (Widget::ParsePayloadBody(payload, message) && m_valueMeter.m_usePeaks != message.m_value())
            m_valueMeter.m_usePeaks = message.m_value();
    }
    else if (id == m_decimalsId)
    {
        ZelProperty_Int32 message;
        if (!Widget::ParsePayloadBody(payload, message))
            return;
        // The text of a double holds no more than a handful of meaningful decimals, and a
        // negative count has no meaning at all.
        const auto decimals = VantorOrvo::CoreValueBounds::Limit(message.m_value(), 0, kMaxDecimals, payload,
                                                                 m_comms, "decimals", "the readout");
        if (m_valueMeter.m_decimalPlaces != decimals)
            m_valueMeter.m_decimalPlaces = decimals;
    }
}

// Waits for all three values, since the zeros they start with would otherwise be taken for real
// limits.
void LoudnessValueReadout::UpdateOutOfBoundsDisplay()
{
    if (!m_rangeStartReceived || !m_rangeEndReceived || !m_clearValueReceived)
        return;

    m_valueMeter.m_lowerLimit = (float)m_rangeStart;
    m_valueMeter.m_upperLimit = (float)m_rangeEnd;
    // The side nearer the clear value is the one a cleared measurement sits on; a tie
    // tests the lower side.
    const auto lower =
        m_rangeStart >= m_clearValue ||
        (m_clearValue < m_rangeEnd && (m_rangeEnd - m_clearValue) >= (m_clearValue - m_rangeStart));
    // With a range of -70 to 10, a clear value of -60 is 10 from the start and 70 from the end and
    // tests the lower side; 5 tests the upper side. A clear value at or below the start gives the
    // lower side, and one above the end of such a range gives the upper side.
    m_valueMeter.m_testLowerEnd = lower;
}

void LoudnessValueReadout::valueChanged(juce::Value& value)
{
    // Compares sources rather than addresses, because the Value passed in need not be the member
    // object itself.
    if (value.refersToSameSourceAs(m_overloaded) || value.refersToSameSourceAs(m_thresholdIndex))
        UpdateColours();
}

// Chooses the background and the label colour as a pair. Overload wins over underload, and without
// a source neither counts, so a state left over from an earlier measurement does not colour an
// empty readout. The number's own colours are not touched: the meter got them in the constructor.
void LoudnessValueReadout::UpdateColours()
{
    const auto hasSource = (bool)m_hasSource.getValue();
    juce::Colour text;
    if ((bool)m_overloaded.getValue() && hasSource)
    {
        m_backgroundColour = Pick(Constants::PrimaryLoudnessReadouts_OverloadedBgColour,
                                  Constants::SecondaryLoudnessReadouts_OverloadedBgColour);
        text = Pick(Constants::PrimaryLoudnessReadouts_UnitsAndLegend_OverloadColour,
                    Constants::SecondaryLoudnessReadouts_UnitsAndLegend_OverloadColour);
    }
    else if (hasSource && (int)m_thresholdIndex.getValue() == 0)
    {
        // Index 0 is the threshold that was added with the underload colour, so the background and
        // labels change together with the state the meter reports.
        m_backgroundColour = Pick(Constants::PrimaryLoudnessReadouts_UnderloadedBgColour,
                                  Constants::SecondaryLoudnessReadouts_UnderloadedBgColour);
        text = Pick(Constants::PrimaryLoudnessReadouts_UnitsAndLegend_UnderloadColour,
                    Constants::SecondaryLoudnessReadouts_UnitsAndLegend_UnderloadColour);
    }
    else
    {
        m_backgroundColour = Pick(Constants::PrimaryLoudnessReadouts_NormalBgColour,
                                  Constants::SecondaryLoudnessReadouts_NormalBgColour);
        text = Pick(Constants::PrimaryLoudnessReadouts_UnitsAndLegend_NormalColour,
                    Constants::SecondaryLoudnessReadouts_UnitsAndLegend_NormalColour);
    }
    m_unitsLabel.setColour(juce::Label::textColourId, text);
    m_legendLabel.setColour(juce::Label::textColourId, text);
    // The background is drawn by this component, so new label colours alone would not refresh it.
    repaint();
}

void LoudnessValueReadout::paint(juce::Graphics& g)
{
    // Darkens a copy at drawing time, so m_backgroundColour stays the full colour and needs no
    // restoring when dimming ends.
    g.setColour(m_dimmed ? Darken(m_backgroundColour, kDimmedBackgroundFactor) : m_backgroundColour);
    g.fillRoundedRectangle(m_paintArea, 2.0f);
}

void LoudnessValueReadout::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // Space is given out from the bottom up: first the legend, then the value row, and what is
    // left stays empty at the top. A primary readout 50 high gets a legend of 15, a value row of
    // 24 and y = 11; at 30 the value row shrinks to 15 and y is 0. The jmin calls keep both rows
    // from going negative when there is too little height.
    const auto legend = juce::jmin(h, m_primary ? 15 : 13);
    const auto valueRow = juce::jmin(h - legend, m_primary ? 24 : 18);
    const auto y = h - legend - valueRow;
    const auto units = juce::jmin(w, m_primary ? 27 : 24);

    m_legendLabel.setBounds(0, h - legend, w, legend);
    // The units label ends 3 px (2 px in the secondary set) above the bottom of the value row,
    // which raises its bottom-aligned text by as much.
    m_unitsLabel.setBounds(w - units, y, units, juce::jmax(valueRow - (m_primary ? 3 : 2), 0));
    // The number takes the width left of the units, less a small gap: a primary readout 80 wide
    // leaves 80 - 27 - 2 = 51. A readout too narrow for that gives a width of 0.
    m_valueMeter.setBounds(0, y, juce::jmax(w - units - (m_primary ? 2 : 4), 0), valueRow);
    m_paintArea = getLocalBounds().toFloat();
}
} // namespace DededIdaOrvo
