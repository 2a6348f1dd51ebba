#pragma once

#include "MeterPluginOrvoAnalogueMeter.h"
#include "MeterViewBase.h"

#include <array>
#include <memory>

/** The meter plug-in display's VU/PPM page: one analogue needle meter, or a
    left/right pair with a source selector each, above eight settings on three
    settings pages. The meters are built once both the plug-in's meter-data
    slot and its number of enabled VU/PPM values are known, and built anew
    (never reconfigured) whenever either changes. */
class MeterVuPpmView : public MeterViewBase
{
public:
    /** `pluginPath` is the selected meter plug-in's node; the page keeps a copy. */
    MeterVuPpmView(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pluginPath);
    ~MeterVuPpmView() override;

    void resized() override;
    void ProcessAdditionalPayloads(const TargetedPayload& payload) override;

    int GetMeterDataSlot() const noexcept { return m_meterDataSlot; }
    int GetNumEnabledValues() const noexcept { return m_numEnabledValues; }
    int GetMeterWidth() const noexcept { return m_meterWidth; }
    MeterPluginOrvoAnalogueMeter* GetLeftMeter() const noexcept { return m_leftMeter.get(); }
    MeterPluginOrvoAnalogueMeter* GetRightMeter() const noexcept { return m_rightMeter.get(); }

    /** The seven pictures every needle meter is drawn from, in the meter's order. */
    static std::array<juce::Image, 7> LoadMeterImages();

private:
    void CreateSettingsControls();
    void CreateMeters();
    std::unique_ptr<MeterPluginOrvoAnalogueMeter> MakeMeter(const juce::String& sourceLeaf, bool pair,
                                                            int channel);

    // A copy: the container replaces its path objects as it likes, and a page that held
    // a reference would read a dangling one.
    const VantorOrvoVmPath m_pluginPath;
    int m_meterDataSlot = -1;
    int m_numEnabledValues = 0;
    int m_meterWidth = 0;
    juce::int64 m_meterDataSlotId = 0;
    juce::int64 m_numEnabledValuesId = 0;
    std::array<juce::Image, 7> m_meterImages;
    std::unique_ptr<MeterPluginOrvoAnalogueMeter> m_leftMeter;
    std::unique_ptr<MeterPluginOrvoAnalogueMeter> m_rightMeter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterVuPpmView)
};
