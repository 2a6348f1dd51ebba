#pragma once

#include "LoudnessDisplayRange.h"
#include "MeterPluginsOrvoDataListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace DededIdaOrvo
{
/** How often each loudness level occurred: a shape that grows from the column's right edge
    towards the left, one point per 1-LU bin of the core's 120-bin histogram, on the loudness
    scale of the history graph beside it (absolute levels around the target). */
class LoudnessHistogram : public juce::Component,
                          public MeterPluginsOrvoDataListener,
                          private juce::Value::Listener
{
public:
    LoudnessHistogram(CommsManager& comms, const VantorOrvoVmPath& basePath, int meterDataKind, int slot,
                      juce::Value& target, juce::Value& scaleRange);
    ~LoudnessHistogram() override;

    void OnDataChange() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    const juce::Path& GetShape() const noexcept { return m_shape; }
    juce::Range<float> GetDisplayRange() const noexcept { return m_displayRange; }
    const juce::Array<juce::Line<float>>& GetLines() const noexcept { return m_lines; }
    const juce::Array<MeterPluginOrvoGUIConstants::LoudnessFillSegment>& GetBands() const noexcept
    {
        return m_bands;
    }
    /** How many blocks were drawn (tests and benchmarks: a repeated block draws nothing). */
    int GetShapeBuildCount() const noexcept { return m_shapeBuilds; }

    static constexpr int kExpectedValueCount = 120;
    static constexpr float kBinStart = -69.5f;
    static constexpr float kBinEnd = 49.5f;

private:
    void valueChanged(juce::Value& value) override;
    void UpdateDisplayRange();

    juce::Value m_target;
    LoudnessScaleRange m_scaleRange;
    const juce::Range<float> m_valueRange{0.0f, 1.0f};
    juce::Range<float> m_displayRange;
    std::vector<float> m_cache;
    std::vector<float> m_incoming;
    juce::Path m_shape;
    float m_width = 0.0f, m_height = 0.0f;
    juce::Array<juce::Line<float>> m_lines;
    juce::Array<MeterPluginOrvoGUIConstants::LoudnessFillSegment> m_bands;
    int m_shapeBuilds = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoudnessHistogram)
};
} // namespace DededIdaOrvo
