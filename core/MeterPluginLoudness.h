#pragma once

#include "StudioBehaviour.h"

#include <atomic>

namespace VantorOrvoCore
{
/** The loudness measurement of the selected professional meter plug-in as the meter programme
    sees it: scrolls of the history window (a delta in ms, which also stops the window following
    now) and restarts of the measurement. The programme reads the operation and play state from
    the leaves themselves.

    Configured from the studio data:
    { "kind": "meterPluginLoudness", "node": "<selected plug-in>", "instances": "<instance prefix>" } */
class MeterPluginLoudness : public StudioBehaviour
{
public:
    explicit MeterPluginLoudness(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

    /** The scroll received since the last call, in ms; the meter programme takes it each tick. */
    juce::int64 TakeScroll() noexcept { return m_pendingScroll.exchange(0); }

    /** Counts the measurement restarts; the meter programme restarts whenever it moves. */
    int GetResetCount() const noexcept { return m_resets.load(); }

    const juce::String& GetNode() const noexcept { return m_node; }

private:
    juce::String m_node;
    juce::String m_instances; // the instances' nodes, each this prefix, "." and its number
    std::atomic<juce::int64> m_pendingScroll{0};
    std::atomic<int> m_resets{0};
};
} // namespace VantorOrvoCore
