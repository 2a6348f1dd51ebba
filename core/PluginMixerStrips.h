#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{

/** What a channel-strip plug-in does to its own controls when a switch changes: the gate's
    expander switch turns its hold and hysteresis fields into ratio and knee, the Heritage G "E"
    switch makes the /3 and x3 switches available, and a generic strip's dynamics-in switch makes
    its gain-reduction meters' configurations valid. A plug-in chosen in a strip's collapsed
    plug-in list becomes the one the strip shows a moment later, as the DAW opens it.

    Configured from the studio data:
        { "kind": "pluginMixerStrips", "mixer": "DataRoot.PluginMixer", "listDelayMs": 50 }
*/
class PluginMixerStrips : public StudioBehaviour
{
public:
    explicit PluginMixerStrips(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

private:
    /** Brings the slot's dependent leaves in line with its switches. */
    void Apply(StudioModel& studio, const juce::String& slotPath, juce::StringArray& changes) const;
    /** Shows the plug-in chosen in the slot's collapsed list after the delay. */
    void ShowChosenPlugin(StudioModel& studio, const juce::String& slotPath) const;

    juce::String m_slotPrefix;
    juce::int64 m_listDelayMs = 50;
};

} // namespace VantorOrvoCore
