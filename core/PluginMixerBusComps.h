#pragma once

#include <optional>

#include "StudioBehaviour.h"

#include <vector>

namespace VantorOrvoCore
{

/** The DAW's bus compressors as the plug-in mixer's centre column sees them: pages of
    thumbnail slots over the list of compressors, one selected compressor shown in full in
    "BusCompSlot.1", and each compressor's bypass.

    Configured from the studio data:
        { "kind": "pluginMixerBusComps", "mixer": "DataRoot.PluginMixer", "pageSize": 8,
          "compressors": [ { "track": "Drum Bus", "index": 1, "kind": 90, "name": "Bus Comp" } ] }

    "BusCompPage.IntValue" is held within the pages; a page shows its compressors in the
    thumbnail slots and sets "NumBusCompThumbnailSlots" to their number. A slot's
    "IsSelected.SendPressRelease" selects its compressor alone and shows it in the full slot;
    "CompBypass.SendPressRelease" on a slot or the full slot switches the compressor's bypass,
    which hides its gain-reduction meter. With "BusCompSelectionsLinked" on, selecting a
    channel strip selects the compressor on the strip's track. */
class PluginMixerBusComps : public StudioBehaviour
{
public:
    explicit PluginMixerBusComps(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;
    void OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                         juce::StringArray& furtherChanges) override;

    /** The meter groups of the two compressor kinds' gain-reduction meters (data type 0). */
    static constexpr int kNativeMeterGroup = 2, kGenericMeterGroup = 8, kGainReductionDataType = 0;

    /** What a gain-reduction meter slot is held at: 0 while the compressor metered there is
        bypassed (it reduces nothing), else nothing. */
    std::optional<float> GainReductionHeldAt(int slot) const;

private:
    struct Compressor
    {
        juce::String track, name;
        int index = 0, kind = 0;
        bool bypassed = false;
    };

    int NumPages() const;
    int Page(const StudioModel& studio) const;
    /** The compressor shown in a 1-based thumbnail slot of the current page, or -1. */
    int CompressorInSlot(const StudioModel& studio, int slot) const;
    void ShowSlot(StudioModel& studio, const juce::String& node, int compressor, juce::StringArray& changes);
    void ShowPage(StudioModel& studio, juce::StringArray& changes);
    void Select(StudioModel& studio, int compressor, juce::StringArray& changes);

    juce::String m_mixer;
    int m_pageSize = 8;
    std::vector<Compressor> m_compressors;
    int m_selected = 0;
};

} // namespace VantorOrvoCore
