/*
 * Builds one send of a mixer channel strip: a pan switch, a pan knob, a level knob and a mute
 * switch over a background picture, each control bound to a leaf below the send's path. Two core
 * notifications feed the section through ProcessPayload: the validity of the pan, which picks the
 * background, and the strip's name, which goes into the help texts. AddTooltips attaches the
 * popovers and needs a root component above the section, so it has an effect only once the section
 * sits in a page. From then on each new name refreshes the help through UpdateHelp.
 */
#include "AIMAuxSection.h"

#include "AIMGUIConstants.h"
#include "AIMImages.h"
#include "AIMKnobTextEntry.h"
#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "FontNames.h"
#include "InputFilters.h"
#include "PropertyTypes.pb.h"
#include "VantorOrvoBaseWidget.h"
#include "VmLeafNames.h"

using Details = Vantor::HelpPopoverContent::HelpDetails;

namespace
{
constexpr int kKeyFrames = 9;
// Besides being passed to the knobs, this count divides the strip's height in the constructor to
// get the size of one frame, so it must match the picture.
constexpr int kKnobFrames = 61;
} // namespace

// The records are looked up by the help indices in AddTooltips and UpdateHelp, so their order must
// match those indices. Text in angle brackets stands for the section title and text in square
// brackets for the channel name; UpdateHelp has both filled in.
const std::array<Details, AIMAuxSection::kNumHelpRecords>& AIMAuxSection::HelpRecords()
{
    // Built once on first use and shared by all sections, so the placeholders must stay in it;
    // each section fills in its own copy.
    static const std::array<Details, kNumHelpRecords> records{{
        {"<SECTION TITLE> PAN",
         2,
         "If PAN is enabled, the pan pot to the right sets the pan position for the <SECTION TITLE> send "
         "from [this "
         "channel].",
         "If PAN is disabled, the send from [this channel] to <SECTION TITLE> follows the main channel pan.",
         {}},
        {"<SECTION TITLE> PAN POSITION", 1, "Sets the pan position for the send to <SECTION TITLE>.", {}, {}},
        {"<SECTION TITLE> LEVEL", 1, "Sets the send level of [this channel] to <SECTION TITLE>.", {}, {}},
        {"<SECTION TITLE> MUTE", 1, "Mutes the send from [this channel] to <SECTION TITLE>.", {}, {}},
    }};
    return records;
}

AIMAuxSection::AIMAuxSection(const AIMSectionContext& context, const VantorOrvoVmPath& stripPath,
                             const juce::String& leaf, Vantor::TooltipManager& tooltipManager,
                             const juce::String& title)
    : m_context(context), m_sendPath(stripPath.Extend(leaf)), m_tooltipManager(tooltipManager), m_title(title)
{
    m_backgrounds[0] = AIMImage(BinaryData::AIMSendBackground_png, BinaryData::AIMSendBackground_pngSize);
    m_backgrounds[1] =
        AIMImage(BinaryData::AIMSendBackgroundNoPan_png, BinaryData::AIMSendBackgroundNoPan_pngSize);
    m_muteStrip = AIMImage(BinaryData::AIMKeyRed_png, BinaryData::AIMKeyRed_pngSize);
    m_knobStrip = AIMImage(BinaryData::AIMLevelKnob_png, BinaryData::AIMLevelKnob_pngSize);
    // The picture with pan shows until the first validity message arrives. The background is added
    // before the other children so that they are drawn on top of it.
    m_backgroundComponent.setImage(m_backgrounds[0]);
    m_backgroundComponent.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(m_backgroundComponent);

    m_titleLabel.setText(title, juce::dontSendNotification);
    StyleTitle(m_titleLabel);
    addAndMakeVisible(m_titleLabel);

    m_panSwitch =
        MakeSwitch(AIMImage(BinaryData::AIMKeyYellow_png, BinaryData::AIMKeyYellow_pngSize), "PanOnOff");
    m_panKnob =
        MakeKnob(AIMImage(BinaryData::AIMPanKnob_png, BinaryData::AIMPanKnob_pngSize), "Pan", {}, false);

    auto& comms = m_context.commsManager;
    m_panValidId = comms.RegisterForNotifications(this, m_sendPath.Extend("Pan.OutputValid").GetPath());
    // The name is read from the strip's path, not the send's, as it belongs to the whole channel.
    m_nameId = comms.RegisterForNotifications(this, stripPath.Extend("PathName.LabelDisplayText").GetPath());

    m_mute = MakeSwitch(m_muteStrip, "Mute");
    m_level = MakeKnob(m_knobStrip, "Gain", "GainRotary", true);
    // Frames are shown at half their pixel size, and a knob strip stacks its frames vertically. A
    // strip 100 wide and 6100 high would give 100 by 100 per frame, so a 50 by 50 knob. The pan
    // knob is laid out with this size too, so its picture needs frames of the same size as the
    // level knob's.
    m_switchSize = {m_mute->GetFrameWidth() / 2, m_mute->GetFrameHeight() / 2};
    m_knobSize = {m_knobStrip.getWidth() / 2, m_knobStrip.getHeight() / kKnobFrames / 2};
}

AIMAuxSection::~AIMAuxSection()
{
    // The comms manager was given this object as the listener, so the registrations must end
    // before the object is gone.
    m_context.commsManager.UnregisterForNotifications(this);
}

void AIMAuxSection::StyleTitle(juce::Label& label) const
{
    // Removes the label's default margins, which would take up much of a title row only 11 pixels
    // high.
    label.setBorderSize({});
    label.setJustificationType(juce::Justification::centred);
    label.setFont(m_context.Font(VantorOrvo::FontNames::LatoBold, 9.0f));
    label.setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour(juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label.setColour(juce::Label::textColourId, AIMGUIConstants::kcStripLabelTextColour);
    label.setInterceptsMouseClicks(false, false);
}

std::unique_ptr<VantorOrvo::CommsImageButton> AIMAuxSection::MakeSwitch(const juce::Image& strip,
                                                                        const char* leaf)
{
    auto button = std::make_unique<VantorOrvo::CommsImageButton>(&m_context.commsManager, strip, kKeyFrames,
                                                                 m_sendPath.Extend(leaf), false, 0.5f, 1.0f,
                                                                 true, juce::String(), true);
    button->SetFrameConfig(VantorImageButton::AnimatedToggle);
    // Keeps a drag that starts on the button from scrolling a viewport around the strip.
    button->setViewportIgnoreDragFlag(true);
    // Added without being made visible, unlike the background and the title, so creating the
    // control does not by itself show it.
    addChildComponent(*button);
    return button;
}

std::unique_ptr<VantorGuiRotary> AIMAuxSection::MakeKnob(const juce::Image& strip, const char* leaf,
                                                         const juce::String& name, bool resetToZero)
{
    auto knob = std::make_unique<VantorGuiRotary>(&m_context.commsManager, m_sendPath.Extend(leaf),
                                                  juce::Slider::RotaryHorizontalVerticalDrag, strip,
                                                  kKnobFrames, name, true, resetToZero);
    // Turning the knob is itself a drag, so without this flag an enclosing viewport could scroll
    // at the same time.
    knob->setViewportIgnoreDragFlag(true);
    addChildComponent(*knob);
    return knob;
}

void AIMAuxSection::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_panValidId)
    {
        Vantor::ZelProperties::ZelProperty_OutputValidity message;
        // A body that cannot be parsed leaves the last known state and background in place.
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // Only the value 2 counts as valid; any other value brings up the background without pan.
        m_panValid = message.m_value() == 2;
        UpdateBackground();
    }
    else if (payload.m_targetId == m_nameId)
    {
        Vantor::ZelProperties::ZelProperty_String message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_channelName = VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, m_context.commsManager)
                            .toUpperCase();
        // Before the popovers exist the name is just stored, and AddTooltips uses it later.
        if (m_tooltipsAdded)
            UpdateHelp();
    }
}

void AIMAuxSection::ShowBackground(const juce::Image& image)
{
    // Comparing two JUCE images checks whether they share the same pixel data, not the pixels
    // themselves. That is cheap and enough here, as both backgrounds are kept as members, and
    // repeated validity messages cause no repaint.
    if (m_backgroundComponent.getImage() == image)
        return;
    m_backgroundComponent.setImage(image);
    m_backgroundComponent.repaint();
}

void AIMAuxSection::UpdateBackground()
{
    ShowBackground(m_backgrounds[m_panValid ? 0 : 1]);
}

// Control positions are fixed pixel offsets; only the background and the title's width follow the
// section's bounds. The title is centred over the left half, above the pan switch. All four
// controls are used unchecked, so they must exist before the first layout.
void AIMAuxSection::resized()
{
    m_backgroundComponent.setBounds(getLocalBounds());
    m_titleLabel.setBounds(0, 3, getWidth() / 2, 11);
    const auto at = [](juce::Point<int> size, int x, int y)
    { return juce::Rectangle<int>(x, y, size.x, size.y); };
    m_panSwitch->setBounds(at(m_switchSize, 7, 13));
    m_panKnob->setBounds(at(m_knobSize, 55, 5));
    m_level->setBounds(at(m_knobSize, 4, 60));
    m_mute->setBounds(at(m_switchSize, 58, 68));
}

//==============================================================================
Vantor::Popover* AIMAuxSection::AddHelpPopover(juce::Component& parent, juce::Component& anchor,
                                               const Details& record, bool replaceOnShow)
{
    auto* popover =
        m_tooltipManager.AddHelpPopover(parent, anchor, record, 0, Vantor::Popover::Position::Above);
    popover->m_followAnchor = replaceOnShow;
    popover->m_isPlaced = false;
    return popover;
}

Vantor::Popover* AIMAuxSection::AddValuePopoverToRotary(juce::Component& parent, VantorGuiRotary& knob,
                                                        const juce::String& allowedCharacters,
                                                        int characterLimit, int valueWidth,
                                                        bool replaceOnShow)
{
    auto* popover = AIMKnobTextEntry::AddValuePopover(m_tooltipManager, m_context.commsManager, parent, knob,
                                                      allowedCharacters, characterLimit, valueWidth,
                                                      Vantor::Popover::Position::Above);
    popover->m_followAnchor = replaceOnShow;
    popover->m_isPlaced = false;
    return popover;
}

void AIMAuxSection::AddTooltips()
{
    // Makes repeated calls harmless: a second pass would attach every popover twice.
    if (m_tooltipsAdded)
        return;
    auto* root = m_context.RootAbove(*this);
    if (root == nullptr)
    {
        // Without a root nothing is attached and the flag stays unset, so a later call can still
        // add the popovers.
        UpdateHelp();
        return;
    }
    const auto& records = HelpRecords();
    AddHelpPopover(*root, *m_panSwitch, records[PanSwitchHelp], true);
    AddHelpPopover(*root, *m_panKnob, records[PanKnobHelp], true);
    AddValuePopoverToRotary(*root, *m_panKnob, Vantor::InputFilters::PanAllowedChars, kPanCharacterLimit,
                            kPanValueWidth, true);
    AddHelpPopover(*root, *m_mute, records[MuteHelp], true);
    AddHelpPopover(*root, *m_level, records[LevelHelp], true);
    AddValuePopoverToRotary(*root, *m_level, Vantor::InputFilters::RealAndOffAllowedChars, -1,
                            kLevelValueWidth, true);
    m_tooltipsAdded = true;
    UpdateHelp();
}

void AIMAuxSection::UpdateHelp()
{
    // The texts are filled in when a popover first shows them: names arrive one by one as the
    // page is built, and most of the texts are never read.
    const auto& records = HelpRecords();
    const auto update = [this](juce::Component* control, const Details& record, bool named)
    {
        // The function holds copies of the record, title and name, so it does not depend on this
        // section when it runs. The copied name is also fixed, which is why a changed name needs
        // another UpdateHelp call.
        m_tooltipManager.UpdateAllHelpText(
            control,
            [record, title = m_title, name = m_channelName, named]
            {
                auto titled =
                    record.WithAngleBracketsReplacedInTitle(title).WithAngleBracketsReplacedInPages(title);
                return named ? titled.WithSquareBracketsReplacedInPages(name) : titled;
            });
    };
    update(m_panSwitch.get(), records[PanSwitchHelp], true);
    // The pan position text has no square brackets, so it needs no channel name.
    update(m_panKnob.get(), records[PanKnobHelp], false);
    update(m_level.get(), records[LevelHelp], true);
    update(m_mute.get(), records[MuteHelp], true);
}
