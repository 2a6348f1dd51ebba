#pragma once

#include "ConfiguredBarMeter.h"
#include "LoudnessVerticalMeterListener.h"
#include "MeterPluginOrvoBarMeter.h"

#include <vector>

namespace DededIdaOrvo
{
/** The momentary loudness as a bar on the loudness scale, lit in a lighter colour above
    the target line than below it, with the scale lines over it. */
class LoudnessMomentaryBarMeter
    : public VantorOrvo::ConfiguredBarMeter<Vantor::ZelProperties::MeterPluginDataType>,
      private juce::Value::Listener
{
public:
    using Segment = MeterPluginOrvoBarMeter::BarMeterColouredSegment;

    LoudnessMomentaryBarMeter(CommsManager& comms, const VantorOrvoVmPath& basePath, int slot,
                              juce::Value& target, juce::Value& scaleRange, juce::Value& displayRelative);
    ~LoudnessMomentaryBarMeter() override;

    void OnDataChange() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void UpdateDisplayRange();

    const std::vector<Segment>& GetSegments() const noexcept { return m_segments; }
    const juce::Array<juce::Line<float>>& GetLines() const noexcept { return m_lines; }

private:
    void valueChanged(juce::Value& value) override;

    juce::Value m_target;
    LoudnessScaleRange m_scaleRange;
    juce::Value m_displayRelative;
    juce::Array<juce::Line<float>> m_lines;
    std::vector<Segment> m_segments;
    float m_width = 0.0f, m_height = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoudnessMomentaryBarMeter)
};

/** The column beside the history graph while the momentary view is on: the momentary bar
    and, to its right, the short-term triangle. */
class LoudnessMomentaryModule : public juce::Component
{
public:
    LoudnessMomentaryModule(CommsManager& comms, const VantorOrvoVmPath& basePath, int slot,
                            juce::Value& target, juce::Value& scaleRange, juce::Value& displayRelative);
    ~LoudnessMomentaryModule() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    LoudnessMomentaryBarMeter& GetBar() noexcept { return m_bar; }
    LoudnessShortTermMeter& GetShortTerm() noexcept { return m_shortTerm; }

    static constexpr int kBarWidth = 20;

private:
    // A copy: the module that passes it is replaced on a slot change while this lives on.
    const VantorOrvoVmPath m_basePath;
    LoudnessMomentaryBarMeter m_bar;
    LoudnessShortTermMeter m_shortTerm;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoudnessMomentaryModule)
};
} // namespace DededIdaOrvo
