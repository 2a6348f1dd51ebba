/*
 * Binds a drop-down of mirror routes to properties on the core and shows the pre- or post-fader
 * choice twice: as a dot on the closed face and as two pill halves inside the menu. The section's
 * constructor sets up the look, the drop-down and the subscriptions; ProcessPayload then turns
 * messages into flags or into settings of the shared look, and three of those flags decide the
 * dot's colour. The menu row subscribes to the same post-fader switch by itself, so row and dot
 * agree through the core and never call each other.
 */
#include "AIMMirrorRoutingSection.h"

#include "AIMGUIConstants.h"
#include "AIMImages.h"
#include "CommsManager.h"
#include "FontNames.h"
#include "PropertyTypes.pb.h"
#include "VantorOrvoBaseWidget.h"
#include "VmLeafNames.h"

using namespace AIMGUIConstants;

namespace
{
/** The PRE half draws its grey pill while it or an ancestor is disabled; the POST half draws nothing then. */
class PillHalf : public VantorOrvo::CommsImageButton
{
public:
    PillHalf(CommsManager& comms, const juce::Image& strip, const VantorOrvoVmPath& path, bool pre)
        : CommsImageButton(&comms, strip, 4, path, pre, 0.5f, 1.0f, true, juce::String(), true)
    {
        // Left as a null image in the POST half, which is what makes that half paint nothing while
        // disabled.
        if (pre)
            m_disabled =
                AIMImage(BinaryData::AIMMirrorPreDisabled_png, BinaryData::AIMMirrorPreDisabled_pngSize);
        SetFrameConfig(VantorImageButton::Toggle);
        // The two halves share one switch, so a press on the lit half must not turn it off.
        SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
    }

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override
    {
        if (isEnabled())
        {
            CommsImageButton::paintButton(g, highlighted, down);
            return;
        }
        // Scaled to fit the bounds with its proportions kept.
        if (m_disabled.isValid())
            g.drawImage(m_disabled, getLocalBounds().toFloat(), juce::RectanglePlacement::centred);
    }

private:
    juce::Image m_disabled;
};
} // namespace

AIMMirrorRoutingSection::AIMMirrorRoutingSection(const AIMSectionContext& context,
                                                 const VantorOrvoVmPath& path, bool withPostToggle,
                                                 bool alwaysStereo)
    : m_context(context), m_mirrorPath(path.Extend("MirrorRouting")), m_alwaysStereo(alwaysStereo)
{
    m_look.setColour(juce::TextButton::textColourOnId, juce::Colour(0xff101214));
    m_look.setColour(juce::TextButton::textColourOffId,
                     kcMirrorRouteComboTextColour.withMultipliedAlpha(0.4f));
    m_look.setColour(juce::ComboBox::textColourId, kcMirrorRouteComboTextColour);
    m_look.setColour(juce::ComboBox::backgroundColourId, kcMirrorRouteComboBgColour);
    m_look.setColour(juce::ComboBox::arrowColourId, kcStripLabelTextColour);
    m_look.setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xff323639));
    m_look.setColour(juce::PopupMenu::highlightedTextColourId, juce::Colour(0xffd9d9d9));
    // Starting value; unless the section is always stereo, the source's stereo messages replace
    // it.
    m_look.m_largeItems = alwaysStereo;
    m_look.m_dimmed = false;
    // No dot until messages have reported both a valid post-fader switch and a selected route.
    m_look.m_indicatorColour = juce::Colours::transparentBlack;

    m_help = {"MIRRORED OUTPUT", 3, "Route a copy of [this channel] to a physical output.",
              "On input channels this is useful for sending signals to personal mixer systems (pre fader) or "
              "hardware FX (post fader).",
              "Aux master mirrored outputs are post-fader but unaffected by the aux master's CUT. Useful for "
              "external hardware metering."};

    auto& comms = m_context.commsManager;
    m_dropDown = std::make_unique<VantorDropDownStringList>(m_mirrorPath, true, juce::String(), "ItemString",
                                                            "SelectedIndexValue", &comms);
    auto* dropDown = m_dropDown.get();
    // The route's name arrives as the text shown while no item is selected.
    m_dropDown->AddBinding("SelectedMirrorRouteName",
                           [dropDown](const TargetedPayload& p) { dropDown->OnComboBoxEmptyTextChanged(p); });
    // The look is declared before the drop-down and so can outlive it; the safe pointer turns null
    // then, and the label's own text is used instead.
    juce::Component::SafePointer<VantorDropDownStringList> safeDropDown(dropDown);
    m_look.m_comboLabelTextProvider = [safeDropDown](juce::Label& label)
    { return safeDropDown != nullptr ? safeDropDown->getTextWhenNothingSelected() : label.getText(); };
    m_dropDown->setJustificationType(juce::Justification::centred);
    // Keeps a drag that starts on the box from scrolling a surrounding viewport.
    m_dropDown->setViewportIgnoreDragFlag(true);
    // Only a pointer is kept here, so the destructor has to detach the look again.
    m_dropDown->setLookAndFeel(&m_look);
    // Never hidden by validity: only enabled or disabled.
    m_dropDown->RemoveBasePropertyName(VantorOrvo::LeafNames::OutputValid);
    m_dropDown->SetHideWhenOutputInvalid(false);
    addAndMakeVisible(*m_dropDown);

    // When always stereo, the id stays 0, which ProcessPayload takes as not registered.
    if (!alwaysStereo)
        m_stereoId = comms.RegisterForNotifications(this, path.Extend("Stereo.BoolLedState").GetPath());
    // The drop-down is given this property too; the section listens for itself to dim the face
    // when nothing is selected.
    m_selectedIndexId =
        comms.RegisterForNotifications(this, m_mirrorPath.Extend("SelectedIndexValue").GetPath());

    auto* look = &m_look;
    const auto separatorHeight = m_look.m_separatorHeight + 1;
    auto endSeparator = [separatorHeight]() -> std::unique_ptr<juce::PopupMenu::CustomComponent>
    { return std::make_unique<AIMDropDownLookAndFeel::CustomSeparator>(true, separatorHeight); };
    if (withPostToggle)
    {
        // Copied so that the menu factory captures values and not this section.
        const auto sectionContext = m_context;
        const auto mirrorPath = m_mirrorPath;
        m_dropDown->CustomiseMenu(
            true,
            [sectionContext, mirrorPath]() -> std::unique_ptr<juce::PopupMenu::CustomComponent>
            { return std::make_unique<MirrorRoutingPostToggleMenuItem>(sectionContext, mirrorPath); },
            endSeparator);
    }
    else
    {
        m_dropDown->CustomiseMenu(
            true,
            [separatorHeight]() -> std::unique_ptr<juce::PopupMenu::CustomComponent>
            { return std::make_unique<AIMDropDownLookAndFeel::CustomSeparator>(false, separatorHeight); },
            endSeparator);
    }
    juce::ignoreUnused(look);

    const auto post = m_mirrorPath.Extend("MirrorSourcePostFader");
    m_postValidId =
        comms.RegisterForNotifications(this, post.Extend(VantorOrvo::LeafNames::InputValid).GetPath());
    m_postFaderId = comms.RegisterForNotifications(this, post.Extend("BoolLedState").GetPath());
    m_routeNameId =
        comms.RegisterForNotifications(this, m_mirrorPath.Extend("SelectedMirrorRouteName").GetPath());
}

AIMMirrorRoutingSection::~AIMMirrorRoutingSection()
{
    // Comes first, so that no message arrives while the drop-down is being taken apart.
    m_context.commsManager.UnregisterForNotifications(this);
    m_look.m_comboLabelTextProvider = nullptr;
    // JUCE wants a look released by its components before it is destroyed.
    m_dropDown->setLookAndFeel(nullptr);
    m_dropDown.reset();
}

// Matches the message to the id stored at registration. A body that fails to parse leaves the
// earlier state as it was.
void AIMMirrorRoutingSection::ProcessPayload(const TargetedPayload& payload)
{
    const auto id = payload.m_targetId;
    if (id == m_stereoId && m_stereoId != 0)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            m_look.m_largeItems = m_alwaysStereo || message.m_value();
    }
    else if (id == m_routeNameId)
    {
        Vantor::ZelProperties::ZelProperty_String message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // The name "-" stands for no route; any other text counts as a selected one.
        m_routeSelected = juce::String::fromUTF8(message.m_value().c_str()) != "-";
        UpdatePrePostIndicator();
    }
    else if (id == m_postValidId)
    {
        Vantor::ZelProperties::ZelProperty_InputValidity message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // Only the value 2 counts as valid; any other hides the dot.
        m_postValid = message.m_value() == 2;
        UpdatePrePostIndicator();
    }
    else if (id == m_postFaderId)
    {
        Vantor::ZelProperties::ZelProperty_Boolean message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_postFader = message.m_value();
        UpdatePrePostIndicator();
    }
    else if (id == m_selectedIndexId)
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        // A negative index means no selection. The exchange stores the new state and returns the
        // old one, so the layout is redone only on a change: going from 3 to -1 calls resized(), a
        // second -1 does not.
        const auto none = message.m_value() < 0;
        if (std::exchange(m_look.m_dimmed, none) != none)
            m_dropDown->resized();
    }
}

void AIMMirrorRoutingSection::UpdatePrePostIndicator()
{
    // Both validity and a route are needed for a dot. With the route "-" it is transparent
    // whatever the fader flag says; with a route and the flag false it takes the pre-fader colour.
    m_look.m_indicatorColour = m_postValid && m_routeSelected ? (m_postFader ? kcMirrorRoutePostFaderColour
                                                                             : kcMirrorRoutePreFaderColour)
                                                              : juce::Colours::transparentBlack;
    m_dropDown->repaint();
}

void AIMMirrorRoutingSection::resized()
{
    m_dropDown->setBounds(getLocalBounds());
}

//==============================================================================
MirrorRoutingPostToggleMenuItem::MirrorRoutingPostToggleMenuItem(const AIMSectionContext& context,
                                                                 const VantorOrvoVmPath& mirrorPath)
    : juce::PopupMenu::CustomComponent(false), m_font(context.Font(VantorOrvo::FontNames::LatoSemibold, 9.0f))
{
    // The base class is passed false for automatic triggering, so a click on the row neither picks
    // an item nor closes the menu.
    const auto path = mirrorPath.Extend("MirrorSourcePostFader");
    m_pre = std::make_unique<PillHalf>(
        context.commsManager, AIMImage(BinaryData::AIMMirrorPre_png, BinaryData::AIMMirrorPre_pngSize), path,
        true);
    m_post = std::make_unique<PillHalf>(
        context.commsManager, AIMImage(BinaryData::AIMMirrorPost_png, BinaryData::AIMMirrorPost_pngSize),
        path, false);
    addAndMakeVisible(*m_pre);
    addAndMakeVisible(*m_post);
    m_pre->RegisterForNotifications();
    m_post->RegisterForNotifications();
}

MirrorRoutingPostToggleMenuItem::~MirrorRoutingPostToggleMenuItem()
{
    // Undoes the constructor's registration while both halves still exist.
    m_pre->DeregisterForNotifications();
    m_post->DeregisterForNotifications();
}

// Sets the height only; the width stays as the caller passed it.
void MirrorRoutingPostToggleMenuItem::getIdealSize(int&, int& idealHeight)
{
    idealHeight = 24;
}

void MirrorRoutingPostToggleMenuItem::resized()
{
    // Frames are shown at half their pixel size, in line with the 0.5 scale given to the buttons.
    // POST takes PRE's size, so the halves match.
    const auto w = m_pre->GetFrameWidth() / 2, h = m_pre->GetFrameHeight() / 2;
    m_pre->setBounds(8, 3, w, h);
    // Mirrors PRE's 8 pixel margin: in a row 160 wide with halves of 40, POST starts at 112.
    m_post->setBounds(getWidth() - w - 8, 3, w, h);
}

// Children paint after this, so the pill halves lie on top of the background and caption.
void MirrorRoutingPostToggleMenuItem::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xff4d4d4d));
    // Leaves one pixel free at the left, top and right and two at the bottom; the clamps keep a
    // tiny row from giving a negative size.
    g.fillRect(1, 1, juce::jmax(0, getWidth() - 2), juce::jmax(0, getHeight() - 3));
    const auto height = (float)juce::jmax(2, getHeight());
    // Centred in the height less 2: in a row 24 high the pill runs from 5 to 17.
    const juce::Rectangle<float> pill(((float)getWidth() - 65.0f) / 2.0f, (height - 2.0f - 12.0f) / 2.0f,
                                      65.0f, 12.0f);
    g.setColour(juce::Colour(0xb3222426));
    // A radius of half the pill's height makes its ends fully round.
    g.fillRoundedRectangle(pill, 6.0f);
    g.setColour(juce::Colour(0x80a6a6a6));
    g.setFont(m_font);
    g.drawText("FADER", pill, juce::Justification::centred, false);
}
