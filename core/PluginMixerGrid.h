#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{

/** The plug-in mixer's strip grid as the host's project gives it: selecting a strip names it
    as the selected slot (0-based) and, while the surface scrolls automatically, brings its bank
    of strips into view; the surfaces show eight strips per fader surface; clearing the host's
    solo takes every strip's solo away. A project loads over time: the first look at the slot
    count finds one bank of strips, and a bank more arrives every `loadStepMs` of studio time
    until the data's count is there. The "Collapse" setting of the options panel is lit while the
    plug-ins are collapsed, however they came to be (the setting, a surface key, a profile).

    Configured from the studio data:
        { "kind": "pluginMixerGrid", "mixer": "DataRoot.PluginMixer",
          "talons": "DataRoot.HomePage.NumTalonDevices",
          "autoScroll": "DataRoot.TalonPage.PluginMixerGlobalSettings.AutoScrollPluginMixer.BoolLedState",
          "bankSize": 8, "loadStepMs": 400 }
*/
class PluginMixerGrid : public StudioBehaviour
{
public:
    explicit PluginMixerGrid(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;
    void OnSubscribed(StudioModel& studio, const juce::String& path, juce::StringArray& changes) override;

    /** The project is there from the start: every slot at once, nothing loads later. */
    void StartLoaded() noexcept { m_loadingStarted = true; }

private:
    int SlotCount(const StudioModel& studio) const;
    int VisibleCount(const StudioModel& studio) const;
    void ShowSelected(StudioModel& studio, int index, juce::StringArray& changes) const;

    juce::String m_mixer, m_slotPrefix, m_talons, m_autoScroll;
    void ShowCollapsed(StudioModel& studio, juce::StringArray& changes) const;

    juce::String m_countPath, m_selectedIndexPath, m_startIndexPath, m_visibleCountPath, m_soloClear;
    juce::String m_collapsedPath, m_collapseLightPath;
    int m_bankSize = 8;
    int m_loadStepMs = 400;
    int m_fullCount = 0;
    bool m_loadingStarted = false;
};

} // namespace VantorOrvoCore
