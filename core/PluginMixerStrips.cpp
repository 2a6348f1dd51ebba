#include "PluginMixerStrips.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{

namespace
{
constexpr int kGeneric = 120, kHeritageG = 142;
constexpr int kInvalid = 1, kValid = 2;

const juce::String kKindLeaf{".PluginType.EnumValue"};
const juce::String kListSelected{".CollapsedTrackPluginsList.SelectedIndexValue"};
const juce::String kListVisible{".CollapsedTrackPluginsList.VisibleIndexValue"};

bool SwitchOn(const StudioModel& studio, const juce::String& path)
{
    const auto* leaf = studio.FindLeaf(path + ".BoolLedState");
    return leaf != nullptr && static_cast<bool>(leaf->value);
}

void SetIfPresent(StudioModel& studio, const juce::String& path, const juce::var& value,
                  juce::StringArray& changes)
{
    if (const auto* leaf = studio.FindLeaf(path); leaf != nullptr && leaf->value != value)
        studio.UpdateValue(path, value, changes);
}
} // namespace

PluginMixerStrips::PluginMixerStrips(const juce::var& spec)
    : m_slotPrefix(spec.getProperty("mixer", "DataRoot.PluginMixer").toString() + ".ChannelStripSlot."),
      m_listDelayMs((juce::int64)(int)spec.getProperty("listDelayMs", 50))
{
}

juce::Result PluginMixerStrips::Initialise(StudioModel& studio)
{
    juce::StringArray ignored;
    for (const auto& path : studio.GetLeafPathsBelow(m_slotPrefix))
        if (path.endsWith(kKindLeaf))
            Apply(studio, path.dropLastCharacters(kKindLeaf.length()), ignored);
    return juce::Result::ok();
}

void PluginMixerStrips::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                        juce::StringArray& furtherChanges)
{
    juce::StringArray slots;
    for (const auto& path : changedPaths)
    {
        if (!path.startsWith(m_slotPrefix))
            continue;
        const auto rest = path.substring(m_slotPrefix.length());
        const auto slot = m_slotPrefix + rest.upToFirstOccurrenceOf(".", false, false);
        if (path.endsWith(".GateExpander.BoolLedState") || path.endsWith(".EqE.BoolLedState") ||
            path.endsWith(".DynamicsIn.BoolLedState") || path.endsWith(kKindLeaf))
            slots.addIfNotAlreadyThere(slot);
        if (path == slot + kListSelected)
            ShowChosenPlugin(studio, slot);
    }
    for (const auto& slot : slots)
        Apply(studio, slot, furtherChanges);
}

void PluginMixerStrips::ShowChosenPlugin(StudioModel& studio, const juce::String& slot) const
{
    // The strip shows the choice as it stands when the DAW answers; "none chosen" leaves it.
    studio.GetTimedActions().After(m_listDelayMs,
                                   [&studio, slot](juce::StringArray& changes)
                                   {
                                       const auto* chosen = studio.FindLeaf(slot + kListSelected);
                                       if (chosen != nullptr && static_cast<int>(chosen->value) >= 0 &&
                                           studio.FindLeaf(slot + kListVisible) != nullptr)
                                           studio.UpdateValue(slot + kListVisible,
                                                              static_cast<int>(chosen->value), changes);
                                   });
}

void PluginMixerStrips::Apply(StudioModel& studio, const juce::String& slot, juce::StringArray& changes) const
{
    const auto* kindLeaf = studio.FindLeaf(slot + kKindLeaf);
    const auto kind = kindLeaf != nullptr ? static_cast<int>(kindLeaf->value) : 0;

    const auto expander = SwitchOn(studio, slot + ".GateExpander");
    SetIfPresent(studio, slot + ".GateHoldOrExpanderRatio.Value.DisplayStringUnits", expander ? ":1" : "ms",
                 changes);
    SetIfPresent(studio, slot + ".GateHoldOrExpanderRatio.FunctionLegends",
                 juce::Array<juce::var>{expander ? "RATIO" : "HOLD"}, changes);
    SetIfPresent(studio, slot + ".GateHysteresisOrExpanderKnee.FunctionLegends",
                 juce::Array<juce::var>{expander ? "KNEE" : "HYST"}, changes);

    if (kind == kHeritageG)
    {
        const auto available = SwitchOn(studio, slot + ".EqE") ? kValid : kInvalid;
        SetIfPresent(studio, slot + ".LowMidEqDiv3.OutputValid", available, changes);
        SetIfPresent(studio, slot + ".HighMidEqMult3.OutputValid", available, changes);
    }

    const auto metersValid = kind != kGeneric || SwitchOn(studio, slot + ".DynamicsIn") ? kValid : kInvalid;
    SetIfPresent(studio, slot + ".CompGainMeterConfiguration.OutputValid", metersValid, changes);
    SetIfPresent(studio, slot + ".GateGainMeterConfiguration.OutputValid", metersValid, changes);
}

} // namespace VantorOrvoCore
