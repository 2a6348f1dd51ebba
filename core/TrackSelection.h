#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{

/** The DAW's track selection following the plug-in mixer's strip selection a moment later, as a
    DAW answers the mixer selecting a strip by selecting the strip's track.

    Configured from the studio data:
        { "kind": "trackSelection", "mixer": "DataRoot.PluginMixer", "delayMs": 30 }
*/
class TrackSelection : public StudioBehaviour
{
public:
    explicit TrackSelection(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

private:
    juce::String m_slotPrefix;
    juce::int64 m_delayMs = 30;
};

} // namespace VantorOrvoCore
