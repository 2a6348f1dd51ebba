/*
 * Copies a mixer strip's selected state to the track-selected leaf of the same slot after a delay.
 * OnLeavesChanged only picks out the relevant paths and queues a timed action for each; the copy
 * itself happens when the studio's TimedActions run it.
 */
#include "TrackSelection.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{
namespace
{
const juce::String kStripSelected{".IsSelected.BoolLedState"};
const juce::String kTrackSelected{".IsTrackSelected.BoolLedState"};
} // namespace

TrackSelection::TrackSelection(const juce::var& spec)
    : m_slotPrefix(spec.getProperty("mixer", "").toString() + ".ChannelStripSlot."),
      m_delayMs((juce::int64)(int)spec.getProperty("delayMs", 30))
{
}

juce::Result TrackSelection::Initialise(StudioModel&)
{
    // This is what the prefix comes to when the mixer is missing or empty.
    if (m_slotPrefix == ".ChannelStripSlot.")
        return juce::Result::fail("trackSelection needs a mixer");
    return juce::Result::ok();
}

void TrackSelection::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                     juce::StringArray&)
{
    for (const auto& path : changedPaths)
    {
        if (!path.startsWith(m_slotPrefix) || !path.endsWith(kStripSelected))
            continue;
        // The slot is the path without its ending: "M.ChannelStripSlot.3.IsSelected.BoolLedState"
        // gives "M.ChannelStripSlot.3".
        const auto slot = path.dropLastCharacters(kStripSelected.length());
        if (studio.FindLeaf(slot + kTrackSelected) == nullptr)
            continue;
        // The track takes the strip's selection as it stands when the DAW answers.
        studio.GetTimedActions().After(m_delayMs,
                                       [&studio, path, slot](juce::StringArray& changes)
                                       {
                                           // Looked up again on running, so two quick changes both
                                           // write the latest value. The path and slot are
                                           // captured by copy because the list they came from need
                                           // not outlive this call.
                                           if (const auto* selected = studio.FindLeaf(path))
                                               studio.UpdateValue(slot + kTrackSelected, selected->value,
                                                                  changes);
                                       });
    }
}

} // namespace VantorOrvoCore
