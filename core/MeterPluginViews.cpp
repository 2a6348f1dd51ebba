#include "MeterPluginViews.h"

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

MeterPluginViews::MeterPluginViews(const juce::var& spec) : m_node(spec.getProperty("node", "").toString()) {}

int MeterPluginViews::ReadInt(const StudioModel& studio, const juce::String& leaf, int fallback) const
{
    const auto* found = studio.FindLeaf(m_node + "." + leaf);
    return found != nullptr && !found->value.isVoid() ? static_cast<int>(found->value) : fallback;
}

juce::Result MeterPluginViews::Initialise(StudioModel& studio)
{
    for (const auto* leaf : kLeaves)
        if (studio.FindLeaf(m_node + "." + leaf) == nullptr)
            return juce::Result::fail("meterPluginViews: no leaf " + m_node + "." + leaf);
    juce::StringArray changes;
    Derive(studio, changes);
    return juce::Result::ok();
}

bool MeterPluginViews::InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                                     CommandOutcome& outcome)
{
    juce::ignoreUnused(studio);
    if (commandPath != m_node + ".GlobalResetPeakHoldsAndOverloads.SendPressRelease")
        return false;
    ++m_resets;
    outcome.recognised = true;
    return true;
}

void MeterPluginViews::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                       juce::StringArray& furtherChanges)
{
    for (const auto& path : changedPaths)
        if (path == m_node + ".PluginType.EnumValue" || path == m_node + ".SelectedView.EnumValue" ||
            path == m_node + ".AnalogueMetersDualFormat.EnumValue")
        {
            Derive(studio, furtherChanges);
            return;
        }
}

void MeterPluginViews::Derive(StudioModel& studio, juce::StringArray& changes) const
{
    const auto professional = ReadInt(studio, "PluginType.EnumValue", 0) == kMultiFormatKind;
    juce::Array<juce::var> views{0, 1, 2};
    juce::Array<juce::var> names{"Overview", "VU/PPM", "RTA"};
    if (professional)
    {
        views.add(kLoudnessView);
        names.add("Loudness");
    }
    studio.UpdateValue(m_node + ".SelectedView.ValidEnumValues", views, changes);
    studio.UpdateValue(m_node + ".SelectedView.ValidEnumEntryNames", names, changes);
    studio.UpdateValue(m_node + ".SelectedView.ValidEnumEntryShortNames", names, changes);

    // A view the kind does not offer falls back to the overview.
    auto view = ReadInt(studio, "SelectedView.EnumValue", 0);
    if (!views.contains(view))
    {
        view = 0;
        studio.UpdateValue(m_node + ".SelectedView.EnumValue", view, changes);
    }

    const auto loudness = professional && view == kLoudnessView;
    // In the loudness view the reset cell belongs to the loudness reset.
    studio.UpdateValue(m_node + ".GlobalResetPeakHoldsAndOverloads.OutputValid", loudness ? kInvalid : kValid,
                       changes);
    for (const auto* leaf :
         {"ResetLoudnessMeasurements", "LoudnessMomentaryOrHistogram", "LoudnessNumReadouts", "LoudnessPlay"})
        studio.UpdateValue(m_node + "." + leaf + ".OutputValid", loudness ? kValid : kInvalid, changes);

    const auto custom = ReadInt(studio, "AnalogueMetersDualFormat.EnumValue", 0) == kCustomPairFormat;
    for (const auto* leaf : {"AnalogueCustomMeterLeft", "AnalogueCustomMeterRight"})
        studio.UpdateValue(m_node + "." + leaf + ".OutputValid", custom ? kValid : kInvalid, changes);
}
} // namespace VantorOrvoCore
