/*
 * Brings the leaves that depend on a channel strip's switches and plug-in kind in line with them,
 * and answers questions about its dynamics by meter group and slot. Initialise does this for the
 * strips whose kind leaf it finds, and OnLeavesChanged repeats it for the slots touched by a
 * change. Chosen plug-ins take a different way, through a timed action that reads the list when it
 * fires. The meter questions go through a lookup table that is built on demand and marked stale
 * when a kind or meter slot leaf changes.
 */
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
const juce::String kMeterSlotLeaf{".MeterDataSlot.IntValue"};
const juce::String kSwitchLeaf{".BoolLedState"}, kSwitchTextLeaf{".DisplayString"};

// The switches of the processing sections, whose text reads as they stand.
const juce::StringArray kSectionSwitches{"PhaseInvert",
                                         "SaturationIn",
                                         "ImpedanceIn",
                                         "DynamicsIn",
                                         "CompFastAttack",
                                         "CompPeak",
                                         "GateExpander",
                                         "GateFastAttack",
                                         "CompEmphasisIn",
                                         "GateSidechainFiltIn",
                                         "DynSectionCompAutoMakeUp",
                                         "FiltersIn",
                                         "EqIn",
                                         "EqE",
                                         "LowEqBell",
                                         "HighEqBell",
                                         "LowMidEqDiv3",
                                         "HighMidEqMult3"};

// Maps a plug-in kind to its meter group. Group 0 means that the kind has no meters, and
// StripMeteredAt leaves such strips out of its table.
int MeterGroupOfKind(int kind)
{
    switch (kind)
    {
    case 89:
        return 1;
    case 104:
        return 4;
    case 113:
        return 6;
    case 120:
        return 7;
    case 142:
        return 10;
    case 151:
        return 11;
    default:
        return 0;
    }
}

// A missing leaf reads as off, so callers need no check of their own for strips that lack a
// switch.
bool SwitchOn(const StudioModel& studio, const juce::String& path)
{
    const auto* leaf = studio.FindLeaf(path + ".BoolLedState");
    return leaf != nullptr && static_cast<bool>(leaf->value);
}

// Strips need not have the same controls, so an absent leaf is skipped. An equal value is not
// written either, which keeps unchanged leaves out of the list of changes.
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
        {
            // Cutting off the kind leaf's ending leaves the slot's node, the form that Apply and
            // ShowSwitchState add their own leaf names to.
            const auto slot = path.dropLastCharacters(kKindLeaf.length());
            Apply(studio, slot, ignored);
            for (const auto& name : kSectionSwitches)
                ShowSwitchState(studio, slot + "." + name, ignored);
        }
    return juce::Result::ok();
}

void PluginMixerStrips::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                        juce::StringArray& furtherChanges)
{
    // Slots are gathered first and applied after the loop, so a slot with several changed switches
    // is worked out once per call, from the values they have by then.
    juce::StringArray slots;
    for (const auto& path : changedPaths)
    {
        if (!path.startsWith(m_slotPrefix))
            continue;
        const auto rest = path.substring(m_slotPrefix.length());
        // The slot node is the prefix with the text up to the next dot, so "3.EqE.BoolLedState"
        // below the prefix belongs to the node ending in "3".
        const auto slot = m_slotPrefix + rest.upToFirstOccurrenceOf(".", false, false);
        if (path.endsWith(".GateExpander.BoolLedState") || path.endsWith(".EqE.BoolLedState") ||
            path.endsWith(".DynamicsIn.BoolLedState") || path.endsWith(kKindLeaf))
            slots.addIfNotAlreadyThere(slot);
        // The table is keyed by the group, which comes from the kind, and by the meter slot, so a
        // change to either can move a strip to another entry.
        if (path.endsWith(kKindLeaf) || path.endsWith(kMeterSlotLeaf))
            m_stripsByMeterStale = true;
        // A switch's text follows the switch, whatever else sets it (a reset, a client).
        for (const auto& leaf : {kSwitchLeaf, kSwitchTextLeaf})
            if (path.endsWith(leaf) &&
                kSectionSwitches.contains(path.substring(slot.length() + 1, path.length() - leaf.length())))
                ShowSwitchState(studio, path.dropLastCharacters(leaf.length()), furtherChanges);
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

void PluginMixerStrips::ShowSwitchState(StudioModel& studio, const juce::String& node,
                                        juce::StringArray& changes) const
{
    SetIfPresent(studio, node + kSwitchTextLeaf, SwitchOn(studio, node) ? "In" : "Out", changes);
}

const PluginMixerStrips::MeteredStrip* PluginMixerStrips::StripMeteredAt(const StudioModel& studio,
                                                                         int meterGroup, int meterSlot) const
{
    // The table is rebuilt by the first question after a change, so a run of changes costs one
    // rebuild and the frequent meter reads in between are plain lookups.
    if (m_stripsByMeterStale)
    {
        m_stripsByMeter.clear();
        // Slots are numbered from 1 without gaps: the first number that lacks a kind or a meter
        // slot leaf ends the search, and strips beyond it are not seen.
        for (int n = 1;; ++n)
        {
            const auto strip = m_slotPrefix + juce::String(n);
            const auto* kind = studio.FindLeaf(strip + kKindLeaf);
            const auto* place = studio.FindLeaf(strip + kMeterSlotLeaf);
            if (kind == nullptr || place == nullptr)
                break;
            if (const auto group = MeterGroupOfKind(kind->value); group != 0)
                m_stripsByMeter.emplace(
                    std::make_pair(group, static_cast<int>(place->value)),
                    MeteredStrip{strip + ".DynamicsIn.BoolLedState", strip + ".GateRange.Value.InputValue"});
        }
        m_stripsByMeterStale = false;
    }
    // The returned pointer leads into the table and holds until the next rebuild, so callers use
    // it at once and do not keep it.
    const auto found = m_stripsByMeter.find({meterGroup, meterSlot});
    return found == m_stripsByMeter.end() ? nullptr : &found->second;
}

std::optional<float> PluginMixerStrips::DynamicsHeldAt(const StudioModel& studio, int meterGroup,
                                                       int meterSlot) const
{
    const auto* strip = StripMeteredAt(studio, meterGroup, meterSlot);
    if (strip == nullptr)
        return std::nullopt;
    // An empty result means that the meter is not held: either no strip is metered there or its
    // dynamics are in. A strip without the switch leaf counts as out and is held at 0.
    if (const auto* in = studio.FindLeaf(strip->dynamicsInPath);
        in != nullptr && static_cast<bool>(in->value))
        return std::nullopt;
    return 0.0f;
}

std::optional<float> PluginMixerStrips::GateFloorAt(const StudioModel& studio, int meterGroup,
                                                    int meterSlot) const
{
    const auto* strip = StripMeteredAt(studio, meterGroup, meterSlot);
    const auto* range = strip == nullptr ? nullptr : studio.FindLeaf(strip->gateRangePath);
    if (range == nullptr)
        return std::nullopt;
    // The range is stored as a positive number and the floor is its negative, so a range of 40
    // gives -40.
    return -static_cast<float>(static_cast<double>(range->value));
}

void PluginMixerStrips::Apply(StudioModel& studio, const juce::String& slot, juce::StringArray& changes) const
{
    const auto* kindLeaf = studio.FindLeaf(slot + kKindLeaf);
    const auto kind = kindLeaf != nullptr ? static_cast<int>(kindLeaf->value) : 0;

    // One switch decides the unit and both legends, so they are written together. With the
    // expander on, the shared field reads "RATIO" with ":1"; with it off, "HOLD" with "ms".
    const auto expander = SwitchOn(studio, slot + ".GateExpander");
    SetIfPresent(studio, slot + ".GateHoldOrExpanderRatio.Value.DisplayStringUnits", expander ? ":1" : "ms",
                 changes);
    SetIfPresent(studio, slot + ".GateHoldOrExpanderRatio.FunctionLegends",
                 juce::Array<juce::var>{expander ? "RATIO" : "HOLD"}, changes);
    SetIfPresent(studio, slot + ".GateHysteresisOrExpanderKnee.FunctionLegends",
                 juce::Array<juce::var>{expander ? "KNEE" : "HYST"}, changes);

    // For other kinds the validity of these two switches is left as it stands.
    if (kind == kHeritageG)
    {
        const auto available = SwitchOn(studio, slot + ".EqE") ? kValid : kInvalid;
        SetIfPresent(studio, slot + ".LowMidEqDiv3.OutputValid", available, changes);
        SetIfPresent(studio, slot + ".HighMidEqMult3.OutputValid", available, changes);
    }

    // The || binds before the ?:, so a kind other than the generic one is valid whatever its
    // switch says, and a generic strip is valid while its dynamics are in.
    const auto metersValid = kind != kGeneric || SwitchOn(studio, slot + ".DynamicsIn") ? kValid : kInvalid;
    SetIfPresent(studio, slot + ".CompGainMeterConfiguration.OutputValid", metersValid, changes);
    SetIfPresent(studio, slot + ".GateGainMeterConfiguration.OutputValid", metersValid, changes);
}

} // namespace VantorOrvoCore
