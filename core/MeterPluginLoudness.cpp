/*
 * Collects two kinds of request for the meter programme: scroll deltas written to one leaf, and
 * presses that restart the measurement. OnLeavesChanged adds deltas to an atomic sum that
 * TakeScroll empties, while InvokeCommand raises an atomic count whose movement signals a restart.
 * Initialise fails when a leaf needed for this is missing.
 */
#include "MeterPluginLoudness.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{
namespace
{
const char* const kScrollLeaf = "ScrollLoudnessHistoryMilliseconds.Int64Value";
const char* const kAutoScrollLeaf = "LoudnessHistoryAutoScroll.BoolLedState";
const char* const kRequiredLeaves[] = {kScrollLeaf, "LoudnessMeasurementOperation.EnumValue",
                                       "LoudnessPlay.BoolLedState"};
} // namespace

MeterPluginLoudness::MeterPluginLoudness(const juce::var& spec)
    : m_node(spec.getProperty("node", "").toString()),
      m_instances(spec.getProperty("instances", "").toString())
{
}

juce::Result MeterPluginLoudness::Initialise(StudioModel& studio)
{
    for (const auto* leaf : kRequiredLeaves)
        if (studio.FindLeaf(m_node + "." + leaf) == nullptr)
            return juce::Result::fail("meterPluginLoudness: no leaf " + m_node + "." + leaf);
    return juce::Result::ok();
}

bool MeterPluginLoudness::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                        CommandOutcome& outcome)
{
    juce::ignoreUnused(studio);
    // The selected node hands its commands on to the selected instance, so the restart arrives
    // on the instance's path.
    const auto onNode = commandPath.startsWith(m_node + ".") ||
                        (m_instances.isNotEmpty() && commandPath.startsWith(m_instances + "."));
    // Both prefixes were matched with their dot, so a node "A.Meter" does not claim commands of
    // "A.Meter2". A refused command leaves the outcome untouched.
    if (!onNode || !commandPath.endsWith(".ResetLoudnessMeasurements.SendPressRelease"))
        return false;
    ++m_resets;
    outcome.recognised = true;
    return true;
}

void MeterPluginLoudness::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                          juce::StringArray& furtherChanges)
{
    // Every send counts, also one equal to the last: each is a further move of the window.
    if (!changedPaths.contains(m_node + "." + kScrollLeaf))
        return;
    const auto* leaf = studio.FindLeaf(m_node + "." + kScrollLeaf);
    if (leaf == nullptr || leaf->value.isVoid())
        return;
    // Added rather than assigned: deltas of 500 and -200 that arrive between two calls of
    // TakeScroll leave 300 to take.
    m_pendingScroll += static_cast<juce::int64>(leaf->value);
    // The auto-scroll leaf is not among the required ones, so scrolling also works in a studio
    // without it.
    if (studio.FindLeaf(m_node + "." + kAutoScrollLeaf) != nullptr)
        studio.UpdateValue(m_node + "." + kAutoScrollLeaf, false, furtherChanges);
}
} // namespace VantorOrvoCore
