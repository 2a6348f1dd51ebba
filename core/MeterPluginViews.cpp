/*
 * Keeps the values that depend on a meter plug-in's type, selected view and dual format in step,
 * for the selected node and for each of its numbered instances. Initialise checks the leaves and
 * derives everything once; after that OnLeavesChanged runs Derive again for a node when one of
 * those three inputs changes. Derive reads and writes only through the studio model, so the model
 * holds the results and this class keeps just the node names and a count of resets.
 */
#include "MeterPluginViews.h"

#include <algorithm>

#include "StudioModel.h"

namespace VantorOrvoCore
{
namespace
{
constexpr int kMultiFormatKind = 139;
constexpr int kLoudnessView = 3;
constexpr int kCustomPairFormat = 2;
constexpr int kValid = 2;
constexpr int kInvalid = 1;

// Leaves that must exist below the selected node; the inputs Derive reads and the outputs it
// writes.
const char* const kLeaves[] = {"PluginType.EnumValue",
                               "SelectedView.EnumValue",
                               "SelectedView.ValidEnumValues",
                               "SelectedView.ValidEnumEntryNames",
                               "SelectedView.ValidEnumEntryShortNames",
                               "GlobalResetPeakHoldsAndOverloads.OutputValid",
                               "ResetLoudnessMeasurements.OutputValid",
                               "LoudnessMomentaryOrHistogram.OutputValid",
                               "LoudnessNumReadouts.OutputValid",
                               "LoudnessPlay.OutputValid",
                               "AnalogueMetersDualFormat.EnumValue",
                               "AnalogueCustomMeterLeft.OutputValid",
                               "AnalogueCustomMeterRight.OutputValid"};
} // namespace

MeterPluginViews::MeterPluginViews(const juce::var& spec) : m_node(spec.getProperty("node", "").toString())
{
    // Every instance keeps its own offered views and top bar, so that selecting one mirrors
    // values that are already right instead of changing them twice.
    m_derivedNodes.add(m_node);
    // Instances are numbered from 1, so a base of "A" with two instances adds "A.1" and "A.2".
    // Without a base only the selected node is derived.
    const auto instances = spec.getProperty("instances", "").toString();
    if (instances.isNotEmpty())
        for (int n = 1; n <= static_cast<int>(spec.getProperty("numInstances", 0)); ++n)
            m_derivedNodes.add(instances + "." + juce::String(n));
}

// A leaf that is absent and one that has no value yet both give the fallback, so Derive can run
// before the inputs are filled in.
int MeterPluginViews::ReadInt(const StudioModel& studio, const juce::String& node, const juce::String& leaf,
                              int fallback) const
{
    const auto* found = studio.FindLeaf(node + "." + leaf);
    return found != nullptr && !found->value.isVoid() ? static_cast<int>(found->value) : fallback;
}

// Fails on the first missing leaf before anything is derived. Only the selected node is checked,
// not the instances, and the list of initial changes is discarded.
juce::Result MeterPluginViews::Initialise(StudioModel& studio)
{
    for (const auto* leaf : kLeaves)
        if (studio.FindLeaf(m_node + "." + leaf) == nullptr)
            return juce::Result::fail("meterPluginViews: no leaf " + m_node + "." + leaf);
    juce::StringArray changes;
    for (const auto& node : m_derivedNodes)
        Derive(studio, node, changes);
    return juce::Result::ok();
}

bool MeterPluginViews::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                     CommandOutcome& outcome)
{
    juce::ignoreUnused(studio);
    // The selected node passes its commands on to the selected instance.
    const auto isReset = [&commandPath](const juce::String& node)
    { return commandPath == node + ".GlobalResetPeakHoldsAndOverloads.SendPressRelease"; };
    // The path must match exactly. A reset on the selected node or on any instance moves the same
    // counter, and no leaf is written here; an unknown command leaves the outcome untouched.
    if (std::none_of(m_derivedNodes.begin(), m_derivedNodes.end(), isReset))
        return false;
    ++m_resets;
    outcome.recognised = true;
    return true;
}

void MeterPluginViews::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                       juce::StringArray& furtherChanges)
{
    // The prefix test only filters: "A.1" is also a prefix of "A.10", and the full comparison
    // rejects that. The break derives a node once even if several of its inputs changed together.
    for (const auto& node : m_derivedNodes)
        for (const auto& path : changedPaths)
            if (path.startsWith(node) &&
                (path == node + ".PluginType.EnumValue" || path == node + ".SelectedView.EnumValue" ||
                 path == node + ".AnalogueMetersDualFormat.EnumValue"))
            {
                Derive(studio, node, furtherChanges);
                break;
            }
}

void MeterPluginViews::Derive(StudioModel& studio, const juce::String& node, juce::StringArray& changes) const
{
    const auto professional = ReadInt(studio, node, "PluginType.EnumValue", 0) == kMultiFormatKind;
    juce::Array<juce::var> views{0, 1, 2};
    // Names and values pair up by position, so an added view must go into both arrays at the same
    // place.
    juce::Array<juce::var> names{"Overview", "VU/PPM", "RTA"};
    if (professional)
    {
        views.add(kLoudnessView);
        names.add("Loudness");
    }
    studio.UpdateValue(node + ".SelectedView.ValidEnumValues", views, changes);
    studio.UpdateValue(node + ".SelectedView.ValidEnumEntryNames", names, changes);
    studio.UpdateValue(node + ".SelectedView.ValidEnumEntryShortNames", names, changes);

    // A view the kind does not offer falls back to the overview.
    auto view = ReadInt(studio, node, "SelectedView.EnumValue", 0);
    // If the type moves away from the professional kind while view 3 is selected, 3 is no longer
    // offered and view 0 is written back. This changes an input of Derive itself, but a second
    // pass would find 0 valid and stop there.
    if (!views.contains(view))
    {
        view = 0;
        studio.UpdateValue(node + ".SelectedView.EnumValue", view, changes);
    }

    // Uses the corrected view, not the stored one read at first. Exactly one of the two reset
    // cells is valid at a time: the general one outside the loudness view, the loudness one inside
    // it.
    const auto loudness = professional && view == kLoudnessView;
    // In the loudness view the reset cell belongs to the loudness reset.
    studio.UpdateValue(node + ".GlobalResetPeakHoldsAndOverloads.OutputValid", loudness ? kInvalid : kValid,
                       changes);
    for (const auto* leaf :
         {"ResetLoudnessMeasurements", "LoudnessMomentaryOrHistogram", "LoudnessNumReadouts", "LoudnessPlay"})
        studio.UpdateValue(node + "." + leaf + ".OutputValid", loudness ? kValid : kInvalid, changes);

    // The custom left and right meters depend on the dual format alone, whatever the type or view.
    const auto custom = ReadInt(studio, node, "AnalogueMetersDualFormat.EnumValue", 0) == kCustomPairFormat;
    for (const auto* leaf : {"AnalogueCustomMeterLeft", "AnalogueCustomMeterRight"})
        studio.UpdateValue(node + "." + leaf + ".OutputValid", custom ? kValid : kInvalid, changes);
}
} // namespace VantorOrvoCore
