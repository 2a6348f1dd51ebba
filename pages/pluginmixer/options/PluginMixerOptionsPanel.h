#pragma once

#include "CommsTextButton.h"
#include "LedColourIndicator.h"
#include "PageContext.h"
#include "PageOptionsPanel.h"
#include "PageOptionsSection.h"
#include "PluginMixerAutomationButtons.h"
#include "TooltipManager.h"
#include "ZelPropertyAttachment.h"
#include "ZoomComboButton.h"

#include <array>
#include <memory>

class PluginMixerZoomManager;

/** The options side panel of the plug-in mixer page. Seven sections: HOSTS (which
    of up to three controlled DAWs the mixer follows, and the restart of the DAW
    scripting connection with a light showing its state), CHAN STRIPS, TRACK SEL
    SYNC, SHOW / HIDE, MOUSE WHEEL, ZOOM (the default and overview zoom with their
    percentages) and AUTOMATION (the six automation modes). The controls talk to the
    core through their bindings; the panel decides which controls and sections are
    shown, the restart button's text and its light's colour, and the layout. */
class PluginMixerOptionsPanel : public PageOptionsPanel, public juce::ComponentListener
{
public:
    enum SectionIndex
    {
        Hosts = 0,
        ChanStrips,
        TrackSelSync,
        ShowHide,
        MouseWheel,
        Zoom,
        Automation,
        NumSections
    };

    static constexpr int kNumHosts = 3;

    /** `path` is the page path ("DataRoot.PluginMixer"); the zoom controls share
        `zoom` with the page content. */
    PluginMixerOptionsPanel(const VantorOrvoVmPath& path, const juce::String& title,
                            const VantorOrvo::PageContext& context,
                            std::shared_ptr<PluginMixerZoomManager> zoom);
    ~PluginMixerOptionsPanel() override;

    void resized() override;
    /** Attaches the mouse-wheel help to "Scroll Mixer", once, when the panel has a parent. */
    void AddHelp() override;
    /** Follows the light's colour with the restart text and the availability flags
        with the buttons that need a DAW extension; section heights go to the base. */
    void valueChanged(juce::Value& value) override;
    void OnSectionRequiredHeightChange() override;
    void componentVisibilityChanged(juce::Component& component) override;

    /** Rebuilds the column from the visible sections, each followed by a spacer. */
    void UpdateFlexItems();
    /** Both true while any DAW extension is available: they govern "Track Colours"
        and the TRACK SEL SYNC buttons. */
    bool GetColoursOptionVisibility() const;
    bool GetTrkSelOptionsVisibility() const;

    /** The restart button's text for an LED colour value. */
    static juce::String RestartButtonTextFor(int ledColour);
    /** The light's colour for an LED colour value and the colour it maps to. */
    static juce::Colour LightColourFor(Vantor::ZelProperties::LedColourType ledColour, juce::Colour mapped);

    PageOptionsSection& GetSection(SectionIndex index) const noexcept { return *m_sections[(size_t)index]; }
    VantorOrvo::CommsTextButton& GetHostButton(int index) const noexcept
    {
        return *m_hostButtons[(size_t)index];
    }
    VantorOrvo::CommsTextButton* GetRestartButton() const noexcept { return m_restartButton.get(); }
    VantorOrvo::LedColourIndicator* GetStatusLight() const noexcept { return m_statusLight.get(); }
    VantorOrvo::CommsTextButton* GetAutoSelectButton() const noexcept { return m_autoSelectButton.get(); }
    VantorOrvo::CommsTextButton* GetAutoScrollButton() const noexcept { return m_autoScrollButton.get(); }
    VantorOrvo::CommsTextButton* GetBusCompsButton() const noexcept { return m_busCompsButton.get(); }
    VantorOrvo::CommsTextButton* GetMeterPluginsButton() const noexcept { return m_meterPluginsButton.get(); }
    VantorOrvo::CommsTextButton* GetTransportBarButton() const noexcept { return m_transportBarButton.get(); }
    VantorOrvo::CommsTextButton* GetTrackColoursButton() const noexcept { return m_trackColoursButton.get(); }
    ZoomComboButton* GetDefaultZoom() const noexcept { return m_defaultZoom.get(); }
    ZoomComboButton* GetOverviewZoom() const noexcept { return m_overviewZoom.get(); }
    VantorOrvo::CommsTextButton* GetCollapseButton() const noexcept { return m_collapseButton.get(); }
    VantorOrvo::CommsTextButton* GetScrollMixerButton() const noexcept { return m_scrollMixerButton.get(); }
    VantorOrvo::CommsTextButton* GetScrollControlsButton() const noexcept
    {
        return m_scrollControlsButton.get();
    }
    PluginMixerAutomationButtons* GetAutomationButtons() const noexcept { return m_automationButtons.get(); }
    Vantor::TooltipManager& GetTooltipManager() noexcept { return m_tooltipManager; }

private:
    using Flag = VantorOrvo::ZelBoolPropertyAttachment;

    bool AnyExtensionAvailable() const;
    void UpdateExtensionButtons();

    Vantor::TooltipManager m_tooltipManager;
    std::shared_ptr<PluginMixerZoomManager> m_zoom;
    Flag m_vst3ExtensionsAvailable;
    Flag m_scriptingLanguageAvailable;
    Flag m_oscBridgeAvailable;
    std::array<std::unique_ptr<PageOptionsSection>, NumSections> m_sections;
    std::array<std::unique_ptr<VantorOrvo::CommsTextButton>, kNumHosts> m_hostButtons;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_restartButton;
    std::unique_ptr<VantorOrvo::LedColourIndicator> m_statusLight;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_autoSelectButton;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_autoScrollButton;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_busCompsButton;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_meterPluginsButton;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_transportBarButton;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_trackColoursButton;
    std::unique_ptr<ZoomComboButton> m_defaultZoom;
    std::unique_ptr<ZoomComboButton> m_overviewZoom;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_collapseButton;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_scrollMixerButton;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_scrollControlsButton;
    std::unique_ptr<PluginMixerAutomationButtons> m_automationButtons;
    juce::Value m_lightColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginMixerOptionsPanel)
};
