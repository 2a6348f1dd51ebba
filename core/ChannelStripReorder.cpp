/*
 * Moves one mixer slot's values to another slot by rotating the range between them. The
 * constructor derives the paths from the mixer's path, Initialise checks that the three number
 * leaves exist, and InvokeCommand then reads them without a null test, so Initialise must have
 * succeeded first.
 */
#include "ChannelStripReorder.h"

#include "StudioModel.h"

#include <map>
#include <vector>

namespace VantorOrvoCore
{

ChannelStripReorder::ChannelStripReorder(const juce::var& spec)
{
    const auto mixer = spec.getProperty("mixer", "DataRoot.PluginMixer").toString();
    const auto drag = mixer + ".DragAndDropChannelStrip";
    m_slotPrefix = mixer + ".ChannelStripSlot.";
    m_countPath = mixer + ".NumChannelStripSlots";
    m_sourcePath = drag + ".SourceSlot";
    m_destinationPath = drag + ".DestinationSlot";
    m_command = drag + ".DragAndDropSlot";
}

juce::Result ChannelStripReorder::Initialise(StudioModel& studio)
{
    for (const auto& path : {m_countPath, m_sourcePath, m_destinationPath})
        if (studio.FindLeaf(path) == nullptr)
            return juce::Result::fail("channelStripReorder: the studio has no leaf " + path);
    return juce::Result::ok();
}

bool ChannelStripReorder::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                        CommandOutcome& outcome)
{
    if (commandPath != m_command)
        return false;

    const auto source = static_cast<int>(studio.FindLeaf(m_sourcePath)->value);
    const auto destination = static_cast<int>(studio.FindLeaf(m_destinationPath)->value);
    const auto count = static_cast<int>(studio.FindLeaf(m_countPath)->value);
    // Slots count from 1, so with a count of 8 both 0 and 9 are refused.
    if (source < 1 || source > count || destination < 1 || destination > count || source == destination)
    {
        outcome.notes.add("Channel strip drag from slot " + juce::String(source) + " to slot " +
                          juce::String(destination) + " ignored: " +
                          (source == destination ? juce::String("the same slot")
                                                 : "outside slots 1 to " + juce::String(count)));
        // The command was this one, so it counts as handled although nothing moved; false is kept
        // for other paths.
        return true;
    }

    const auto low = juce::jmin(source, destination), high = juce::jmax(source, destination);
    const auto slotPath = [this](int slot) { return m_slotPrefix + juce::String(slot) + "."; };

    // Every slot between is read before any is written: the move is one permutation.
    std::vector<std::map<juce::String, juce::var>> before;
    for (int slot = low; slot <= high; ++slot)
    {
        // Values are keyed by the path after the slot prefix, so they can be written back under
        // another slot's prefix. Entry 0 belongs to slot low.
        auto& values = before.emplace_back();
        const auto prefix = slotPath(slot);
        for (const auto& path : studio.GetLeafPathsBelow(prefix))
            values[path.substring(prefix.length())] = studio.FindLeaf(path)->value;
    }

    // Dragging 2 to 5 gives +1: slots 2, 3 and 4 take from 3, 4 and 5, and slot 5 takes from 2.
    // Dragging 5 to 2 gives -1: slot 2 takes from 5, and slots 3 to 5 take from 2 to 4.
    const int towardsSource = source < destination ? 1 : -1;
    for (int slot = low; slot <= high; ++slot)
    {
        const auto from = slot == destination ? source : slot + towardsSource;
        const auto& values = before[static_cast<size_t>(from - low)];
        const auto prefix = slotPath(slot);
        // A leaf the receiving slot lacks is skipped, and a leaf only the receiving slot has keeps
        // its value.
        for (const auto& [leaf, value] : values)
            if (studio.FindLeaf(prefix + leaf) != nullptr)
                studio.UpdateValue(prefix + leaf, value, outcome.changedPaths);
    }
    outcome.notes.add("Channel strip moved from slot " + juce::String(source) + " to slot " +
                      juce::String(destination));
    return true;
}

} // namespace VantorOrvoCore
