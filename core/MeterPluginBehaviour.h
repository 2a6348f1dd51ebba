#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{
/** The selected meter plug-in of the plug-in mixer: its channel format drives
    its meter configurations. The professional meter plug-in (kind 139) has a
    valid channel format; setting it sets the peak bars' format (Auto as 5.1
    ITU) and every configuration's number of enabled values to the format's
    channel count. The stereo meter plug-in (kind 105) keeps two values and an
    invalid channel format. On request the plug-in cycles stereo -> 5.1 ->
    7.1.4 as the studio's time passes. */
class MeterPluginBehaviour : public StudioBehaviour
{
public:
    explicit MeterPluginBehaviour(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

    /** Starts switching the plug-in every `cycleSeconds` of studio time. */
    void StartCycling(StudioModel& studio);

    /** The channel count of a `DededIdaChannelFormat` (Auto counts as 5.1 ITU). */
    static int ChannelCount(int channelFormat);

    const juce::String& GetNode() const noexcept { return m_node; }
    /** The meter data slot the node reports, or the configured one while it reports none. */
    int GetSlot(const StudioModel& studio) const;

    /** What the simulated meters read: the kind, the channel count and the fade time. */
    int GetPluginKind(const StudioModel& studio) const;
    int GetChannelCount(const StudioModel& studio) const;
    int GetFadeTime(const StudioModel& studio) const;

private:
    void Derive(StudioModel& studio, const juce::String& node, juce::StringArray& changes) const;
    int ReadInt(const StudioModel& studio, const juce::String& leaf, int fallback) const;
    static int ReadInt(const StudioModel& studio, const juce::String& node, const juce::String& leaf,
                       int fallback);
    static int ChannelCountOf(const StudioModel& studio, const juce::String& node);

    juce::String m_node;
    // The node and every instance it may mirror: each keeps its derived values current, so
    // that a selection copies only real differences.
    juce::StringArray m_derivedNodes;
    int m_slot = 3;
    double m_cycleSeconds = 15.0;
    int m_cycleStep = 0;
};
} // namespace VantorOrvoCore
