/*
 * Builds and runs one bus column of the mixer: the constructor makes the controls for the given
 * bus and model and binds them to paths below the bus path. Payloads then arrive at
 * ProcessPayload, which updates the meter slots, the alternate-speaker veil or the bus name, while
 * a change of the link comes in through buttonStateChanged. Both routes end in the same helpers
 * for labels, help texts and layout. Controls that the veil must disable sit in m_controls; the
 * link stays outside it. The help popovers wait until a layout finds a root component above the
 * strip.
 */
#include "AIMOutputBusStrip.h"

#include "AIMImages.h"
#include "AIMMirrorRoutingSection.h"
#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "FontNames.h"
#include "PropertyTypes.pb.h"
#include "VantorOrvoBaseWidget.h"
#include "VmLeafNames.h"

using Details = Vantor::HelpPopoverContent::HelpDetails;
using namespace AIMGUIConstants;

namespace
{
// Frame count of the key images that MakeButton loads; the link's image has four frames and is set
// up on its own.
constexpr int kKeyFrames = 9;
// Images hold two pixels for each layout unit, so their pixel sizes are divided by this before
// they are used as bounds.
constexpr int kImageScale = 2;
// The meter: scale column, label height, gap between bar and scale, bar width.
constexpr int kScaleWidth = 16, kScaleLabelHeight = 10, kScaleGap = 6, kBarWidth = 9;
constexpr float kMeterMinimum = -60.0f, kMeterMaximum = 0.0f;
// UpdateHelp puts one of these two in place of the link's bracketed help text. The sentence names
// what a click would do, so the unlink text belongs to the linked state.
const juce::String kUnlinkSentence = "Unlink left and right to return busses LINE 3 & 4 to mono outputs.";
const juce::String kLinkSentence = "Link LINE 3 & 4 busses to make a stereo output.";

// Decides which buses fall under the alternate-speaker veil and which show a single "M" label
// while unlinked.
bool IsLineBus(OutputBusType bus)
{
    return bus == LineOut0 || bus == LineOut1;
}
} // namespace

// The rows are read as table[entry], so their order has to match the HelpEntry enum. Text in
// square brackets is a placeholder that UpdateHelp has replaced, with the bus name or, for STEREO
// LINK, with a whole sentence.
const std::array<Details, AIMOutputBusStrip::kNumHelpEntries>& AIMOutputBusStrip::HelpTable()
{
    static const std::array<Details, kNumHelpEntries> table{{
        {"SENDS POST", 1, "Configures all [this bus] sends to be post fader instead of pre fader.", {}, {}},
        {"FOLLOW MIX 1-2", 1, "Forces [this bus] output to follow the Monitor Bus mix.", {}, {}},
        {"AFL", 1, "Solo the mix being sent to [this bus].", {}, {}},
        {"CUT", 1, "Cuts the output of the [bus].", {}, {}},
        {"MONO", 1, "Sums the stereo [bus] mix into mono.", {}, {}},
        {"STEREO LINK", 1, "[the whole page of text changes]", {}, {}},
        {"AUX MASTER BUS FADER", 1, "Sets the level of the [bus].", {}, {}},
        {"MASTER FADER",
         2,
         "Sets the level of the MONITOR BUS out of outputs 1-2.",
         "The overall level of outputs 1-2 is also affected by the MONITOR level control.",
         {}},
    }};
    return table;
}

// For example, "Headphone 1 " on HeadphoneOut0 becomes "HEADPHONE 1", then "HP 1", then "HP 1
// BUS". The same text on MonitorOut0 would end as "HEADPHONE 1".
juce::String AIMOutputBusStrip::DisplayName(const juce::String& name, OutputBusType bus)
{
    // Trimming comes first so that trailing blanks can't hide an existing " BUS" from the check at
    // the end, which would then add a second one.
    auto display = name.trim().toUpperCase();
    // The range test relies on the four headphone values following one another in the enum.
    if (bus >= HeadphoneOut0 && bus <= HeadphoneOut3)
    {
        // The search is for upper case, which the conversion above guarantees. The 9 below is the
        // length of "HEADPHONE", and a name without that word stays as it is.
        const auto at = display.indexOf("HEADPHONE");
        if (at >= 0)
            display = display.replaceSection(at, 9, "HP");
    }
    if (bus != MonitorOut0 && !display.endsWithIgnoreCase(" BUS"))
        display << " BUS";
    return display;
}

AIMOutputBusStrip::AIMOutputBusStrip(const AIMSectionContext& context, const VantorOrvoVmPath& busPath,
                                     const VantorOrvoVmPath& pagePath, Vantor::TooltipManager& tooltipManager,
                                     AudioInterfaceType model, OutputBusType bus)
    : m_context(context), m_tooltipManager(tooltipManager), m_model(model), m_bus(bus), m_busPath(busPath),
      m_isMonitor(bus == MonitorOut0), m_captionFont(context.Font(VantorOrvo::FontNames::LatoRegular, 8.0f))
{
    // Its paint fills it whole: the page's background is not filled beneath it first.
    setOpaque(true);
    // The ids returned here are how ProcessPayload tells the three subscriptions apart. The
    // alternate-speaker state is read below the page path, not the bus path, so it is not a
    // property of this bus.
    auto& comms = m_context.commsManager;
    m_slotsId = comms.RegisterForNotifications(this, busPath.Extend("LevelMeter.MeterSlots").GetPath());
    m_altSpeakersId =
        comms.RegisterForNotifications(this, pagePath.Extend("AltSpkEnableButton.BoolLedState").GetPath());
    m_nameId = comms.RegisterForNotifications(this, busPath.Extend("PathName.LabelDisplayText").GetPath());

    const auto yellow = AIMImage(BinaryData::AIMKeyYellow_png, BinaryData::AIMKeyYellow_pngSize);
    m_background =
        m_isMonitor
            ? AIMImage(BinaryData::AIMBusBackgroundMaster_png, BinaryData::AIMBusBackgroundMaster_pngSize)
            : AIMImage(BinaryData::AIMBusBackgroundAux_png, BinaryData::AIMBusBackgroundAux_pngSize);
    m_capImage = AIMImage(BinaryData::AIMFaderCapGrey_png, BinaryData::AIMFaderCapGrey_pngSize);
    m_backgroundComponent.setImage(m_background, juce::RectanglePlacement::centred);
    // The picture is decoration and lets clicks through to the strip.
    m_backgroundComponent.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(m_backgroundComponent);

    m_nameLabel.setJustificationType(juce::Justification::centred);
    m_nameLabel.setFont(m_context.Font(VantorOrvo::FontNames::LatoBold, 11.0f));
    m_nameLabel.setColour(juce::Label::textColourId, kcStripLabelTextColour);
    addAndMakeVisible(m_nameLabel);
    // "L" and "R" are the starting texts, and the monitor keeps them. On the other buses the call
    // at the end of the constructor may turn them into "M" and an empty label.
    for (auto* label : {&m_leftLabel, &m_rightLabel})
    {
        const bool left = label == &m_leftLabel;
        label->setName(left ? "Left Label" : "Right Label");
        label->setText(left ? "L" : "R", juce::dontSendNotification);
        label->setJustificationType(left ? juce::Justification::centredLeft
                                         : juce::Justification::centredRight);
        label->setFont(m_context.Font(VantorOrvo::FontNames::LatoBold, 10.0f));
        label->setBorderSize(juce::BorderSize<int>(1));
        label->setColour(juce::Label::textColourId, juce::Colour(0xffa2a2a2));
        addAndMakeVisible(*label);
    }

    // The monitor has none of these, so the button pointers and m_link stay null there and code
    // shared by both kinds of bus has to allow for that.
    if (!m_isMonitor)
    {
        m_sendsPost = MakeButton(yellow, "SendsPost");
        m_follow = MakeButton(AIMImage(BinaryData::AIMKeyCyan_png, BinaryData::AIMKeyCyan_pngSize), "Follow");
        m_afl = MakeButton(yellow, "AFL");
        m_cut = MakeButton(AIMImage(BinaryData::AIMKeyRed_png, BinaryData::AIMKeyRed_pngSize), "Cut");
        m_mono = MakeButton(yellow, "Mono");
        // One size serves all five keys and is taken from the SENDS POST frame, so the key images
        // need equal frame sizes.
        m_buttonSize = {m_sendsPost->GetFrameWidth() / kImageScale,
                        m_sendsPost->GetFrameHeight() / kImageScale};
        // The link is the strip's own child: the alternate-speaker veil never disables it.
        m_link = std::make_unique<VantorOrvo::CommsImageButton>(
            &comms, AIMImage(BinaryData::AIMLink_png, BinaryData::AIMLink_pngSize), 4,
            busPath.Extend("Stereo"), false, 0.0f, 1.0f, true, juce::String(), true);
        m_link->SetFrameConfig(VantorImageButton::Toggle);
        m_link->setViewportIgnoreDragFlag(true);
        m_link->addListener(this);
        addChildComponent(*m_link);
    }

    m_scribbleStrip =
        std::make_unique<VantorOrvoLabel>(&comms, busPath.Extend("ScribbleStrip"),
                                          juce::String("LabelDisplayText"), juce::String(), true, true);
    StyleNameLabel(*m_scribbleStrip);
    m_scribbleStrip->addListener(this);
    m_controls.addChildComponent(*m_scribbleStrip);

    // Takes turns with the scribble strip on the same spot. The scribble strip has to exist before
    // the component listener is attached, because componentVisibilityChanged uses it without a
    // null check.
    m_valueLabel = std::make_unique<AIMFaderReadOut>(comms, busPath.Extend("Fader"), kValueShownMs);
    StyleNameLabel(*m_valueLabel);
    m_valueLabel->addListener(this);
    m_valueLabel->addComponentListener(this);
    m_controls.addChildComponent(*m_valueLabel);

    m_meter = std::make_unique<VantorOrvoBarMeterWithLabels>(
        Vantor::ZelProperties::GMG_UsbAudioDevice, model == Mistral ? 1 : 0, busPath.Extend("LevelMeter"),
        VantorOrvoBarMeter::Vertical, m_context.Font(VantorOrvo::FontNames::LatoBold, 8.0f), 13, kScaleWidth,
        kScaleLabelHeight, kScaleGap, kBarWidth, kMeterMinimum, kMeterMaximum, true, true, true, 1, &comms);
    m_meter->m_colours = {kMeterCoolColour, kMeterWarmColour,     kMeterHotColour,
                          kMeterPeakColour, kMeterOverloadColour, kMeterBackgroundColour};
    m_controls.addAndMakeVisible(*m_meter);

    // The mirror caption and routing exist for this model alone; elsewhere both pointers stay null
    // and resized gives their height to the picture.
    if (model == Mistral)
    {
        m_mirrorCaption = std::make_unique<VantorOrvoLabel>(
            &comms, "MIRROR OUT", busPath.Extend("MirrorRouting"), juce::String(), true, true);
        m_mirrorCaption->setColour(juce::Label::textColourId, kcStripLabelTextColour);
        m_mirrorCaption->setFont(m_captionFont);
        m_mirrorCaption->setBorderSize(juce::BorderSize<int>(0));
        m_mirrorCaption->setJustificationType(juce::Justification::centred);
        m_mirrorCaption->setInterceptsMouseClicks(false, false);
        m_mirrorCaption->RemoveBasePropertyName(VantorOrvo::LeafNames::InputValid);
        addChildComponent(*m_mirrorCaption);
        m_mirrorRouting =
            std::make_unique<AIMMirrorRoutingSection>(m_context, busPath, false, !IsLineBus(bus));
        m_controls.addAndMakeVisible(*m_mirrorRouting);
    }

    m_fader =
        std::make_unique<VantorFader>(&comms, busPath.Extend("Fader"), juce::Slider::LinearVertical, true);
    m_fader->SetKnobCapImage(m_capImage);
    m_fader->m_capHitArea = kFaderCapHitTest;
    m_fader->UpdateHitTestArea();
    m_fader->setViewportIgnoreDragFlag(true);
    // The read-out also receives the fader's mouse events, so it has to be built before the fader,
    // and the destructor takes it off again.
    m_fader->addMouseListener(m_valueLabel.get(), true);
    // The cap's top can move by the fader's height less the cap's own height. Using that distance
    // as the drag length keeps the cap level with the mouse over the full range.
    m_fader->setMouseDragSensitivity(kFaderTravel - m_capImage.getHeight() / kImageScale);
    m_controls.addChildComponent(*m_fader);

    // This layer covers the whole strip and is added after the link, so it lies on top of it. It
    // takes no clicks itself but lets its children have them; otherwise the link beneath could not
    // be clicked.
    m_controls.setInterceptsMouseClicks(false, true);
    addAndMakeVisible(m_controls);

    // Brings labels and layout in line with the link's present state. It has to come last, since
    // it runs resized, which uses the fader, meter, labels and keys without null checks.
    if (m_link != nullptr)
        buttonStateChanged(m_link.get());
}

AIMOutputBusStrip::~AIMOutputBusStrip()
{
    // Notifications and listeners are taken off while the members their callbacks use are still
    // alive.
    m_context.commsManager.UnregisterForNotifications(this);
    m_fader->removeMouseListener(m_valueLabel.get());
    m_scribbleStrip->removeListener(this);
    m_valueLabel->removeListener(this);
    m_valueLabel->removeComponentListener(this);
    if (m_link != nullptr)
        m_link->removeListener(this);
}

// Makes one hidden toggle key bound to the given leaf below the bus path. The key becomes a child
// of m_controls, so the veil disables it with the rest, but the caller owns it, as JUCE parents
// don't own their children.
std::unique_ptr<VantorOrvo::CommsImageButton> AIMOutputBusStrip::MakeButton(const juce::Image& strip,
                                                                            const char* leaf)
{
    auto button = std::make_unique<VantorOrvo::CommsImageButton>(&m_context.commsManager, strip, kKeyFrames,
                                                                 m_busPath.Extend(leaf), false, 0.5f, 1.0f,
                                                                 true, juce::String(), true);
    button->SetFrameConfig(VantorImageButton::AnimatedToggle);
    button->setViewportIgnoreDragFlag(true);
    m_controls.addChildComponent(*button);
    return button;
}

// Shared by the scribble strip and the fader's read-out, so that the swap between them changes the
// text and not the look.
void AIMOutputBusStrip::StyleNameLabel(VantorOrvoLabel& label) const
{
    label.setJustificationType(juce::Justification::centred);
    label.setFont(m_context.Font(VantorOrvo::FontNames::LatoBold, 10.0f));
    label.setColour(juce::Label::backgroundColourId, kcScribbleStripBgColour);
    label.setColour(juce::Label::backgroundWhenEditingColourId, kcScribbleStripBgColour);
    label.setColour(juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    label.setColour(juce::Label::textColourId, kcScribbleStripTextColour);
    label.setColour(juce::Label::textWhenEditingColourId, kcScribbleStripTextColour);
    label.setBorderSize(juce::BorderSize<int>(0));
    // A double click opens the editor and a single click does not. Losing the focus keeps the
    // typed text instead of discarding it.
    label.setEditable(false, true, false);
}

// Returns null for the two fader entries, which are no buttons, and for every entry on the
// monitor.
VantorOrvo::CommsImageButton* AIMOutputBusStrip::GetButton(HelpEntry entry) const noexcept
{
    switch (entry)
    {
    case SendsPostHelp:
        return m_sendsPost.get();
    case FollowHelp:
        return m_follow.get();
    case AflHelp:
        return m_afl.get();
    case CutHelp:
        return m_cut.get();
    case MonoHelp:
        return m_mono.get();
    case LinkHelp:
        return m_link.get();
    case AuxFaderHelp:
    case MasterFaderHelp:
    case kNumHelpEntries:
        break;
    }
    return nullptr;
}

// The flag is kept on all buses, but it has a visible effect on the two line buses alone.
bool AIMOutputBusStrip::IsVeiled() const noexcept
{
    return m_altSpeakersOn && IsLineBus(m_bus);
}

//==============================================================================
void AIMOutputBusStrip::ProcessPayload(const TargetedPayload& payload)
{
    // Each branch parses the body before it touches any state, so a failed parse leaves the strip
    // unchanged.
    const auto id = payload.m_targetId;
    if (id == m_slotsId)
    {
        // A body that does not parse is no slot list: the meter keeps its bars.
        Vantor::ZelProperties::ZelPropertyIntArray message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        juce::Array<int> slots;
        for (const auto slot : message.m_value())
            slots.add(slot);
        m_meter->SetActiveSlotIds(slots);
        // The meter's width depends on whether it has any bars, so a new slot list needs a new
        // layout.
        resized();
    }
    else if (id == m_altSpeakersId)
    {
        // Likewise a damaged body leaves the veil as it was.
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_altSpeakersOn = message.m_value();
        // Disabling the layer disables all the controls in it at once. The veil itself is drawn in
        // paintOverChildren, hence the repaint below.
        if (IsLineBus(m_bus))
            m_controls.setEnabled(!m_altSpeakersOn);
        repaint();
    }
    else if (id == m_nameId)
    {
        Vantor::ZelProperties::ZelProperty_String message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_busName = DisplayName(
            VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, m_context.commsManager), m_bus);
        // The name is stored in display form, and the label and the help texts both use that form.
        // Before the popovers exist there is nothing to reword; AddPopovers does it later with the
        // stored name.
        m_nameLabel.setText(m_busName, juce::dontSendNotification);
        if (m_helpAdded)
            UpdateHelp();
    }
}

void AIMOutputBusStrip::buttonStateChanged(juce::Button* button)
{
    // JUCE also calls this when a button is hovered or pressed, not just when it toggles, so
    // everything below must be harmless to repeat.
    if (button != m_link.get())
        return;
    UpdateChannelLabels();
    if (m_helpAdded)
        UpdateHelp();
    // On LineOut0 the link changes sides with its state, so it has to be placed again.
    resized();
}

void AIMOutputBusStrip::UpdateChannelLabels()
{
    const bool linked = m_link != nullptr && m_link->getToggleState();
    // Just an unlinked line bus counts as mono; a headphone bus shows "L" and "R" whatever its
    // link says.
    const bool mono = !linked && IsLineBus(m_bus);
    m_leftLabel.setText(mono ? "M" : "L", juce::dontSendNotification);
    m_rightLabel.setText(mono ? "" : "R", juce::dontSendNotification);
}

//==============================================================================
Vantor::Popover* AIMOutputBusStrip::AddHelpPopover(juce::Component& parent, juce::Component& anchor,
                                                   const Details& details, int extraWidth,
                                                   Vantor::Popover::Position position,
                                                   juce::Point<int> offset, bool replaceOnShow)
{
    auto* popover = m_tooltipManager.AddHelpPopover(parent, anchor, details, extraWidth, position);
    popover->m_followAnchor = replaceOnShow;
    popover->m_isPlaced = false;
    popover->m_offset = offset;
    return popover;
}

void AIMOutputBusStrip::AddPopovers(juce::Component& root)
{
    const auto& table = HelpTable();
    const auto above = Vantor::Popover::Position::Above;
    for (const auto entry : {SendsPostHelp, FollowHelp, AflHelp, CutHelp, MonoHelp, LinkHelp})
        if (auto* button = GetButton(entry))
            AddHelpPopover(root, *button, table[entry], 0, above, {}, true);
    AddHelpPopover(root, *m_fader, table[m_isMonitor ? MasterFaderHelp : AuxFaderHelp], 0, above, {}, true);
    if (m_mirrorRouting != nullptr)
        AddHelpPopover(root, *m_mirrorRouting, m_mirrorRouting->GetHelp(), 10, above, {}, true);
    // Has to be set before UpdateHelp, which returns at once while it is false. It also stops
    // resized from adding the popovers a second time.
    m_helpAdded = true;
    UpdateHelp();
}

void AIMOutputBusStrip::UpdateHelp()
{
    if (!m_helpAdded)
        return;
    const auto& table = HelpTable();
    m_linkHelpText = m_link != nullptr && m_link->getToggleState() ? kUnlinkSentence : kLinkSentence;
    // The texts are filled in when a popover first shows them: most of them are never read.
    const auto update = [this](juce::Component* control, const Details& record, const juce::String& name)
    {
        // Record and name are captured by copy because the text is made later. It therefore keeps
        // the name of this moment, and each change of name or link has to run UpdateHelp again.
        m_tooltipManager.UpdateAllHelpText(control, [record, name]
                                           { return record.WithSquareBracketsReplacedInPages(name); });
    };
    for (const auto entry : {SendsPostHelp, FollowHelp, AflHelp, CutHelp, MonoHelp})
        update(GetButton(entry), table[entry], m_busName);
    update(m_link.get(), table[LinkHelp], m_linkHelpText);
    update(m_fader.get(), table[m_isMonitor ? MasterFaderHelp : AuxFaderHelp], m_busName);
    if (m_mirrorRouting != nullptr)
        update(m_mirrorRouting.get(), m_mirrorRouting->GetHelp(), m_busName);
}

//==============================================================================
void AIMOutputBusStrip::resized()
{
    const auto w = getWidth(), h = getHeight();
    m_controls.setBounds(0, 0, w, h);
    // The picture sits at the bottom and gets its height first, then the scribble strip, and the
    // meter takes what is left. With a height of 450, d is 275, top is 175 and the scribble strip
    // spans 152 to 175. At 275 or less, top is 0 and the scribble strip has no height.
    const auto d = juce::jmin(h, kPictureHeight);
    const auto top = h - d;
    m_backgroundComponent.setBounds(0, top, w, d);
    const auto s = juce::jmin(top, kScribbleHeight);
    m_scribbleStrip->setBounds(0, top - s, w, s);
    m_valueLabel->setBounds(m_scribbleStrip->getBounds());

    auto picture = d;
    if (m_mirrorRouting != nullptr)
    {
        const auto m = juce::jmin(h, kMirrorHeight);
        m_mirrorRouting->setBounds(0, h - m, w, m);
        // The mirror route covers the lowest part of the picture, so the link and caption are
        // placed against what remains: 275 - 16 = 259 at full height.
        picture = d - m;
    }
    const auto capWidth = m_capImage.getWidth() / kImageScale;
    if (m_isMonitor)
    {
        m_fader->setBounds(24, top + 42, capWidth, kFaderTravel);
    }
    else
    {
        const auto at = [this](int x, int y)
        { return juce::Rectangle<int>(x, y, m_buttonSize.x, m_buttonSize.y); };
        m_sendsPost->setBounds(at(9, top));
        m_follow->setBounds(at(56, top));
        m_afl->setBounds(at(9, top + 50));
        m_cut->setBounds(at(9, top + 92));
        m_mono->setBounds(at(9, top + 196));
        m_fader->setBounds(36, top + 42, capWidth, kFaderTravel);
        const auto linkWidth = m_link->GetFrameWidth() / kImageScale;
        // An unlinked LineOut0 has its link at the right edge; in all other cases it sits 2 from
        // the left.
        const bool rightEdge = m_bus == LineOut0 && !m_link->getToggleState();
        m_link->setBounds(rightEdge ? w - linkWidth - 2 : 2, top + picture - 13, linkWidth,
                          m_link->GetFrameHeight() / kImageScale);
    }
    if (m_mirrorCaption != nullptr)
    {
        const auto k = juce::jmin(picture, 14);
        m_mirrorCaption->setBounds(0, top + picture - k, w, k);
    }

    m_nameLabel.setBounds(0, 0, w, kNameHeight);
    // Each bar brings its own gap and both share one scale: 2 * (6 + 9) + 16 = 46. In a strip 100
    // wide, x0 is then 27 and the right label starts at 64. Without bars the width is 0.
    const auto meterWidth = m_meter->GetNumMeters() > 0 ? 2 * (kScaleGap + kBarWidth) + kScaleWidth : 0;
    const auto x0 = (int)((double)(w - meterWidth) * 0.5);
    m_leftLabel.setBounds(x0, kNameHeight, 10, 14);
    // Starts at 32 and ends 4 above the scribble strip: at a height of 450 that is 152 - 36 = 116.
    // In a very low strip the result is negative, which JUCE's setBounds treats as 0.
    m_meter->setBounds(x0, 32, meterWidth, (top - s) - 36);
    m_rightLabel.setBounds(x0 + meterWidth - 9, kNameHeight, 10, 14);

    // The constructor can already cause a layout, before the strip has a parent, so each layout
    // tries again until a root is found.
    if (!m_helpAdded)
        if (auto* root = m_context.RootAbove(*this))
            AddPopovers(*root);
}

void AIMOutputBusStrip::paint(juce::Graphics& g)
{
    g.fillAll(kcMeterSectionForegroundColour);
}

void AIMOutputBusStrip::paintOverChildren(juce::Graphics& g)
{
    // Drawn after the children, so it greys the link too, although the link still takes clicks.
    if (IsVeiled())
        g.fillAll(kGreyedOutSectionColour);
}

void AIMOutputBusStrip::visibilityChanged()
{
    // The pointer is null until the constructor has made the read-out. Showing the strip again is
    // harmless, since StartFollowing ignores later calls.
    if (isVisible() && m_valueLabel != nullptr)
        m_valueLabel->StartFollowing(kAutoHideArmDelayMs);
}

// Serves both the scribble strip and the read-out, and keeps the text centred while it is edited,
// as it is in the label.
void AIMOutputBusStrip::editorShown(juce::Label*, juce::TextEditor& editor)
{
    editor.setIndents(4, 0);
    editor.setJustification(juce::Justification::centred);
}

void AIMOutputBusStrip::componentVisibilityChanged(juce::Component& component)
{
    // The fader's value stands in for the bus's name while it shows.
    if (&component == m_valueLabel.get())
        m_scribbleStrip->setVisible(!m_valueLabel->isVisible());
}
