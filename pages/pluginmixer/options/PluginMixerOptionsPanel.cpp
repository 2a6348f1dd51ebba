/*
 * Fills the plug-in mixer's options column with seven titled sections and keeps its layout in step
 * with what is visible. The constructor creates the sections and then fills them one by one.
 * Afterwards changes arrive by three routes: values reach valueChanged, which sets texts and
 * button visibility, while section visibility and required heights come back through their own
 * callbacks. Both of those rebuild the flex items and lay the panel out again. Listeners on the
 * sections are added after their setup, so building them does not trigger that cycle early.
 */
#include "PluginMixerOptionsPanel.h"

#include "PluginMixerZoomManager.h"
#include "VantorOrvoCommsManager.h"
#include "VarnixGUICommon.h"

namespace
{
const juce::String kScriptingManager = "RestartProToolsScriptingLanguageManager";
// A full path from the data root, not one relative to the panel, so the setting does not depend on
// which panel shows it.
const juce::String kWheelOptionPath = "DataRoot.PluginMixer.MixerViewMouseScrollEnabled";
const juce::String kDawSelection = "SelectControlledDawViewModels";

constexpr int kOptionHeight = 18;
constexpr int kRestartHeight = 26;
constexpr int kAutomationHeight = 72;
const juce::FlexItem::Margin kOptionMargin{0.0f, 8.0f, 6.0f, 8.0f};
const juce::FlexItem::Margin kRestartMargin{0.0f, 6.0f, 2.0f, 6.0f};

// Kept free on every side of the status light: in a restart button 26 high this leaves a light 10
// high.
constexpr int kLightInset = 8;
constexpr int kSpacerHeight = 16;

struct SectionSpec
{
    const char* title;
    bool hideWhenEmpty;
};
// Entry i describes m_sections[i], and UpdateFlexItems walks the same array, so this order is also
// the order in the column.
const SectionSpec kSections[PluginMixerOptionsPanel::NumSections] = {
    {"HOSTS", true},        {"CHAN STRIPS", true}, {"TRACK SEL SYNC", true}, {"SHOW / HIDE", true},
    {"MOUSE WHEEL", false}, {"ZOOM", false},       {"AUTOMATION", true},
};
} // namespace

PluginMixerOptionsPanel::PluginMixerOptionsPanel(const VantorOrvoVmPath& path, const juce::String& title,
                                                 const VantorOrvo::PageContext& context,
                                                 std::shared_ptr<PluginMixerZoomManager> zoom)
    : PageOptionsPanel(path, title, context), m_zoom(std::move(zoom)),
      m_vst3ExtensionsAvailable(context.commsManager, path.Extend("Vst3ExtensionsAvailable.BoolValue"), true),
      m_scriptingLanguageAvailable(context.commsManager,
                                   path.Extend("ProToolsScriptingLanguageAvailable.BoolLedState"), false),
      m_oscBridgeAvailable(context.commsManager, path.Extend("LogicProOscBridgeAvailable.BoolLedState"),
                           false)
{
    // Without a manager from the caller the panel makes its own from the context's settings.
    // Either way both zoom buttons share one instance.
    if (m_zoom == nullptr)
        m_zoom = std::make_shared<PluginMixerZoomManager>(context.settings);
    auto& comms = context.commsManager;

    for (size_t i = 0; i < m_sections.size(); ++i)
        m_sections[i] =
            std::make_unique<PageOptionsSection>(kSections[i].title, kSections[i].hideWhenEmpty, GetStyles());

    // HOSTS: the controlled DAWs by the names the core gives them, and the restart.
    auto& hosts = GetSection(Hosts);
    const auto dawSelection = m_path.Extend(kDawSelection);
    for (size_t i = 0; i < m_hostButtons.size(); ++i)
    {
        // The core counts DAWs from 1: the first button uses SelectPerControlledDaw.1 and takes
        // its text from HostNamePerControlledDaw.1.StringDisplay.
        const auto number = juce::String((int)i + 1);
        // Bound to its validities like every other choice here: it is disabled
        // until the core says the DAW can be chosen.
        auto button = std::make_unique<VantorOrvo::CommsTextButton>(
            &comms, dawSelection.Extend("SelectPerControlledDaw." + number),
            dawSelection.Extend("HostNamePerControlledDaw." + number + ".StringDisplay"), true, false, true);
        button->setVisible(true);
        // The button only refers to this look, so the destructor has to detach it again.
        button->setLookAndFeel(&GetLookForStyle(Choice));
        button->SetClickBehaviour(Vantor::Buttons::TurnOnOnly);
        button->setEnabled(false);
        m_hostButtons[i] = std::move(button);
    }
    for (auto& button : m_hostButtons)
        hosts.AddComponentFlexItem(*button, kOptionHeight, kOptionMargin);
    // The buttons were made visible before they were added, so no change of theirs will prompt the
    // section; its handler is called by hand. The other sections that can hide are treated the
    // same way.
    hosts.componentVisibilityChanged(hosts);

    // The first text agrees with the orange the light starts in, for which RestartButtonTextFor
    // also gives "Connecting".
    m_restartButton = CreateOptionButton(kScriptingManager, "Connecting", Solid, false, false, true);
    m_statusLight = std::make_unique<VantorOrvo::LedColourIndicator>(
        m_path.Extend(kScriptingManager), "MainColour", Vantor::ZelProperties::Orange, true, &comms);
    m_statusLight->m_colourTransform = &LightColourFor;
    // The transform is set after construction, so the light's starting colour is worked out once
    // more with it in place.
    m_statusLight->UpdateColour();
    // A click on the light is meant for the restart button beneath it.
    m_statusLight->setInterceptsMouseClicks(false, false);
    m_lightColour.addListener(this);
    // Pointing the Value at a new source calls its listeners at once. The restart button must
    // therefore exist by now, and its text is matched to the light straight away.
    m_lightColour.referTo(m_statusLight->m_ledColour);
    hosts.AddComponentFlexItem(*m_restartButton, kRestartHeight, kRestartMargin);
    hosts.componentVisibilityChanged(hosts);
    RegisterForSectionHeightChanges(hosts);
    hosts.setVisible(true);
    m_content.addAndMakeVisible(hosts);
    // The light gets no flex item of its own; resized() lays it over the restart button from that
    // button's bounds.
    hosts.addChildComponent(*m_statusLight);

    // CHAN STRIPS
    auto& strips = GetSection(ChanStrips);
    m_collapseButton = CreateOptionButton("CollapsePluginsSetting", "Collapse", Toggle, true, false, true);
    m_autoSelectButton =
        CreateOptionButton("AutoSelectChannelStrip", "Auto Select", Toggle, false, false, true);
    m_autoScrollButton =
        CreateOptionButton("IsFollowingSelectedChannelStrip", "Auto Scroll", Toggle, false, false, true);
    for (auto* button : {m_collapseButton.get(), m_autoSelectButton.get(), m_autoScrollButton.get()})
    {
        strips.AddComponentFlexItem(*button, kOptionHeight, kOptionMargin);
        strips.componentVisibilityChanged(strips);
    }
    RegisterForSectionHeightChanges(strips);
    strips.setVisible(true);
    m_content.addAndMakeVisible(strips);

    // TRACK SEL SYNC: shown exactly while one of its buttons is.
    auto& trackSync = GetSection(TrackSelSync);
    m_busCompsButton =
        CreateOptionButton("BusCompSelectionsLinked", "Bus Comps", Toggle, false, false, false);
    m_meterPluginsButton =
        CreateOptionButton("MeterPluginSelectionsLinked", "Meter Plug-ins", Toggle, false, false, false);
    for (auto* button : {m_busCompsButton.get(), m_meterPluginsButton.get()})
    {
        // Visibility is settled before the button joins the section, so the section's own state is
        // worked out from the right values.
        button->setVisible(GetTrkSelOptionsVisibility());
        trackSync.AddComponentFlexItem(*button, kOptionHeight, kOptionMargin);
        trackSync.componentVisibilityChanged(trackSync);
    }
    // Added without being made visible: addAndMakeVisible would override the visibility the
    // section has just worked out from its buttons.
    m_content.addChildComponent(trackSync);
    RegisterForSectionHeightChanges(trackSync);
    // From here on a change in the section's visibility reaches componentVisibilityChanged, which
    // adds it to the column or takes it out.
    trackSync.addComponentListener(this);

    // SHOW / HIDE
    auto& showHide = GetSection(ShowHide);
    m_transportBarButton =
        CreateOptionButton("ShowTransportBar", "Transport Bar", Toggle, false, false, true);
    m_trackColoursButton =
        CreateOptionButton("ShowTrackColours", "Track Colours", Toggle, false, false, false);
    m_trackColoursButton->setVisible(GetColoursOptionVisibility());
    for (auto* button : {m_transportBarButton.get(), m_trackColoursButton.get()})
    {
        showHide.AddComponentFlexItem(*button, kOptionHeight, kOptionMargin);
        showHide.componentVisibilityChanged(showHide);
    }
    showHide.setVisible(true);
    m_content.addAndMakeVisible(showHide);
    RegisterForSectionHeightChanges(showHide);

    // MOUSE WHEEL: the two sides of one switch that the interface mixers share.
    auto& wheel = GetSection(MouseWheel);
    // Both buttons are bound to the same path and differ, apart from their text, only in the fifth
    // argument: false for scrolling the mixer, true for scrolling the controls.
    m_scrollMixerButton =
        CreateOptionButton(VantorOrvoVmPath(kWheelOptionPath), "Scroll Mixer", Choice, true, false, true);
    m_scrollControlsButton =
        CreateOptionButton(VantorOrvoVmPath(kWheelOptionPath), "Scroll Controls", Choice, true, true, true);
    wheel.AddComponentFlexItem(*m_scrollMixerButton, kOptionHeight, kOptionMargin);
    wheel.AddComponentFlexItem(*m_scrollControlsButton, kOptionHeight, kOptionMargin);
    wheel.UpdateRequiredHeight();
    wheel.setVisible(true);
    m_content.addAndMakeVisible(wheel);

    // ZOOM
    auto& zoomSection = GetSection(Zoom);
    const auto zoomSwitch = m_path.Extend("ZoomPluginMixerPage");
    // The two zoom buttons share one switch path and one manager; the flag tells the default zoom
    // (false) from the overview (true).
    m_defaultZoom = std::make_unique<ZoomComboButton>(zoomSwitch, false, m_zoom, comms);
    m_overviewZoom = std::make_unique<ZoomComboButton>(zoomSwitch, true, m_zoom, comms);
    for (auto* control : {m_defaultZoom.get(), m_overviewZoom.get()})
    {
        control->setLookAndFeel(&GetLookForStyle(Choice));
        control->setVisible(true);
        zoomSection.AddComponentFlexItem(*control, kOptionHeight, kOptionMargin);
    }
    zoomSection.UpdateRequiredHeight();
    zoomSection.setVisible(true);
    m_content.addAndMakeVisible(zoomSection);

    // AUTOMATION: shown while the core reports automation active.
    auto& automation = GetSection(Automation);
    // The group reads its active flag in its constructor and sets its own visibility, so the
    // section can take that into account when its handler runs below.
    m_automationButtons = std::make_unique<PluginMixerAutomationButtons>(m_path, comms, GetStyles());
    automation.AddComponentFlexItem(*m_automationButtons, kAutomationHeight, kOptionMargin);
    automation.componentVisibilityChanged(automation);
    m_content.addChildComponent(automation);
    // The section shows itself before it recomputes its height: the height's
    // own notification brings the column up to date.
    RegisterForSectionHeightChanges(automation);
    automation.addComponentListener(this);

    for (auto* flag : {&m_vst3ExtensionsAvailable, &m_scriptingLanguageAvailable, &m_oscBridgeAvailable})
        flag->m_value.addListener(this);

    // Sections shown or hidden during construction are picked up here in one go. Only the items
    // are built; bounds follow when the panel is resized.
    UpdateFlexItems();
}

PluginMixerOptionsPanel::~PluginMixerOptionsPanel()
{
    // The values and sections are members that outlive this destructor's body, so the panel
    // detaches from them first and no callback can reach it half destroyed.
    for (auto* flag : {&m_vst3ExtensionsAvailable, &m_scriptingLanguageAvailable, &m_oscBridgeAvailable})
        flag->m_value.removeListener(this);
    m_lightColour.removeListener(this);
    GetSection(TrackSelSync).removeComponentListener(this);
    GetSection(Automation).removeComponentListener(this);
    // The help popover is anchored to the Scroll Mixer button, so it is deleted while that button
    // still exists.
    m_tooltipManager.DeleteAllPopovers();

    // The host and zoom buttons were given their looks directly in the constructor, so each is
    // detached here before the members are destroyed.
    for (auto& button : m_hostButtons)
        button->setLookAndFeel(nullptr);
    for (auto* control : {m_defaultZoom.get(), m_overviewZoom.get()})
        control->setLookAndFeel(nullptr);
}

// Green and orange have texts of their own; every other colour number offers the restart.
juce::String PluginMixerOptionsPanel::RestartButtonTextFor(int ledColour)
{
    if (ledColour == Vantor::ZelProperties::Green)
        return "PTSL Active";
    if (ledColour == Vantor::ZelProperties::Orange)
        return "Connecting";
    return "Restart PTSL";
}

// Orange gets a fixed screen colour whatever it was mapped to. Other colours are darkened by a
// sixth per channel with the fraction dropped, so 255 becomes 212, and the alpha is kept.
juce::Colour PluginMixerOptionsPanel::LightColourFor(Vantor::ZelProperties::LedColourType ledColour,
                                                     juce::Colour mapped)
{
    if (ledColour == Vantor::ZelProperties::Orange)
        return juce::Colour(0xffd49f00);
    const auto darken = [](juce::uint8 part) { return static_cast<juce::uint8>(part * 0.8333333); };
    return juce::Colour::fromRGBA(darken(mapped.getRed()), darken(mapped.getGreen()),
                                  darken(mapped.getBlue()), mapped.getAlpha());
}

// One available extension of the three is enough; the options disappear only when all three flags
// are false.
bool PluginMixerOptionsPanel::AnyExtensionAvailable() const
{
    return static_cast<bool>(m_vst3ExtensionsAvailable.m_value.getValue()) ||
           static_cast<bool>(m_scriptingLanguageAvailable.m_value.getValue()) ||
           static_cast<bool>(m_oscBridgeAvailable.m_value.getValue());
}

// Gives the same answer as GetTrkSelOptionsVisibility, but is asked only for the Track Colours
// button, while the other decides for the two selection-sync buttons.
bool PluginMixerOptionsPanel::GetColoursOptionVisibility() const
{
    return AnyExtensionAvailable();
}

bool PluginMixerOptionsPanel::GetTrkSelOptionsVisibility() const
{
    return AnyExtensionAvailable();
}

// Changes only the buttons. If that shows or hides the TRACK SEL SYNC section, the panel hears of
// it as the section's listener and rebuilds the column.
void PluginMixerOptionsPanel::UpdateExtensionButtons()
{
    if (m_trackColoursButton != nullptr)
        m_trackColoursButton->setVisible(GetColoursOptionVisibility());
    for (auto* button : {m_busCompsButton.get(), m_meterPluginsButton.get()})
        if (button != nullptr)
            button->setVisible(GetTrkSelOptionsVisibility());
}

void PluginMixerOptionsPanel::valueChanged(juce::Value& value)
{
    // The light's colour is handled first and ends the call, then the three extension flags; a
    // value that is none of these is left to the base class.
    if (value.refersToSameSourceAs(m_lightColour))
    {
        if (m_restartButton == nullptr)
            return;
        const auto text = RestartButtonTextFor(static_cast<int>(value.getValue()));
        // Different colours can share a text, as all but green and orange do, so the button is
        // repainted only when the words change.
        if (m_restartButton->getButtonText() != text)
        {
            m_restartButton->setButtonText(text);
            m_restartButton->repaint();
        }
        return;
    }
    for (auto* flag : {&m_vst3ExtensionsAvailable, &m_scriptingLanguageAvailable, &m_oscBridgeAvailable})
        if (value.refersToSameSourceAs(flag->m_value))
        {
            UpdateExtensionButtons();
            return;
        }
    PageOptionsPanel::valueChanged(value);
}

void PluginMixerOptionsPanel::OnSectionRequiredHeightChange()
{
    // A flex item holds the height it was given when it was made, so a new section height needs
    // new items before the layout runs.
    UpdateFlexItems();
    resized();
}

void PluginMixerOptionsPanel::componentVisibilityChanged(juce::Component&)
{
    UpdateFlexItems();
    resized();
}

void PluginMixerOptionsPanel::UpdateFlexItems()
{
    // Rebuilt from nothing each time, so a hidden section leaves neither an item nor a spacer
    // behind. Three visible sections give six items, as a spacer also follows the last one.
    m_flexBox.items.clear();
    for (auto& section : m_sections)
    {
        if (section == nullptr || !section->isVisible())
            continue;
        // Nothing grows to fill spare room. When the column is too short both kinds of item
        // shrink, the spacers with twice the factor of the sections, so the gaps give way faster.
        m_flexBox.items.add(juce::FlexItem(*section)
                                .withHeight(static_cast<float>(section->GetRequiredHeight()))
                                .withFlex(0.0f, 1.0f)
                                .withMargin({0.0f, 8.0f, 4.0f, 8.0f}));
        m_flexBox.items.add(
            juce::FlexItem().withHeight(static_cast<float>(kSpacerHeight)).withFlex(0.0f, 2.0f));
    }
}

void PluginMixerOptionsPanel::resized()
{
    // The base class lays out the sections first, because the light's position is read from the
    // restart button's resulting bounds.
    PageOptionsPanel::resized();

    if (m_restartButton == nullptr || m_statusLight == nullptr)
        return;
    const auto button = m_restartButton->getBounds();
    // A button that has no size yet gives nothing to align with, so the light keeps its bounds
    // until a later layout.
    if (button.getWidth() <= 0 || button.getHeight() <= 0)
        return;
    const auto inset = 2 * kLightInset;
    // The width comes from the button's shorter side, so on a wide button the light is square: 26
    // high gives 10 by 10. Raising each size to at least 16 before subtracting 16 gives 0 instead
    // of a negative size on a small button.
    m_statusLight->setBounds(button.getX() + kLightInset, button.getY() + kLightInset,
                             juce::jmax(juce::jmin(button.getWidth(), button.getHeight()), inset) - inset,
                             juce::jmax(button.getHeight(), inset) - inset);
}

void PluginMixerOptionsPanel::AddHelp()
{
    // The popover is added to the panel's parent, so nothing happens until there is one. The flag
    // is set only at the end, which lets a call that came too early be repeated and turns later
    // calls into no-ops.
    if (m_helpAdded || getParentComponent() == nullptr || m_scrollMixerButton == nullptr)
        return;
    auto* popover = m_tooltipManager.AddHelpPopover(*getParentComponent(), *m_scrollMixerButton,
                                                    VarnixGUICommon::kMouseScrollSettingHelp, 0,
                                                    Vantor::Popover::Position::Right);
    // This help answers the pointer also outside help mode, and follows the
    // button wherever the panel has scrolled it to.
    popover->m_enablementMode = Vantor::Popover::EnablementMode::AlwaysEnabled;
    popover->m_followAnchor = true;
    popover->m_offset = {8, 0};
    popover->m_isPlaced = false;
    m_helpAdded = true;
}
