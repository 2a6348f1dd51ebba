#pragma once

#include "ConfiguredBarMeter.h"
#include "PropertyTypes.pb.h"

#include <vector>

/** The level bar of the meter plug-in display: side-by-side bars drawn as
    stacks of coloured segments (green, yellow and, on the K-system scales,
    red) lit up to the level, with optional unlit backgrounds and a peak
    marker. The scale follows a meter type value shared by all bars of a page;
    a peak bar on a K-system scale draws only a line at the level. */
class MeterPluginOrvoBarMeter
    : public VantorOrvo::ConfiguredBarMeter<Vantor::ZelProperties::MeterPluginDataType>,
      private juce::Value::Listener
{
public:
    struct BarMeterColouredSegment
    {
        float from = 0.0f; // top edge, pixels from the component's top
        float to = 0.0f;   // bottom edge
        juce::Colour foreground;
        juce::Colour background;
    };

    MeterPluginOrvoBarMeter(CommsManager& commsManager, const VantorOrvoVmPath& configurationPath,
                            juce::Value& meterType, Vantor::ZelProperties::GuiMeterGroup group,
                            Vantor::ZelProperties::MeterPluginDataType dataType, int slot, int barCount,
                            bool hideExtras, int firstValueIndex);
    ~MeterPluginOrvoBarMeter() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    bool IsSegmentedLook() const noexcept { return m_segmentedLook; }
    const std::vector<BarMeterColouredSegment>& GetSegments() const noexcept { return m_segments; }

private:
    void valueChanged(juce::Value& value) override;
    void OnMeterTypeChanged();
    void UpdateColouredSegments();
    int MeterType() const;

    juce::Value m_meterType;
    bool m_segmentedLook = true;
    bool m_drawPeak;
    bool m_drawBackgrounds;
    std::vector<BarMeterColouredSegment> m_segments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MeterPluginOrvoBarMeter)
};
