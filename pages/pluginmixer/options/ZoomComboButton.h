#pragma once

#include "CommsTextButton.h"
#include "ContentContainer.h"
#include "VantorOrvoVmPath.h"

#include <memory>

class CommsManager;
class PluginMixerZoomManager;

/** One zoom control of the plug-in mixer's options panel: a "Default" or
    "Overview" button bound to the page's zoom switch and, at its right end, a
    list of percentages shown while that zoom is in force. The list's selection
    is the zoom manager's percentage, so picking an item zooms the page and is
    saved, and a percentage set elsewhere selects its item. */
class ZoomComboButton : public VantorOrvo::ContentContainer, public juce::Value::Listener
{
public:
    /** `zoomSwitchPath` is the page path extended by "ZoomPluginMixerPage"; the
        overview control's button is lit while the switch is off. */
    ZoomComboButton(const VantorOrvoVmPath& zoomSwitchPath, bool overview,
                    std::shared_ptr<PluginMixerZoomManager> zoom, CommsManager& commsManager);
    ~ZoomComboButton() override;

    /** Shows the list exactly while the button is lit, joining the lit button to it. */
    void UpdateComboVisibility();
    void resized() override;
    void valueChanged(juce::Value& value) override;

    VantorOrvo::CommsTextButton& GetModeButton() noexcept { return *m_modeButton; }
    juce::ComboBox& GetPercentageList() noexcept { return m_percentageList; }

private:
    std::shared_ptr<PluginMixerZoomManager> m_zoom;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_modeButton;
    juce::ComboBox m_percentageList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoomComboButton)
};
