/*
 * Shows a strip's level meter beside a column of input switches, with the strip's name above and
 * extra controls that depend on its kind and the interface model. The constructor builds the
 * controls and registers for values under the strip's path; ProcessPayload stores what arrives and
 * passes it on to the bars, labels and help. Visibility changes of some children come back through
 * componentVisibilityChanged, which lays the rows out again or swaps the polarity image. The help
 * popovers need a root component above the section, so resized adds them the first time it finds
 * one.
 */
#include "AIMMeterSection.h"

#include "AIMImages.h"
#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "FontNames.h"
#include "PropertyTypes.pb.h"
#include "VantorOrvoBaseWidget.h"
#include "VmLeafNames.h"

#include <algorithm>
#include <cmath>
#include <vector>

using Details = Vantor::HelpPopoverContent::HelpDetails;
using namespace AIMGUIConstants;

namespace
{
// Shared by both meters, and passed again whenever the compression meter changes its slot.
constexpr auto kMeterGroup = Vantor::ZelProperties::GMG_UsbAudioDevice;
// Each switch image is a stack of this many frames; SetImageStack must get the same count when the
// polarity image is swapped.
constexpr int kSwitchFrames = 4;
constexpr int kGainReductionFrames = 33;
const juce::Point<int> kHelpOffset{0, -2};

juce::Image Picture(const char* data, int size)
{
    return AIMImage(data, size);
}
} // namespace

//==============================================================================
AIMMeterSection::DirectButtonLookAndFeel::DirectButtonLookAndFeel(const juce::Font& font) : m_font(font) {}

void AIMMeterSection::DirectButtonLookAndFeel::drawImageButton(juce::Graphics& g, juce::Image* image,
                                                               int imageX, int imageY, int imageW, int imageH,
                                                               const juce::Colour& overlayColour,
                                                               float imageOpacity, juce::ImageButton& button)
{
    // The base draws the image first, so that the text lies on top of it.
    juce::LookAndFeel_V2::drawImageButton(g, image, imageX, imageY, imageW, imageH, overlayColour,
                                          imageOpacity, button);
    // The toggle state counts two and the mouse one: 0 is off, 1 off with the mouse over, 2 on, 3
    // on with the mouse over. The colour table therefore needs four entries in that order.
    const auto index = 2 * (button.getToggleState() ? 1 : 0) + (button.isMouseOverOrDragging() ? 1 : 0);
    g.setColour(m_textColours[(size_t)index]);
    g.setFont(m_font);
    // Cutting 4 pixels off the bottom moves the centred text up by 2.
    g.drawText(button.getButtonText(), button.getLocalBounds().withTrimmedBottom(4),
               juce::Justification::centred, false);
}

//==============================================================================
const std::array<Details, AIMMeterSection::kNumHelpRecords>& AIMMeterSection::HelpRecords()
{
    // Indexed by the HelpRecord values, so the order here must match theirs; a record left out at
    // the end would be an empty one, not an error. Square brackets mark the place of the channel
    // name, angle brackets that of the destination or the interface model, and UpdateHelp fills
    // them in.
    static const std::array<Details, kNumHelpRecords> records{{
        {"+48V PHANTOM POWER", 1, "Enables phantom power for [this channel].", {}, {}},
        {"LINE LEVEL INPUT", 1, "Enables the LINE-level input for [this channel].", {}, {}},
        {"INSTRUMENT INPUT", 1, "Enables Hi-Z/Instrument input for [this channel].", {}, {}},
        {"HIGH PASS FILTER", 1, "Enables the High Pass Filter for [this channel].", {}, {}},
        {"DIRECT TO BUS", 1, "Routes USB [this channel] directly onto the <output> bus.", {}, {}},
        {"MIX ROUTES OFF",
         2,
         "Prevents [this channel] from entering the <audio interface> Mixer routing.",
         "e.g. [this channel] cannot be routed to the MONITOR, LINE 3-4, HP A or HP B busses whilst OFF is "
         "engaged.",
         {}},
        {"LMC", 1, "Enables Listen Mic Compression on the Talkback mic.", {}, {}},
        {"POLARITY", 1, "Inverts the polarity of [this channel].", {}, {}},
        {"POLARITY LEFT", 1, "Inverts the polarity of the left input ([this channel]).", {}, {}},
        {"POLARITY RIGHT", 1, "Inverts the polarity of the right input ([this channel]).", {}, {}},
        {"Heritage", 1, "Enables the Vantor Heritage circuitry for [this channel].", {}, {}},
        {"MIC GAIN", 1, "Sets the gain of the Talkback mic.", {}, {}},
    }};
    return records;
}

namespace
{
// The names of one output for the label and for the help, each for a mono channel and for the
// channel that carries a stereo pair.
struct Destination
{
    const char *label, *stereoLabel, *help, *stereoHelp;
};
const Destination kDestinations[] = {
    {"MON L", "MON L-R", "MONITOR LEFT", "MONITOR"}, {"MON R", "MON R", "MONITOR RIGHT", "MONITOR RIGHT"},
    {"LINE 3", "LINE 3-4", "LINE 3", "LINE 3-4"},    {"LINE 4", "LINE 4", "LINE 4", "LINE 4"},
    {"HP A L", "HP A", "HP A LEFT", "HP A"},         {"HP A R", "HP A R", "HP A RIGHT", "HP A RIGHT"},
    {"HP B L", "HP B", "HP B LEFT", "HP B"},         {"HP B R", "HP B R", "HP B RIGHT", "HP B RIGHT"},
};
const Destination* DestinationOf(int channelNumber)
{
    // Channel numbers start at 1, so channel 3 reads entry 2. Numbers outside 1 to 8 have no
    // destination, and the two callers turn the null into an empty string.
    return channelNumber >= 1 && channelNumber <= 8 ? &kDestinations[channelNumber - 1] : nullptr;
}
} // namespace

juce::String AIMMeterSection::DestinationLabel(int channelNumber, bool stereo)
{
    const auto* d = DestinationOf(channelNumber);
    return d == nullptr ? juce::String() : juce::String(stereo ? d->stereoLabel : d->label);
}

juce::String AIMMeterSection::DestinationHelpName(int channelNumber, bool stereo)
{
    const auto* d = DestinationOf(channelNumber);
    return d == nullptr ? juce::String() : juce::String(stereo ? d->stereoHelp : d->help);
}

//==============================================================================
AIMMeterSection::AIMMeterSection(const AIMSectionContext& context, const VantorOrvoVmPath& stripPath,
                                 Vantor::TooltipManager& tooltipManager, AudioInterfaceType model,
                                 StripType kind, int stripNumber)
    : m_context(context), m_stripPath(stripPath), m_sectionPath(stripPath.Extend("MeterSection")),
      m_tooltipManager(tooltipManager), m_model(model), m_kind(kind),
      m_font(context.Font(VantorOrvo::FontNames::LatoBold, 8.0f)), m_channelNumber(stripNumber)
{
    // Its paint fills it whole: the page's background is not filled beneath it first.
    setOpaque(true);
    // Registrations come first, then the children in the order in which they must lie over each
    // other. Switches that depend on the strip's state are added without being made visible.
    auto& comms = m_context.commsManager;
    const auto& s = m_sectionPath;
    m_slotsId = comms.RegisterForNotifications(this, s.Extend("LevelMeter.MeterSlots").GetPath());
    // Registered for this one case. ApplyBarVisibility reads an id of 0 as talkback bars that do
    // not follow the switch.
    if (kind == TalkbackChan && model == Brisa)
        m_talkbackId =
            comms.RegisterForNotifications(this, stripPath.Extend("Talkback.BoolLedState").GetPath());
    m_nameId = comms.RegisterForNotifications(this, stripPath.Extend("PathName.LabelDisplayText").GetPath());
    m_stereoId = comms.RegisterForNotifications(this, stripPath.Extend("Stereo.BoolLedState").GetPath());
    m_sourceValidId =
        comms.RegisterForNotifications(this, stripPath.Extend("SourceValid.BoolLedState").GetPath());

    const auto knob = Picture(BinaryData::AIMMicGainKnob_png, BinaryData::AIMMicGainKnob_pngSize);
    m_micGain = std::make_unique<VantorGuiRotary>(&comms, s.Extend("TalkbackMicGainOption"),
                                                  juce::Slider::RotaryHorizontalVerticalDrag, knob, 3,
                                                  juce::String(), true, false);
    m_micGain->setMouseDragSensitivity(150);
    m_micGain->m_hitAlphaThreshold = 1.0f;
    m_micGain->m_hitLimitArea = {9, 11, 22, 22};
    m_micGain->setViewportIgnoreDragFlag(true);
    addChildComponent(*m_micGain);

    // Both polarity images are kept, because componentVisibilityChanged swaps them when the
    // right-hand switch appears or goes.
    m_polarityImage = Picture(BinaryData::AIMKeyPolarity_png, BinaryData::AIMKeyPolarity_pngSize);
    m_polarityLeftImage = Picture(BinaryData::AIMKeyPolarityLeft_png, BinaryData::AIMKeyPolarityLeft_pngSize);
    m_heritage = MakeButton(Picture(BinaryData::AIMKeyHeritage_png, BinaryData::AIMKeyHeritage_pngSize),
                            s.Extend("HeritageSwitch"));
    m_polarity = MakeButton(m_polarityImage, s.Extend("PolaritySwitch"));
    m_polarityRight =
        MakeButton(Picture(BinaryData::AIMKeyPolarityRight_png, BinaryData::AIMKeyPolarityRight_pngSize),
                   s.Extend("PolarityRightSwitch"));
    m_highPass = MakeButton(Picture(BinaryData::AIMKeyHighPass_png, BinaryData::AIMKeyHighPass_pngSize),
                            s.Extend("HighPassFilterSwitch"));
    m_line = MakeButton(Picture(BinaryData::AIMKeyLine_png, BinaryData::AIMKeyLine_pngSize),
                        s.Extend("MicLineInputToggleSwitch"));
    m_phantom = MakeButton(Picture(BinaryData::AIMKeyPhantom_png, BinaryData::AIMKeyPhantom_pngSize),
                           s.Extend("PhantomPowerSwitch"));
    // The layout or the images depend on whether these are visible, so the section listens to
    // them; the destructor has to take the listener off again.
    for (auto* listened : {m_heritage.get(), m_polarity.get(), m_polarityRight.get()})
        listened->addComponentListener(this);

    // Only the first two analogue strips get an instrument control. Mistral has a switch, Brisa an
    // indicator on the same property that cannot be clicked, and other models have neither, so
    // both pointers may be null later.
    if (kind == AnalogueInput && stripNumber < 3)
    {
        if (model == Mistral)
        {
            m_instrument =
                MakeButton(Picture(BinaryData::AIMKeyInstrument_png, BinaryData::AIMKeyInstrument_pngSize),
                           s.Extend("InstrumentInputMode"));
        }
        else if (model == Brisa)
        {
            m_instrumentIndicator = std::make_unique<VantorCommsImageComp>(
                Picture(BinaryData::AIMInstrumentIndicator_png, BinaryData::AIMInstrumentIndicator_pngSize),
                1, s.Extend("InstrumentInputMode"), true, &comms);
            // resized puts the indicator at the phantom switch's position, and it is added later
            // and so lies above; without this it would take the clicks meant for the switch.
            m_instrumentIndicator->setInterceptsMouseClicks(false, false);
            addChildComponent(*m_instrumentIndicator);
        }
    }

    const bool talkback = kind == TalkbackChan;
    // One caption serves two purposes: on the talkback strip it follows the compressor switch, on
    // the others the OFF switch.
    m_caption = std::make_unique<VantorCommsImageComp>(
        talkback ? Picture(BinaryData::AIMCaptionMicComp_png, BinaryData::AIMCaptionMicComp_pngSize)
                 : Picture(BinaryData::AIMCaptionMixRoutes_png, BinaryData::AIMCaptionMixRoutes_pngSize),
        1, s.Extend(talkback ? "CompressionInSwitch" : "OffSwitch"), false, &comms);
    // With this property removed the caption is not greyed by itself; paintOverChildren does it
    // instead.
    m_caption->RemoveBasePropertyName(VantorOrvo::LeafNames::InputValid);
    m_caption->setInterceptsMouseClicks(false, false);
    // The height the caption takes is given to the rows and the meter while it is hidden, so its
    // visibility has to trigger a new layout.
    m_caption->addComponentListener(this);
    addChildComponent(*m_caption);

    // Both switches are made for every kind and get the same bounds on the caption in resized.
    // They are added after it, so they lie over it.
    m_off =
        MakeButton(Picture(BinaryData::AIMKeyOff_png, BinaryData::AIMKeyOff_pngSize), s.Extend("OffSwitch"));
    m_compressor = MakeButton(Picture(BinaryData::AIMKeyCompressor_png, BinaryData::AIMKeyCompressor_pngSize),
                              s.Extend("CompressionInSwitch"));

    // Only playback strips have the direct switch and its label. Code elsewhere tests the
    // pointers, or the id against 0, before using them.
    if (kind == PlaybackReturn)
    {
        m_direct = std::make_unique<VantorOrvo::CommsImageButton>(
            &comms, Picture(BinaryData::AIMKeyDirect_png, BinaryData::AIMKeyDirect_pngSize), kSwitchFrames,
            s.Extend("DirectSwitch"), false, 0.5f, 1.0f, true, juce::String(), true);
        m_direct->SetFrameConfig(VantorImageButton::Toggle);
        m_direct->setViewportIgnoreDragFlag(true);
        m_directLook =
            std::make_unique<DirectButtonLookAndFeel>(context.Font(VantorOrvo::FontNames::LatoBold, 9.0f));
        // The button does not own its look, so m_directLook must outlive this use; the destructor
        // sets it back to null first.
        m_direct->setLookAndFeel(m_directLook.get());
        addChildComponent(*m_direct);

        // Starts with the mono or stereo text for the current state; UpdateDirectLabelAndHelp
        // changes it when the stereo flag arrives.
        m_destinationLabel = std::make_unique<juce::Label>("Direct Destination Label",
                                                           DestinationLabel(m_channelNumber, m_stereo));
        m_destinationLabel->setBorderSize({});
        m_destinationLabel->setJustificationType(juce::Justification::centredBottom);
        m_destinationLabel->setFont(m_context.Font(VantorOrvo::FontNames::LatoHeavy, 8.0f));
        m_destinationLabel->setColour(juce::Label::backgroundColourId, juce::Colours::transparentWhite);
        m_destinationLabel->setColour(juce::Label::outlineColourId, juce::Colours::transparentWhite);
        m_destinationLabel->setColour(juce::Label::textColourId, kcStripLabelTextColour);
        m_destinationLabel->setEditable(false);
        m_destinationLabel->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*m_destinationLabel);

        // The switch draws its own state; this registration is for the label, whose colour follows
        // it.
        m_directId = comms.RegisterForNotifications(this, s.Extend("DirectSwitch.BoolLedState").GetPath());
    }

    m_nameLabel.setBorderSize({});
    m_nameLabel.setJustificationType(juce::Justification::centred);
    m_nameLabel.setFont(m_font.withPointHeight(10.0f));
    m_nameLabel.setColour(juce::Label::backgroundColourId, juce::Colours::dimgrey);
    m_nameLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    m_nameLabel.setColour(juce::Label::outlineColourId, juce::Colours::transparentWhite);
    m_nameLabel.setEditable(false);
    // The label is for display, so clicks on it go through to the section.
    m_nameLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(m_nameLabel);

    m_levelMeter = std::make_unique<VantorOrvoBarMeterWithLabels>(
        kMeterGroup, model == Mistral ? 1 : 0, s.Extend("LevelMeter"), VantorOrvoBarMeter::Vertical, m_font,
        9, kScaleWidth, kScaleInset, kScaleGap, kBarWidth, kMeterMinimum, kMeterMaximum, true, true, true, 1,
        &comms);
    m_levelMeter->m_colours = {kMeterCoolColour, kMeterWarmColour,     kMeterHotColour,
                               kMeterPeakColour, kMeterOverloadColour, kMeterBackgroundColour};
    addAndMakeVisible(*m_levelMeter);

    // The compression meter exists only here, on Mistral's talkback strip; its id is compared with
    // 0 wherever the payloads are sorted.
    if (talkback && model == Mistral)
    {
        m_compressionMeter = std::make_unique<Vantor::ImageMeter>(
            kMeterGroup, 2, 0,
            Picture(BinaryData::AIMGainReductionDots_png, BinaryData::AIMGainReductionDots_pngSize),
            kGainReductionFrames, 2, true, false, 0, juce::Image(), &comms);
        m_compressionMeter->m_valueMinimum = 0.0f;
        m_compressionMeter->m_valueMaximum = 15.0f;
        m_compressionMeter->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*m_compressionMeter);
        m_compressionSlotsId =
            comms.RegisterForNotifications(this, s.Extend("CompressionMeter.MeterSlots").GetPath());
    }
}

AIMMeterSection::~AIMMeterSection()
{
    // Ends the notifications before any member goes, so that no payload can reach a half-destroyed
    // section.
    m_context.commsManager.UnregisterForNotifications(this);
    // The members are destroyed after this body, and a JUCE component calls its listeners as it is
    // deleted. The section must be off their lists by then.
    for (auto* listened : std::initializer_list<juce::Component*>{m_heritage.get(), m_polarity.get(),
                                                                  m_polarityRight.get(), m_caption.get()})
        listened->removeComponentListener(this);
    // Detaches the look before it is destroyed, whichever of the two members goes first.
    if (m_direct != nullptr)
        m_direct->setLookAndFeel(nullptr);
}

// Makes a four-frame toggle switch bound to the path and adds it as a child without showing it.
// The caller owns the button; the section as parent holds only a plain pointer to it.
std::unique_ptr<VantorOrvo::CommsImageButton> AIMMeterSection::MakeButton(const juce::Image& image,
                                                                          const VantorOrvoVmPath& path)
{
    auto button = std::make_unique<VantorOrvo::CommsImageButton>(
        &m_context.commsManager, image, kSwitchFrames, path, false, 0.5f, 1.0f, true, juce::String(), true);
    button->SetFrameConfig(VantorImageButton::Toggle);
    // Gives the fixed size at once, keeping the position; resized sets the place later.
    button->setBounds(button->getX(), button->getY(), kSwitchWidth, kSwitchHeight);
    button->setViewportIgnoreDragFlag(true);
    addChildComponent(*button);
    return button;
}

//==============================================================================
void AIMMeterSection::ProcessPayload(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    // The compression id stays out of the match while it is 0, since an unregistered id must not
    // claim a payload.
    if (id == m_slotsId || (id == m_compressionSlotsId && m_compressionSlotsId != 0))
    {
        Vantor::ZelProperties::ZelPropertyIntArray message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        juce::Array<int> slots;
        for (const auto slot : message.m_value())
            slots.add(slot);
        if (id == m_slotsId)
        {
            // The slots go in before the count is read, because the number of meters can change
            // with them.
            m_levelMeter->SetActiveSlotIds(slots);
            // The smaller of the two counts: with two meters and a list of one slot this is 1, and
            // the second bar is hidden by ApplyBarVisibility.
            m_activeBars = juce::jmin(slots.size(), m_levelMeter->GetNumMeters());
            // New bars come up shown: the stereo and talkback rules hold for them too.
            ApplyBarVisibility();
            // The meter's width is zero without bars, so a new slot list can change the layout.
            resized();
        }
        else if (m_compressionMeter != nullptr && !slots.isEmpty() &&
                 slots[0] != m_compressionMeter->GetSlot())
        {
            // Only the first slot counts, and the source is changed only if that slot differs. An
            // empty list leaves the meter on the slot it has.
            m_compressionMeter->ChangeMeterDataSource(kMeterGroup, m_compressionMeter->GetMeterDataType(),
                                                      slots[0]);
        }
        return;
    }

    Vantor::ZelProperties::ZelProperty_Boolean flag;
    if (id == m_nameId)
    {
        Vantor::ZelProperties::ZelProperty_String message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // Stored in upper case, so that the label and the help texts show the same form of the
        // name.
        m_channelName = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, m_context.commsManager)
                            .toUpperCase();
        m_nameLabel.setText(m_channelName, juce::sendNotification);
        // The help texts hold a copy of the name, so they have to be set again with each new one.
        UpdateHelp();
    }
    else if (id == m_talkbackId && m_talkbackId != 0)
    {
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, flag))
            return;
        // Stored before the bars are updated, since ApplyBarVisibility reads the member and takes
        // no argument.
        m_talkbackOn = flag.m_value();
        ApplyBarVisibility();
    }
    else if (id == m_stereoId)
    {
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, flag))
            return;
        // Two things depend on the stereo flag: which bars are shown, and whether the destination
        // is named as a pair.
        m_stereo = flag.m_value();
        ApplyBarVisibility();
        UpdateDirectLabelAndHelp();
    }
    else if (id == m_sourceValidId)
    {
        // Disabling a JUCE component disables its children with it, so this one call reaches the
        // switches as well. paintOverChildren reads the same state to grey the caption.
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, flag))
            setEnabled(flag.m_value());
    }
    else if (id == m_directId && m_directId != 0)
    {
        // The label is highlighted while the direct switch is on; a payload that does not parse
        // leaves the colour as it is.
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, flag) && m_destinationLabel != nullptr)
            m_destinationLabel->setColour(juce::Label::textColourId, flag.m_value()
                                                                         ? kcStripLabelTextHighlightedColour
                                                                         : kcStripLabelTextColour);
    }
}

void AIMMeterSection::ApplyBarVisibility()
{
    // Only the smaller model's talkback bars follow the talkback switch; the
    // talkback strip never follows the stereo rule.
    bool shown = true;
    // Talkback bars are shown unless the switch is registered and off. On other strips a stereo
    // pair is metered by its odd channel: with stereo set, channel 3 shows its bars and channel 4
    // hides them.
    if (m_kind == TalkbackChan)
        shown = m_talkbackId == 0 || m_talkbackOn;
    else
        shown = !m_stereo || m_channelNumber % 2 == 1;
    // Bars parked by a shorter slot list stay hidden.
    for (int i = 0; i < m_levelMeter->GetNumMeters(); ++i)
        m_levelMeter->GetMeter(i)->setVisible(shown && i < m_activeBars);
}

void AIMMeterSection::componentVisibilityChanged(juce::Component& component)
{
    // The right-hand switch appears when the polarity splits into left and right. The main switch
    // then takes the left image, and goes back to the whole one when the other is hidden.
    if (&component == m_polarityRight.get())
    {
        // The help needs the same change, from one text to separate left and right ones.
        UpdateHelp();
        const bool split = m_polarityRight->isVisible();
        m_polarity->SetImageStack(split ? m_polarityLeftImage : m_polarityImage, kSwitchFrames, true, true);
        // The images are drawn at half their pixel size. This branch does not call resized, so the
        // size that goes with the new image is set here and the position stays.
        m_polarity->setSize(m_polarity->GetFrameWidth() / 2, m_polarity->GetFrameHeight() / 2);
    }
    else if (&component == m_polarity.get() || &component == m_heritage.get() ||
             &component == m_caption.get())
    {
        // A hidden heritage or polarity row takes no space, and the caption's height comes off the
        // column, so the rows have to be placed afresh.
        resized();
    }
}

//==============================================================================
void AIMMeterSection::resized()
{
    const auto w = getWidth(), h = getHeight();
    // Clamped, so that a section lower than the name leaves a remaining height of zero and not a
    // negative one.
    const auto t = juce::jmin(h, kNameHeight);
    m_nameLabel.setBounds(0, 0, w, t);
    auto r = h - t;

    auto c = 0;
    if (m_caption->isVisible())
    {
        // r loses the caption's height here, and everything placed later works with what is left.
        // While the caption is hidden, c stays 0 and the meter reaches further down.
        c = juce::jmin(r, m_caption->m_frameHeight / 2);
        r -= c;
        m_caption->setBounds(0, t + r, w, c);
        m_off->setBounds(kSwitchX, t + r + 1, kSwitchWidth, kSwitchHeight);
        m_compressor->setBounds(kSwitchX, t + r + 1, kSwitchWidth, kSwitchHeight);
    }

    // The running edge of the column, measured down from the name. Rows are stacked from the
    // bottom upwards, each one lowering e, so the order of the calls below is the order on the
    // screen from the bottom.
    auto e = juce::jmax(r - kBottomMargin, 0);
    const auto nextRow = [&](juce::Component& component, int width)
    {
        // Takes no more than is left, so e never falls below zero; when the space runs out,
        // further rows land on each other right under the name.
        e -= juce::jmin(e, kRowStep);
        component.setBounds(kSwitchX, t + e, width, kSwitchHeight);
    };

    if (m_direct != nullptr && m_destinationLabel != nullptr)
    {
        nextRow(*m_direct, kSwitchWidth);
        // Going on from e at 100, the label takes 85 to 96, leaving 4 pixels above the switch, and
        // the text area takes 69 to 85. With only 10 left, e becomes 0 and the text area gets no
        // height.
        e -= juce::jmin(e, 15);
        m_destinationLabel->setBounds(53, t + e, 52, 11);
        const auto k = juce::jmin(e, 16);
        e -= k;
        const juce::Rectangle<float> area(53.0f, (float)(t + e), 52.0f, (float)k);
        // The lines are laid out again only when the area has changed, as resized also runs for
        // changes that do not touch it. The repaint is needed because paint draws this text, not a
        // child.
        if (std::exchange(m_directTextArea, area) != area)
        {
            m_directLayout = LayOutLines({"DIRECT", "TO BUS"}, m_font.withExtraKerningFactor(0.01f),
                                         kcStripLabelTextColour, -1.5f, juce::Justification::centredBottom,
                                         area.getWidth());
            repaint();
        }
    }

    if (m_kind == TalkbackChan)
    {
        // The knob is placed from the bottom edge, centred on the switch column and 4 pixels above
        // the caption; it does not use e. The 60 taken off e afterwards keeps the next rows clear
        // of it.
        const auto gw = m_micGain->m_stripImage.getWidth() / 2;
        const auto gh = m_micGain->m_frameHeight / 2;
        m_micGain->setBounds(kSwitchX + (kSwitchWidth - gw) / 2, t + r - gh - 4, gw, gh);
        e -= juce::jmin(e, 60);
    }
    else
    {
        // Only visible switches take a row, so the ones above move down to close the gap.
        if (m_heritage->isVisible())
            nextRow(*m_heritage, kSwitchWidth);
        if (m_polarity->isVisible())
        {
            nextRow(*m_polarity, m_polarity->GetFrameWidth() / 2);
            // The right-hand switch shares the row and is set against the column's right edge. It
            // is placed even while hidden, so it already has its bounds when it appears.
            const auto q = juce::jmin(kSwitchWidth, m_polarityRight->GetFrameWidth() / 2);
            m_polarityRight->setBounds(kSwitchX + kSwitchWidth - q, t + e, q, kSwitchHeight);
        }
        nextRow(*m_highPass, kSwitchWidth);
    }
    nextRow(*m_line, kSwitchWidth);
    nextRow(*m_phantom, kSwitchWidth);
    // One row above the phantom switch. It does not lower e, as nothing is stacked above it.
    if (m_instrument != nullptr)
        m_instrument->setBounds(kSwitchX, t + e - juce::jmin(e, kRowStep), kSwitchWidth, kSwitchHeight);
    if (m_instrumentIndicator != nullptr)
        m_instrumentIndicator->setBounds(m_phantom->getX(), m_phantom->getY(),
                                         m_instrumentIndicator->m_frameWidth / 2,
                                         m_instrumentIndicator->m_frameHeight / 2);

    // Wide enough for the scale and two bars with their gaps, whatever the number of bars, so one
    // bar or two leave the width alone; without bars it is zero.
    const auto meterWidth = m_levelMeter->GetNumMeters() > 0 ? 2 * (kScaleGap + kBarWidth) + kScaleWidth : 0;
    // Ends 2 pixels above the caption: at a height of 300 with a caption of 40 the meter stops at
    // 258 and the caption starts at 260.
    m_levelMeter->setBounds(kMeterX, kMeterY, meterWidth, h - kMeterY - c - 2);
    // Lines up with the phantom switch, so this has to follow the row that places it.
    if (m_compressionMeter != nullptr)
        m_compressionMeter->setBounds(41, m_phantom->getY(), m_compressionMeter->GetFrameWidth() / 2,
                                      m_compressionMeter->GetFrameHeight() / 2);

    // During construction there is no parent yet, so the popovers wait for a layout in which a
    // root is found. The flag keeps later calls from adding them again.
    if (!m_helpAdded)
        if (auto* root = m_context.RootAbove(*this))
            AddPopovers(*root);
}

void AIMMeterSection::paint(juce::Graphics& g)
{
    g.fillAll(kcMeterSectionForegroundColour);
    if (m_compressionMeter != nullptr && m_compressionMeter->isVisible())
    {
        g.setColour(kcStripLabelTextColour);
        g.setFont(m_font);
        // Centred where a 12 x 12 box from the meter's bottom-left corner would be, and as wide
        // as the caption needs: 12 pixels would cut it to its first letter.
        const auto corner = m_compressionMeter->getBounds().getBottomLeft();
        // Never narrower than the box. If the text measures 10.3, this gives 11 + 2 = 13.
        const auto width = juce::jmax(12, static_cast<int>(std::ceil(m_font.getStringWidthFloat("GR"))) + 2);
        // Half the width is taken off the box's centre at 6, so a wider text spreads to both
        // sides: a width of 14 starts 1 pixel left of the corner.
        g.drawText("GR", corner.x + 6 - width / 2, corner.y, width, 12, juce::Justification::centred, true);
    }
    // An area without width or height has no room for the text, so it is not drawn.
    if (m_destinationLabel != nullptr && m_directTextArea.getWidth() > 0.0f &&
        m_directTextArea.getHeight() > 0.0f)
        m_directLayout.draw(g, m_directTextArea);
}

juce::TextLayout AIMMeterSection::LayOutLines(const juce::StringArray& lines, const juce::Font& font,
                                              juce::Colour colour, float lineSpacing,
                                              juce::Justification justification, float width)
{
    // Each line laid out alone, as the framework lays out a line of the whole text: each line
    // then goes as far down as the lines above it are high (the font's height and the spacing),
    // and across as the widest line places it.
    juce::TextLayout layout;
    // One width for each line of the layout, in the same order. Its size is also the number of
    // lines placed so far.
    std::vector<float> widths;
    for (const auto& line : lines)
    {
        juce::AttributedString text;
        text.append(line, font, colour);
        text.setLineSpacing(lineSpacing);
        text.setJustification(justification);
        text.setWordWrap(juce::AttributedString::byWord);
        juce::TextLayout alone;
        alone.createLayout(text, width);
        // Computed before this text's own widths are added, so it counts only the lines above.
        // With a font height of 10 and a spacing of -1.5, the second line goes 8.5 down and the
        // third 17.
        const auto above = static_cast<float>(widths.size()) * (font.getHeight() + lineSpacing);
        // A text that wraps gives more than one line, and each needs its own width.
        for (int i = 0; i < alone.getNumLines(); ++i)
            widths.push_back(alone.getLine(i).getLineBoundsX().getLength());
        if (layout.getNumLines() == 0)
        {
            // The first keeps the justification the layout is drawn with.
            layout = alone;
            continue;
        }
        for (int i = 0; i < alone.getNumLines(); ++i)
        {
            // The line is copied, because the layout takes ownership of what is added and the
            // original belongs to alone.
            auto moved = std::make_unique<juce::TextLayout::Line>(alone.getLine(i));
            moved->lineOrigin.y += above;
            layout.addLine(std::move(moved));
        }
    }
    // Without lines there is no widest one, and the search below would return the end of an empty
    // vector.
    if (widths.empty())
        return layout;

    const auto widest = *std::max_element(widths.begin(), widths.end());
    // The share of the spare width that goes to the left of a line: half when centred, all when
    // right-aligned, none otherwise.
    const auto share = justification.testFlags(juce::Justification::horizontallyCentred) ? 0.5f
                       : justification.testFlags(juce::Justification::right)             ? 1.0f
                                                                                         : 0.0f;
    // For centred lines of 40 and 30 the offsets are 0 and 5, so the widest line starts at zero
    // and the others are placed against it.
    for (int i = 0; i < layout.getNumLines(); ++i)
        layout.getLine(i).lineOrigin.x = (widest - widths[static_cast<size_t>(i)]) * share;
    // Adding or moving lines does not update the layout's size, and drawing uses that size to
    // place the whole block in its area.
    layout.recalculateSize();
    return layout;
}

void AIMMeterSection::paintOverChildren(juce::Graphics& g)
{
    // The caption has no input validity of its own to grey it.
    if (m_caption->isVisible() && !isEnabled())
    {
        // isEnabled is also false while a parent is disabled, so the caption is veiled in that
        // case too.
        g.setColour(kGreyedOutSectionColour);
        g.fillRect(m_caption->getBounds());
    }
}

//==============================================================================
Vantor::Popover* AIMMeterSection::AddHelpPopover(juce::Component& parent, juce::Component& anchor,
                                                 const Details& record, juce::Point<int> offset,
                                                 Vantor::Popover::Position position, int extraWidth)
{
    // The tooltip manager creates the popover; the pointer returned here serves to adjust it.
    // m_isPlaced is cleared together with the new offset, as UpdateHelp does after it changes the
    // position.
    auto* popover = m_tooltipManager.AddHelpPopover(parent, anchor, record, extraWidth, position);
    popover->m_followAnchor = true;
    popover->m_isPlaced = false;
    popover->m_offset = offset;
    return popover;
}

void AIMMeterSection::AddPopovers(juce::Component& root)
{
    const auto& records = HelpRecords();
    const auto right = Vantor::Popover::Position::Right;
    // Skips controls that were never made, so the calls below can name the instrument switch
    // without asking for the model or the strip number.
    const auto add = [&](juce::Component* anchor, HelpRecord record, int extraWidth = 0)
    {
        if (anchor != nullptr)
            AddHelpPopover(root, *anchor, records[record], kHelpOffset, right, extraWidth);
    };
    add(m_phantom.get(), PhantomHelp);
    add(m_line.get(), LineHelp);
    // Brisa gets no popover for the OFF switch, nor for the compressor, the mic gain or the
    // heritage switch; UpdateHelp leaves out the OFF and heritage texts in the same way.
    if (m_model != Brisa)
        add(m_off.get(), MixRoutesOffHelp, 10);

    bool polarity = true;
    switch (m_kind)
    {
    case PlaybackReturn:
        add(m_direct.get(), DirectHelp);
        break;
    case TalkbackChan:
        if (m_model != Brisa)
        {
            add(m_compressor.get(), CompressorHelp);
            add(m_micGain.get(), MicGainHelp);
        }
        // The talkback strip lays out no polarity switches, so it gets no help for them.
        polarity = false;
        break;
    case AnalogueInput:
        add(m_instrument.get(), InstrumentHelp);
        add(m_highPass.get(), HighPassHelp);
        if (m_model != Brisa)
            add(m_heritage.get(), HeritageHelp);
        break;
    case SpdifInput:
    case DigitalInput:
        break;
    }
    if (polarity)
    {
        add(m_polarity.get(), PolarityHelp);
        add(m_polarityRight.get(), PolarityRightHelp);
    }
    // Set before UpdateHelp, because UpdateDirectLabelAndHelp skips the direct switch's text until
    // the flag is true.
    m_helpAdded = true;
    UpdateHelp();
}

void AIMMeterSection::UpdateHelp()
{
    // The texts are filled in when a popover first shows them: names arrive one by one as the
    // page is built, and most of the texts are never read.
    const auto& records = HelpRecords();
    // A copy for the functions below, which can run later, when the member may hold another name.
    const auto name = m_channelName;
    const auto update = [this](juce::Component* control, const Details& record, const juce::String& channel)
    {
        m_tooltipManager.UpdateAllHelpText(control, [record, channel]
                                           { return record.WithSquareBracketsReplacedInPages(channel); });
    };

    update(m_phantom.get(), records[PhantomHelp], name);
    update(m_line.get(), records[LineHelp], name);
    // This text needs the model as well as the channel, so it does not go through update. The
    // records are static, which lets the function read them without holding on to the section.
    if (m_model != Brisa && m_off != nullptr)
        m_tooltipManager.UpdateAllHelpText(m_off.get(),
                                           [name, model = m_model == Mistral ? "Mistral" : "Interface"]
                                           {
                                               return HelpRecords()[MixRoutesOffHelp]
                                                   .WithSquareBracketsReplacedInPages(name)
                                                   .WithAngleBracketsReplacedInPages(model);
                                           });
    if (m_kind == PlaybackReturn)
    {
        UpdateDirectLabelAndHelp();
    }
    else if (m_kind == AnalogueInput)
    {
        update(m_instrument.get(), records[InstrumentHelp], name);
        update(m_highPass.get(), records[HighPassHelp], name);
        if (m_model != Brisa)
            update(m_heritage.get(), records[HeritageHelp], name);
    }
    // The remaining talkback texts contain no brackets to fill in, and the polarity help below
    // does not apply.
    if (m_kind == TalkbackChan)
        return;

    // Moves the existing popover to the given side. Clearing m_isPlaced goes with it, and before
    // AddPopovers has run there may be no popover to move.
    const auto placePolarityHelp = [this](Vantor::Popover::Position position)
    {
        if (m_polarity == nullptr)
            return;
        const auto popovers = m_tooltipManager.HelpPopoversOf(*m_polarity);
        if (auto* popover = popovers.getFirst())
        {
            popover->m_position = position;
            popover->m_isPlaced = false;
        }
    };
    // While split, each switch names its own leg of the stereo pair, taken from the strip's name.
    if (m_polarityRight->isVisible())
    {
        m_tooltipManager.UpdateAllHelpText(
            m_polarity.get(),
            [name]
            {
                return HelpRecords()[PolarityLeftHelp].WithSquareBracketsReplacedInPages(
                    GetLeftLegNameForStereoPath(name));
            });
        // The right-hand switch now stands on the other side, so the left one's help opens to the
        // left.
        placePolarityHelp(Vantor::Popover::Position::Left);
        m_tooltipManager.UpdateAllHelpText(
            m_polarityRight.get(),
            [name]
            {
                return HelpRecords()[PolarityRightHelp].WithSquareBracketsReplacedInPages(
                    GetRightLegNameForStereoPath(name));
            });
    }
    else
    {
        update(m_polarity.get(), records[PolarityHelp], name);
        // Undoes the move made for the split, back to the side AddPopovers chose.
        placePolarityHelp(Vantor::Popover::Position::Right);
    }
}

void AIMMeterSection::UpdateDirectLabelAndHelp()
{
    if (m_kind != PlaybackReturn)
        return;
    // The label is updated even before the popovers exist; only the help text has to wait for
    // them.
    if (m_destinationLabel != nullptr)
        m_destinationLabel->setText(DestinationLabel(m_channelNumber, m_stereo), juce::sendNotification);
    // All three values are captured by copy and belong together: channel 1 reads "MONITOR" when
    // stereo and "MONITOR LEFT" when not. A later change of name or stereo state replaces the
    // whole function.
    if (m_direct != nullptr && m_helpAdded)
        m_tooltipManager.UpdateAllHelpText(m_direct.get(),
                                           [name = m_channelName, number = m_channelNumber, stereo = m_stereo]
                                           {
                                               return HelpRecords()[DirectHelp]
                                                   .WithSquareBracketsReplacedInPages(name)
                                                   .WithAngleBracketsReplacedInPages(
                                                       DestinationHelpName(number, stereo));
                                           });
}
