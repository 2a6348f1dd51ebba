/*
 * Builds and runs the lower part of a mixer strip: buttons, three pans, a fader, a link button
 * and, on some strips, mirror routing. The constructor creates the controls, binds them to leaves
 * below the strip path and then registers for two notifications, link state and channel name.
 * ProcessPayload caches both values and refreshes what depends on them. The help popovers need a
 * root component above the section, so resized adds them on the first layout that finds one; until
 * then changes are only stored, and AddPopovers applies the stored values when it runs.
 */
#include "AIMFaderSection.h"

#include "AIMImages.h"
#include "AIMKnobTextEntry.h"
#include "AIMMirrorRoutingSection.h"
#include "CommsManager.h"
#include "CoreValueBounds.h"
#include "FontNames.h"
#include "InputFilters.h"
#include "PropertyTypes.pb.h"
#include "VantorOrvoBaseWidget.h"
#include "VmLeafNames.h"

using Details = Vantor::HelpPopoverContent::HelpDetails;
using namespace AIMGUIConstants;

namespace
{
// These two fill the STEREO LINK help page. The wording names what a click would do rather than
// the present state, so a linked strip shows the unlink text.
const juce::String kLinkText = "Link channels";
const juce::String kUnlinkText = "Unlink channels";
constexpr int kFrames = 9;
// Number of frames stacked vertically in the pan knob image; the knob's height is worked out by
// dividing by it, so image and constant must change together.
constexpr int kPanFrames = 61;
} // namespace

// Returns one shared table of templates. Square brackets in the pages mark the place for a channel
// name or link text, angle brackets mark a part that depends on the side or the model, and callers
// work on copies returned by the With... methods.
const std::array<Details, AIMFaderSection::kNumHelpTexts>& AIMFaderSection::HelpTexts()
{
    // The rows are read by HelpText index, so their order must match the enum in the header. A
    // missing row would still compile and leave an empty record at the end of the array. The
    // number after each title equals the count of filled texts behind it, as in CUT with 2 and the
    // pan legs with 3.
    static const std::array<Details, kNumHelpTexts> texts{{
        {"SOLO", 1, "Solo [this channel] onto the MONITOR BUS.", {}, {}},
        {"CUT",
         2,
         "Cuts [this channel] from the MONITOR BUS.",
         "Any post-fader aux sends< and mirrored outputs> will also be cut.",
         {}},
        {"INSERT", 3, "Engages the insert return on [this channel].",
         "Use the output labelled 9/1 SND as the send.", "Use the input labelled INS RTN 1 as the return."},
        {"INSERT", 3, "Engages the insert return on [this channel].",
         "Use the output labelled 10/2 SND as the send.", "Use the input labelled INS RTN 2 as the return."},
        {"INSERT", 3, "Engages the insert returns on [this channel].",
         "Use the outputs labelled 9/1 SND and 10/2 SND as the sends.",
         "Use the inputs labelled INS RTN 1 and INS RTN 2 as the returns."},
        {"MON",
         2,
         "Route [this channel] onto the MONITOR BUS.",
         "When disengaged, mirrored outputs and aux sends remain unaffected.",
         {}},
        {"TALK", 1, "Activates talkback. Does not affect Talkback send level into DAW.", {}, {}},
        {"STEREO LINK", 1, "[the whole page of text changes]", {}, {}},
        {"<LEFT/RIGHT> PAN", 3, "Sets the pan position of [this channel] onto the MONITOR BUS.",
         "Aux Sends which have their PAN button disengaged will also follow this pan position.",
         "Post-fader, stereo mirror routes from [CHANNEL] are also affected by these pan controls."},
        {"MONO PAN",
         2,
         "Sets the pan position of [this channel] onto the MONITOR BUS.",
         "Aux Sends which have their PAN button disengaged will also follow this pan position.",
         {}},
        {"BALANCE", 1, "Sets the balance of [this channel] on the MONITOR BUS.", {}, {}},
        {"FADER", 1, "Sets the level of [this channel] onto the MONITOR BUS.", {}, {}},
        {"TALKBACK FADER",
         1,
         "Trims the level of the talkback to all aux mixes. Does not affect Talkback send level into DAW.",
         {},
         {}},
    }};
    return texts;
}

// The order in here sets the stacking: the background is added first, then the backdrops, captions
// and link, and m_controls last, so the knobs are drawn over their backdrops. The link text starts
// as kLinkText to agree with m_stereoLink starting false.
AIMFaderSection::AIMFaderSection(const AIMSectionContext& context, const VantorOrvoVmPath& stripPath,
                                 Vantor::TooltipManager& tooltipManager, StripType kind,
                                 AudioInterfaceType model, int stripNumber)
    : m_context(context), m_stripPath(stripPath), m_kind(kind), m_model(model),
      m_tooltipManager(tooltipManager), m_stripNumber(stripNumber), m_currentLinkText(kLinkText)
{
    // The strip kind outranks the model: a talkback strip gets its own background and the red cap
    // on either model, and only the other strips choose between the Mistral and Brisa backgrounds.
    const bool talkback = kind == TalkbackChan;
    m_background = talkback           ? AIMImage(BinaryData::AIMFaderBackgroundTalkback_png,
                                                 BinaryData::AIMFaderBackgroundTalkback_pngSize)
                   : model == Mistral ? AIMImage(BinaryData::AIMFaderBackgroundMistral_png,
                                                 BinaryData::AIMFaderBackgroundMistral_pngSize)
                                      : AIMImage(BinaryData::AIMFaderBackgroundBrisa_png,
                                                 BinaryData::AIMFaderBackgroundBrisa_pngSize);
    m_capImage = talkback ? AIMImage(BinaryData::AIMFaderCapRed_png, BinaryData::AIMFaderCapRed_pngSize)
                          : AIMImage(BinaryData::AIMFaderCapGrey_png, BinaryData::AIMFaderCapGrey_pngSize);
    m_plainBackdrop = AIMImage(BinaryData::AIMPanBackdrop_png, BinaryData::AIMPanBackdrop_pngSize);
    m_arrowsBackdrop =
        AIMImage(BinaryData::AIMPanBackdropArrows_png, BinaryData::AIMPanBackdropArrows_pngSize);
    m_knobImage = AIMImage(BinaryData::AIMPanKnob_png, BinaryData::AIMPanKnob_pngSize);
    const auto yellow = AIMImage(BinaryData::AIMKeyYellow_png, BinaryData::AIMKeyYellow_pngSize);

    m_backgroundComponent.setImage(m_background);
    m_backgroundComponent.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(m_backgroundComponent);

    m_solo = MakeButton(yellow, "Solo", 0.8f);
    // Images hold twice the drawn size, so frame sizes are halved throughout. Cut is laid out with
    // this size too, which means its frames have to match those of Solo.
    m_buttonSize = {m_solo->GetFrameWidth() / 2, m_solo->GetFrameHeight() / 2};
    m_cut = MakeButton(AIMImage(BinaryData::AIMKeyRed_png, BinaryData::AIMKeyRed_pngSize), "Cut", 0.8f);

    // The caption shows exactly while the insert exists on this strip.
    m_insertCaption = std::make_unique<VantorOrvoLabel>(
        &m_context.commsManager, "INSERT", stripPath.Extend("InsertSwitch"), juce::String(), true, true);
    m_insertCaption->RemoveBasePropertyName(VantorOrvo::LeafNames::InputValid);
    m_insertCaption->setColour(juce::Label::textColourId, kcStripLabelTextColour);
    m_insertCaption->setFont(m_context.Font(VantorOrvo::FontNames::LatoBold, 8.0f));
    m_insertCaption->setBorderSize(juce::BorderSize<int>(0));
    m_insertCaption->setJustificationType(juce::Justification::centredTop);
    m_insertCaption->setInterceptsMouseClicks(false, false);
    addChildComponent(*m_insertCaption);

    m_insert = MakeButton(yellow, "InsertSwitch", 0.5f);
    // Insert and Mon are built for both models, so layout can use them without a null check; only
    // their help is limited to Mistral.
    m_mon = MakeButton(AIMImage(BinaryData::AIMKeyGreen_png, BinaryData::AIMKeyGreen_pngSize), "Mon", 0.8f);
    if (talkback)
    {
        // Exists on talkback strips only. Elsewhere m_talk stays null, and AddPopovers and resized
        // use that null as their test for a talkback strip.
        m_talk = MakeButton(AIMImage(BinaryData::AIMKeyTalk_png, BinaryData::AIMKeyTalk_pngSize), "Talkback",
                            0.8f);
        m_talkSize = {m_talk->GetFrameWidth() / 2, m_talk->GetFrameHeight() / 2};
    }

    // Every strip has all three pans; the core's validity shows the ones the channel offers.
    m_leftBackdrop = MakeBackdrop("LeftPan");
    m_rightBackdrop = MakeBackdrop("RightPan");
    m_monoBackdrop = MakeBackdrop("MonoPan");
    m_backdropSize = {m_plainBackdrop.getWidth() / 2, m_plainBackdrop.getHeight() / 2};
    m_leftPan = MakePan("LeftPan");
    m_rightPan = MakePan("RightPan");
    m_monoPan = MakePan("MonoPan");
    // One frame's height is the image height divided by the frame count, then halved for drawing.
    // An image of 60 by 3660 pixels, for example, gives 3660 / 61 / 2 = 30, so a knob of 30 by 30.
    m_knobSize = {m_knobImage.getWidth() / 2, m_knobImage.getHeight() / kPanFrames / 2};

    // The link stays usable while the section is greyed: it is not one of the greyed controls.
    m_link = std::make_unique<VantorOrvo::CommsImageButton>(
        &m_context.commsManager, AIMImage(BinaryData::AIMLink_png, BinaryData::AIMLink_pngSize), 4,
        stripPath.Extend("Stereo"), false, 0.0f, 1.0f, true, juce::String(), true);
    // The link image has 4 frames and uses the plain toggle layout, unlike the 9-frame animated
    // toggles that MakeButton creates.
    m_link->SetFrameConfig(VantorImageButton::Toggle);
    m_link->setViewportIgnoreDragFlag(true);
    addChildComponent(*m_link);

    // Only Mistral strips other than talkback get mirror routing and its caption. Both pointers
    // stay null otherwise, so each use has to check them.
    if (model == Mistral && !talkback)
    {
        m_mirrorCaption =
            std::make_unique<VantorOrvoLabel>(&m_context.commsManager, "MIRROR OUT",
                                              stripPath.Extend("MirrorRouting"), juce::String(), true, true);
        m_mirrorCaption->RemoveBasePropertyName(VantorOrvo::LeafNames::InputValid);
        m_mirrorCaption->setColour(juce::Label::textColourId, kcStripLabelTextColour);
        m_mirrorCaption->setFont(m_context.Font(VantorOrvo::FontNames::LatoRegular, 8.0f));
        m_mirrorCaption->setBorderSize(juce::BorderSize<int>(0));
        m_mirrorCaption->setJustificationType(juce::Justification::centred);
        m_mirrorCaption->setInterceptsMouseClicks(false, false);
        addChildComponent(*m_mirrorCaption);
        m_mirrorRouting = std::make_unique<AIMMirrorRoutingSection>(m_context, stripPath, true, false);
        m_controls.addAndMakeVisible(*m_mirrorRouting);
    }

    m_fader = std::make_unique<VantorFader>(&m_context.commsManager, stripPath.Extend("Fader"),
                                            juce::Slider::LinearVertical, true);
    m_fader->SetKnobCapImage(m_capImage);
    m_fader->m_capHitArea = kFaderCapHitTest;
    // Has to follow the assignment to m_capHitArea, since setting that field alone is a plain
    // write that recalculates nothing.
    m_fader->UpdateHitTestArea();
    m_fader->setViewportIgnoreDragFlag(true);
    // A drag over the cap's travel covers the whole range.
    m_fader->setMouseDragSensitivity(kFaderTravel - m_capImage.getHeight() / 2);
    m_controls.addChildComponent(*m_fader);

    // The container covers the whole section and lies above the link button. It lets clicks
    // through itself while its children still receive them; otherwise it would swallow every click
    // meant for the link.
    m_controls.setInterceptsMouseClicks(false, true);
    addAndMakeVisible(m_controls);

    // Registration comes last, when the controls that ProcessPayload touches have been built. The
    // returned ids are what ProcessPayload compares to tell the two properties apart.
    m_linkId = m_context.commsManager.RegisterForNotifications(
        this, stripPath.Extend("Stereo.BoolLedState").GetPath());
    m_nameId = m_context.commsManager.RegisterForNotifications(
        this, stripPath.Extend("PathName.LabelDisplayText").GetPath());
}

AIMFaderSection::~AIMFaderSection()
{
    // Both registrations hold this object as listener, so they must end before its members are
    // destroyed.
    m_context.commsManager.UnregisterForNotifications(this);
}

// Creates a button bound to a leaf of the strip and hands ownership to the caller. The button
// becomes a child of m_controls, which is what makes it one of the greyed controls.
std::unique_ptr<VantorOrvo::CommsImageButton> AIMFaderSection::MakeButton(const juce::Image& strip,
                                                                          const char* leaf, float alpha)
{
    auto button = std::make_unique<VantorOrvo::CommsImageButton>(&m_context.commsManager, strip, kFrames,
                                                                 m_stripPath.Extend(leaf), false, alpha, 1.0f,
                                                                 true, juce::String(), true);
    button->SetFrameConfig(VantorImageButton::AnimatedToggle);
    // Keeps a drag that starts on the button from scrolling a viewport around the strip.
    button->setViewportIgnoreDragFlag(true);
    // Added without being made visible, because the state of the bound leaf decides whether the
    // strip offers this control.
    m_controls.addChildComponent(*button);
    return button;
}

// Binds the printed backdrop to the same leaf as its pan knob, so both follow the same state from
// the core. It is a child of the section rather than of m_controls, which keeps it beneath the
// knob, and it ignores the mouse.
std::unique_ptr<VantorCommsImageComp> AIMFaderSection::MakeBackdrop(const char* leaf)
{
    auto comp = std::make_unique<VantorCommsImageComp>(m_plainBackdrop, 1, m_stripPath.Extend(leaf), false,
                                                       &m_context.commsManager);
    comp->setInterceptsMouseClicks(false, false);
    addChildComponent(*comp);
    return comp;
}

// Creates a pan knob inside m_controls, so that greying reaches it. The caller owns it, and its
// backdrop is made separately by MakeBackdrop with the same leaf.
std::unique_ptr<VantorGuiRotary> AIMFaderSection::MakePan(const char* leaf)
{
    auto rotary = std::make_unique<VantorGuiRotary>(&m_context.commsManager, m_stripPath.Extend(leaf),
                                                    juce::Slider::RotaryHorizontalVerticalDrag, m_knobImage,
                                                    kPanFrames, juce::String(), true, false);
    rotary->setViewportIgnoreDragFlag(true);
    m_controls.addChildComponent(*rotary);
    return rotary;
}

//==============================================================================
void AIMFaderSection::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_linkId)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        // A body that does not parse leaves the state as it was, and a repeated value is dropped
        // so that help and backdrop are not rebuilt for nothing.
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message) || message.m_value() == m_stereoLink)
            return;
        // The flag, the link text and the mono backdrop must change together: linked means the
        // unlink text and the backdrop with arrows, unlinked means the link text and the plain
        // one.
        m_stereoLink = message.m_value();
        m_currentLinkText = m_stereoLink ? kUnlinkText : kLinkText;
        // Before the popovers exist the new text is only stored; AddPopovers calls UpdateLinkHelp
        // itself and picks it up then.
        if (m_popoversAdded)
            UpdateLinkHelp();
        if (m_monoBackdrop != nullptr)
        {
            m_monoBackdrop->SetImage(m_stereoLink ? m_arrowsBackdrop : m_plainBackdrop);
            m_monoBackdrop->repaint();
        }
    }
    else if (payload.m_targetId == m_nameId)
    {
        Vantor::ZelProperties::ZelProperty_String message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // The name is put in upper case before the comparison, so a change of case alone counts as
        // no change and the help is left as it is.
        const auto name =
            VantorOrvo::CoreValueBounds::Text(message.m_value(), payload, m_context.commsManager)
                .toUpperCase();
        if (name == m_channelName)
            return;
        m_channelName = name;
        if (m_popoversAdded)
            UpdateHelp();
    }
}

//==============================================================================
Vantor::Popover* AIMFaderSection::AddHelpPopover(juce::Component& parent, juce::Component& anchor,
                                                 const Details& details, int extraWidth,
                                                 Vantor::Popover::Position position,
                                                 const juce::Point<int>& offset, bool replaceOnShow)
{
    auto* popover = m_tooltipManager.AddHelpPopover(parent, anchor, details, extraWidth, position);
    // The replaceOnShow argument ends up in m_followAnchor. The calls made by this class all pass
    // true.
    popover->m_followAnchor = replaceOnShow;
    popover->m_isPlaced = false;
    popover->m_offset = offset;
    return popover;
}

// The counterpart of AddHelpPopover for typing a value into a knob. It sets the same two flags but
// takes no offset.
Vantor::Popover* AIMFaderSection::AddValuePopoverToSlider(juce::Component& parent, VantorSlider& knob,
                                                          const juce::String& allowedCharacters,
                                                          int characterLimit, int valueWidth,
                                                          Vantor::Popover::Position position,
                                                          bool replaceOnShow)
{
    auto* popover =
        AIMKnobTextEntry::AddValuePopover(m_tooltipManager, m_context.commsManager, parent, knob,
                                          allowedCharacters, characterLimit, valueWidth, position);
    popover->m_followAnchor = replaceOnShow;
    popover->m_isPlaced = false;
    return popover;
}

// The choice rests on the channel name alone, ignoring case. Any other name, including the empty
// one held before the first notification, gets the text for both inserts, so the record must be
// chosen again whenever the name changes.
Details AIMFaderSection::InsertHelp() const
{
    const auto& texts = HelpTexts();
    if (m_channelName.equalsIgnoreCase("ANALOGUE 1"))
        return texts[InsertFirstHelp];
    if (m_channelName.equalsIgnoreCase("ANALOGUE 2"))
        return texts[InsertSecondHelp];
    return texts[InsertBothHelp];
}

// Only a playback return on Brisa describes this knob as a balance; all other combinations get the
// mono pan text.
Details AIMFaderSection::MonoPanHelpText() const
{
    return HelpTexts()[m_model == Brisa && m_kind == PlaybackReturn ? BalanceHelp : MonoPanHelp];
}

// Attaches the popovers with largely unfilled templates and lets UpdateHelp put in the names at
// the end. It must run once only, or each control would be given a second set; m_popoversAdded
// guards that in resized.
void AIMFaderSection::AddPopovers(juce::Component& root)
{
    const auto& texts = HelpTexts();
    const auto above = Vantor::Popover::Position::Above;
    const juce::Point<int> none;
    AddHelpPopover(root, *m_solo, texts[SoloHelp], 0, above, none, true);
    AddHelpPopover(root, *m_cut, texts[CutHelp], 0, above, none, true);
    if (m_model == Mistral)
    {
        AddHelpPopover(root, *m_insert, InsertHelp(), 30, above, none, true);
        AddHelpPopover(root, *m_mon, texts[MonHelp], 0, above, none, true);
    }
    if (m_talk != nullptr)
        AddHelpPopover(root, *m_talk, texts[TalkHelp], 0, above, none, true);

    // Only the title is settled here, turning the angle-bracket part into LEFT or RIGHT.
    // UpdateHelp later replaces this record with one that also carries the channel name.
    AddPanPopovers(root, *m_leftPan, texts[LegPanHelp].WithAngleBracketsReplacedInTitle("LEFT"));
    AddPanPopovers(root, *m_monoPan, MonoPanHelpText());
    AddPanPopovers(root, *m_rightPan, texts[LegPanHelp].WithAngleBracketsReplacedInTitle("RIGHT"));
    AddHelpPopover(root, *m_fader, texts[m_kind == TalkbackChan ? TalkbackFaderHelp : FaderHelp], 0, above,
                   none, true);
    AddHelpPopover(root, *m_link, texts[LinkHelp], 0, above, none, true);
    // Needed here because UpdateHelp does not touch the link: its page depends on the link state
    // and not on the channel name.
    UpdateLinkHelp();
    // A playback return can have mirror routing but gets no help for it. UpdateHelp leaves early
    // for the same kind, so the two conditions must stay in step.
    if (m_kind != PlaybackReturn && m_mirrorRouting != nullptr)
        AddHelpPopover(root, *m_mirrorRouting,
                       m_mirrorRouting->GetHelp().WithSquareBracketsReplacedInPages(m_channelName), 10, above,
                       none, true);
    // From here on ProcessPayload refreshes the help itself. A name that arrived earlier is
    // already in m_channelName, and the call below applies it.
    m_popoversAdded = true;
    UpdateHelp();
}

// Gives one knob two popovers, one with help and one for entering a value, the latter limited to
// the pan characters and to kPanCharacterLimit of them.
void AIMFaderSection::AddPanPopovers(juce::Component& root, VantorGuiRotary& knob, const Details& details)
{
    const auto above = Vantor::Popover::Position::Above;
    AddHelpPopover(root, knob, details, 0, above, {}, true);
    AddValuePopoverToSlider(root, knob, Vantor::InputFilters::PanAllowedChars, kPanCharacterLimit,
                            kPanValueWidth, above, true);
}

void AIMFaderSection::UpdateLinkHelp()
{
    // The lambda keeps its own copy of the text because it may run later, after m_currentLinkText
    // has changed; each change of link state installs a new lambda.
    m_tooltipManager.UpdateAllHelpText(
        m_link.get(),
        [text = m_currentLinkText] { return HelpTexts()[LinkHelp].WithSquareBracketsReplacedInPages(text); });
}

void AIMFaderSection::UpdateHelp()
{
    // The texts are filled in when a popover first shows them: names arrive one by one as the
    // page is built, and most of the texts are never read.
    const auto name = m_channelName;
    const auto update = [this, &name](juce::Component* control, const Details& record)
    {
        // The outer lambda refers to the local name, but this inner one copies both record and
        // name, since it can be called after UpdateHelp has returned.
        m_tooltipManager.UpdateAllHelpText(control, [record, name]
                                           { return record.WithSquareBracketsReplacedInPages(name); });
    };
    const auto& texts = HelpTexts();

    update(m_solo.get(), texts[SoloHelp]);
    // Cut needs its own lambda because its second page also has an angle-bracket part. On Mistral
    // it reads "aux sends and mirrored outputs will also be cut"; on Brisa the part becomes empty
    // and leaves "aux sends will also be cut".
    m_tooltipManager.UpdateAllHelpText(m_cut.get(),
                                       [name, mirrored = m_model == Mistral]
                                       {
                                           return HelpTexts()[CutHelp]
                                               .WithSquareBracketsReplacedInPages(name)
                                               .WithAngleBracketsReplacedInPages(
                                                   mirrored ? " and mirrored outputs" : "");
                                       });
    if (m_model == Mistral)
    {
        // InsertHelp is asked again rather than reusing the first record, as a new channel name
        // can select a different insert text.
        update(m_insert.get(), InsertHelp());
        update(m_mon.get(), texts[MonHelp]);
    }
    const auto leg = [this, &name](juce::Component* control, const char* side, bool left)
    {
        // Each outer pan names its own leg of a stereo channel, left or right, while the mono pan
        // below uses the full name. The side pointer may be stored because the callers pass string
        // literals, which live as long as the program.
        m_tooltipManager.UpdateAllHelpText(control,
                                           [name, side, left]
                                           {
                                               return HelpTexts()[LegPanHelp]
                                                   .WithAngleBracketsReplacedInTitle(side)
                                                   .WithSquareBracketsReplacedInPages(
                                                       left ? GetLeftLegNameForStereoPath(name)
                                                            : GetRightLegNameForStereoPath(name));
                                           });
    };
    leg(m_leftPan.get(), "LEFT", true);
    leg(m_rightPan.get(), "RIGHT", false);
    update(m_monoPan.get(), MonoPanHelpText());
    // The talkback fader text has no placeholder, so the record set by AddPopovers stays valid and
    // needs no update.
    if (m_kind != TalkbackChan)
    {
        update(m_fader.get(), texts[FaderHelp]);
        if (m_kind == PlaybackReturn)
            return;
    }
    if (m_mirrorRouting != nullptr)
        update(m_mirrorRouting.get(), m_mirrorRouting->GetHelp());
}

//==============================================================================
void AIMFaderSection::LayOutPans()
{
    const auto w = getWidth(), h = getHeight();
    // The height is the backdrop's own unless the section is too low, and never negative. With a
    // backdrop 30 high, a section of 200 gives min(200, 32) - 2 = 30, one of 20 gives 18, and one
    // of 0 gives 0.
    const auto backdropHeight = juce::jmax(juce::jmin(h, m_backdropSize.y + 2) - 2, 0);
    const auto legWidth = juce::jmax(m_backdropSize.x, 0);
    // Centres the backdrop between margins of 5 on each side. For a width of 90 and a backdrop of
    // 30, x is (80 - 30) / 2 + 5 = 30. Unlike the two legs it keeps its full height in a low
    // section and moves up instead.
    m_monoBackdrop->setBounds((juce::jmax(w - 10, 0) - m_backdropSize.x) / 2 + 5,
                              (backdropHeight - m_backdropSize.y) / 2 + 1, m_backdropSize.x,
                              m_backdropSize.y);
    m_monoPan->setBounds(29, 4, m_knobSize.x, m_knobSize.y);
    m_leftBackdrop->setBounds(5, 1, legWidth, backdropHeight);
    // Right-aligned with the same margin: at width 90 and leg width 30, x is 80 - 30 + 5 = 55, so
    // the right edge falls at 85.
    m_rightBackdrop->setBounds(juce::jmax(w - 10, 0) - legWidth + 5, 1, legWidth, backdropHeight);
    m_leftPan->setBounds(4, 4, m_knobSize.x, m_knobSize.y);
    m_rightPan->setBounds(55, 4, m_knobSize.x, m_knobSize.y);
}

void AIMFaderSection::resized()
{
    const auto w = getWidth(), h = getHeight();
    m_backgroundComponent.setBounds(0, 0, m_background.getWidth() / 2, m_background.getHeight() / 2);
    // The container sits at the section's origin with its full size, so children of the container
    // and of the section share one set of coordinates. The caption and backdrop positions rely on
    // this.
    m_controls.setBounds(0, 0, w, h);

    const auto size = [](juce::Point<int> s, int x, int y) { return juce::Rectangle<int>(x, y, s.x, s.y); };
    m_solo->setBounds(size(m_buttonSize, 5, 50));
    m_cut->setBounds(size(m_buttonSize, 5, 92));
    m_insert->setBounds(size({m_insert->GetFrameWidth() / 2, m_insert->GetFrameHeight() / 2}, 5, 152));
    m_mon->setBounds(size({m_mon->GetFrameWidth() / 2, m_mon->GetFrameHeight() / 2}, 5, 196));
    const auto insert = m_insert->getBounds();
    // Widening by 10 on both sides keeps the caption centred on the button: a button at x 5 and 30
    // wide has its centre at 20, and so has a caption from -5 to 45. The text begins 28 below the
    // button's top.
    m_insertCaption->setBounds(insert.getX() - 10, insert.getY() + 28, juce::jmax(insert.getWidth() + 20, 0),
                               juce::jmax(insert.getHeight() - 28, 0));
    if (m_talk != nullptr)
        m_talk->setBounds(size(m_talkSize, 12, -3));

    LayOutPans();
    // The height is the same kFaderTravel from which the constructor derives the drag sensitivity,
    // so both must change together. With a cap image 100 pixels high, a drag of 235 - 50 = 185
    // covers the range.
    m_fader->setBounds(m_talk != nullptr ? 23 : 36, 42, m_capImage.getWidth() / 2, kFaderTravel);

    // Tracks the lower edge left for link and caption. With mirror routing and a height of 300,
    // the routing takes 284 to 300 and g becomes 284; the link then starts at 271 and the caption
    // at 270.
    auto g = h;
    if (m_mirrorRouting != nullptr)
    {
        const auto m = juce::jmin(h, kMirrorHeight);
        m_mirrorRouting->setBounds(0, h - m, w, m);
        g = h - m;
    }
    const auto linkWidth = m_link->GetFrameWidth() / 2;
    // Odd strips have the link at their right edge and even strips at their left, 2 pixels in. At
    // width 90 with a link 20 wide, strip 1 puts it at x 68 and strip 2 at x 2.
    m_link->setBounds(m_stripNumber % 2 == 1 ? w - linkWidth - 2 : 2, g - 13, linkWidth,
                      m_link->GetFrameHeight() / 2);
    if (m_mirrorCaption != nullptr)
    {
        const auto c = juce::jmin(g, kMirrorCaptionHeight);
        m_mirrorCaption->setBounds(0, g - c, w, c);
    }

    // Early layouts may happen before the section has a root above it. Nothing is added then and
    // the flag stays false, so a later resize tries again.
    if (!m_popoversAdded)
        if (auto* root = m_context.RootAbove(*this))
            AddPopovers(*root);
}
