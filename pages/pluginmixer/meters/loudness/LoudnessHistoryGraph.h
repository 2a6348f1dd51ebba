#pragma once

#include "LoudnessModule.h"
#include "MeterPluginsOrvoDataListener.h"
#include "PageContext.h"
#include "PathCoverage.h"
#include "TimestampEncoder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace DededIdaOrvo
{
class LoudnessHistoryTimeReadouts;

/** The scrollable loudness history: a filled curve of the window the core sends, the loudness
    scale lines, a line at the current time and four time labels (drawn by the time readouts
    row). Dragging sideways scrolls the window in the core. */
class LoudnessHistoryGraph : public juce::Component,
                             public MeterPluginsOrvoDataListener,
                             public juce::Value::Listener
{
public:
    using ScaleRange = LoudnessModule::ScaleRange;

    static constexpr int kBlockLength = 613;
    static constexpr int kValueCount = 601;
    static constexpr int kStartPosition = 601;

    /** Shares `target` and `scaleRange` with the module; gives `timeReadouts` its labels. */
    LoudnessHistoryGraph(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path, int slot,
                         LoudnessHistoryTimeReadouts& timeReadouts, const juce::Value& target,
                         const ScaleRange& scaleRange);
    ~LoudnessHistoryGraph() override;

    void ProcessTargetedPayload(const TargetedPayload& payload) override;
    void OnDataChange() override;
    void valueChanged(juce::Value& value) override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** The graph's x minus the time readouts' x, so labels sit under their points. */
    void SetLabelOffset(float offset);

    const juce::Path& GetCurve() const noexcept { return m_curve; }
    juce::Range<float> GetCurveExtent() const noexcept { return {m_curveTop, m_curveBottom}; }
    juce::Rectangle<float> GetNowLine() const noexcept { return m_nowLine; }
    juce::Range<float> GetValueRange() const noexcept { return m_valueRange; }
    juce::int64 GetWindowSpanMs() const noexcept { return m_windowSpanMs; }
    int GetOperation() const { return (int)m_operation.getValue(); }
    const juce::Array<juce::Line<float>>& GetLines() const noexcept { return m_lines; }
    const juce::Array<MeterPluginOrvoGUIConstants::LoudnessFillSegment>& GetBands() const noexcept
    {
        return m_bands;
    }
    const juce::OwnedArray<juce::GlyphArrangement>& GetLabels() const noexcept { return m_labels; }
    const juce::String& GetLabelText(int index) const { return m_labelTexts[(size_t)index]; }
    /** How many blocks were drawn (a skipped repeat is not counted). */
    int GetBlocksDrawn() const noexcept { return m_blocksDrawn; }

private:
    void UpdateValueRange();
    float ValueToY(float value, float span) const;
    void UpdateLabels(const Vantor::GraphData::History::TimingData& timing, double duration);
    void MakeLabelText(const Vantor::GraphData::History::Timestamp& time, juce::String& text) const;
    void PaintBackgroundsAboveCurve(juce::Graphics& g);
    void DrawBackgroundsAboveCurve(float scale);

    juce::int64 m_operationId = 0;
    LoudnessHistoryTimeReadouts& m_timeReadouts;
    juce::Value m_target;
    ScaleRange m_scaleRange;
    juce::Value m_operation{juce::var(0)};

    juce::Path m_curve;
    float m_curveTop = 0.0f, m_curveBottom = 0.0f; // smallest and largest y of the curve
    float m_width = 0.0f, m_height = 0.0f;
    juce::Rectangle<float> m_nowLine{-1000.0f, 0.0f, 1.0f, 0.0f};
    juce::Range<float> m_valueRange;
    std::vector<float> m_cache;
    juce::int64 m_windowSpanMs = 0;
    const VantorOrvoVmPath m_scrollPath;
    juce::Array<juce::Line<float>> m_lines;
    juce::Array<MeterPluginOrvoGUIConstants::LoudnessFillSegment> m_bands;

    // The bands' background colours above the curve, transparent below it, at the pixel scale
    // last painted; drawn again only when the curve, the bands or that scale change.
    juce::Image m_aboveCurve;
    PathCoverage m_aboveCurveCoverage;
    float m_aboveCurveScale = 0.0f;
    bool m_aboveCurveDrawn = false;

    juce::OwnedArray<juce::GlyphArrangement> m_labels;
    // The text each arrangement holds, so an unchanged label is not laid out again.
    juce::String m_labelTexts[4];
    juce::String m_workingText;
    float m_labelOffset = 0.0f;
    float m_labelStep = 0.0f;
    float m_labelLimit = 0.0f;
    bool m_labelsNeedLayout = true;

    float m_lastDragX = 0.0f;
    int m_blocksDrawn = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoudnessHistoryGraph)
};
} // namespace DededIdaOrvo
