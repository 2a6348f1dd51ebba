#pragma once

#include "StudioBehaviour.h"

#include <map>
#include <optional>
#include <utility>

namespace VantorOrvoCore
{

/** What a channel-strip plug-in does to its own controls when a switch changes: a section
    switch reads "In" or "Out" as it stands, the gate's expander switch turns its hold and
    hysteresis fields into ratio and knee, the Heritage G "E" switch makes the /3 and x3 switches
    available, and a generic strip's dynamics-in switch makes its gain-reduction meters'
    configurations valid. A plug-in chosen in a strip's collapsed plug-in list becomes the one the
    strip shows a moment later, as the DAW opens it. It also tells the meter simulation what the
    strips' dynamics do: nothing while a strip's dynamics are out, and a gate closes by its range.

    Configured from the studio data:
        { "kind": "pluginMixerStrips", "mixer": "DataRoot.PluginMixer", "listDelayMs": 50 }
*/
class PluginMixerStrips : public StudioBehaviour
{
public:
    explicit PluginMixerStrips(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

    /** The meter data types of a strip's sections: compressor and gate gain change (dB, 0 or
        less) and the mic-pre saturation. */
    static constexpr int kCompGainDataType = 4, kGateGainDataType = 5, kSaturationDataType = 6;
    /** The meter groups of the kinds that have meters. */
    static constexpr int kMeterGroups[] = {1, 4, 6, 7, 10, 11};

    /** What a dynamics meter (compressor or gate) of the strip metered at a slot of a group is
        held at: 0 while the strip's dynamics are out (they change nothing), else nothing. */
    std::optional<float> DynamicsHeldAt(const StudioModel& studio, int meterGroup, int meterSlot) const;
    /** How far the gate of the strip metered at a slot of a group closes: minus its range in dB. */
    std::optional<float> GateFloorAt(const StudioModel& studio, int meterGroup, int meterSlot) const;

private:
    /** Brings the slot's dependent leaves in line with its switches. */
    void Apply(StudioModel& studio, const juce::String& slotPath, juce::StringArray& changes) const;
    /** Makes a section switch's text read as the switch stands. */
    void ShowSwitchState(StudioModel& studio, const juce::String& node, juce::StringArray& changes) const;
    /** Shows the plug-in chosen in the slot's collapsed list after the delay. */
    void ShowChosenPlugin(StudioModel& studio, const juce::String& slotPath) const;

    /** The strip node metered at a slot of a group, or an empty text. */
    /** A strip whose meters a meter slot shows, with the paths of the leaves its meter rules
        read about 25 times a second. */
    struct MeteredStrip
    {
        juce::String dynamicsInPath, gateRangePath;
    };
    /** The strip that a meter group's slot meters; nullptr when none does. */
    const MeteredStrip* StripMeteredAt(const StudioModel& studio, int meterGroup, int meterSlot) const;

    juce::String m_slotPrefix;
    juce::int64 m_listDelayMs = 50;
    /** The strips by (meter group, meter slot), made again after a kind or a meter slot changed. */
    mutable std::map<std::pair<int, int>, MeteredStrip> m_stripsByMeter;
    mutable bool m_stripsByMeterStale = true;
};

} // namespace VantorOrvoCore
