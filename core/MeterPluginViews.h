#pragma once

#include "StudioBehaviour.h"

#include <atomic>

namespace VantorOrvoCore
{
/** The views of the selected meter plug-in and the controls around them: the views a kind
    offers (overview, VU/PPM and RTA for the meter plug-in, loudness as well for the
    professional one), which top-bar controls the selected view shows, the custom VU/PPM
    sources that only the custom pair format offers, and the reset of held peaks and
    overloads, which the meter programme picks up.

    Configured from the studio data: { "kind": "meterPluginViews", "node": "<selected plug-in>" } */
class MeterPluginViews : public StudioBehaviour
{
public:
    explicit MeterPluginViews(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

    /** Counts the resets of held peaks and overloads; the meter programme clears its holds
        whenever the count moves. */
    int GetResetCount() const noexcept { return m_resets.load(); }

    const juce::String& GetNode() const noexcept { return m_node; }

private:
    void Derive(StudioModel& studio, const juce::String& node, juce::StringArray& changes) const;
    int ReadInt(const StudioModel& studio, const juce::String& node, const juce::String& leaf,
                int fallback) const;

    juce::String m_node;
    juce::StringArray m_derivedNodes;
    std::atomic<int> m_resets{0};
};
} // namespace VantorOrvoCore
