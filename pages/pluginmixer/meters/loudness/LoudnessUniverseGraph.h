#pragma once

#include "LoudnessModule.h"
#include "MeterPluginsOrvoDataListener.h"
#include "PageContext.h"
#include "ScrollingHistoryListener.h"
#include "TimestampEncoder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace DededIdaOrvo
{
/** The whole loudness history since the measurement started, as a low strip with a box that
    marks where the scrollable history's window lies. Dragging the box scrolls that window. */
class LoudnessUniverseGraph : public juce::Component,
                              public MeterPluginsOrvoDataListener,
                              public juce::Value::Listener
{
public:
    using ScaleRange = LoudnessModule::ScaleRange;
    using Timestamp = Vantor::GraphData::History::Timestamp;

    static constexpr int kBlockLength = 771;
    static constexpr int kValueCount = 759;
    static constexpr int kTimestampLength = 12;

    /** Shares `target` and `scaleRange` with the module. */
    LoudnessUniverseGraph(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path, int slot,
                          const juce::Value& target, const ScaleRange& scaleRange);
    ~LoudnessUniverseGraph() override;

    void OnDataChange() override;
    void valueChanged(juce::Value& value) override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Rebuilds the two bands for the scale range and hides the window box until the window
        is reported again. */
    void ConfigureHorizontalBands();

    /** The scrollable history's window now runs from `start` to `end`: places the window box. */
    void OnWindowChanged(const Timestamp& start, const Timestamp& end);

    const juce::Path& GetCurve() const noexcept { return m_curve; }
    juce::Range<float> GetCurveExtent() const noexcept { return {m_curveTop, m_curveBottom}; }
    juce::Rectangle<float> GetNowLine() const noexcept { return m_nowLine; }
    juce::Rectangle<float> GetWindowBox() const noexcept { return m_windowBox; }
    juce::Range<float> GetValueRange() const noexcept { return m_valueRange; }
    juce::int64 GetWholeSpanMs() const noexcept { return m_wholeSpanMs; }
    juce::Rectangle<float> GetInnerArea() const noexcept { return {m_x0, m_y0, m_innerWidth, m_innerHeight}; }
    const juce::Array<MeterPluginOrvoGUIConstants::LoudnessFillSegment>& GetBands() const noexcept
    {
        return m_bands;
    }
    ScrollingHistoryListener& GetWindowListener() noexcept { return m_windowListener; }
    int GetBlocksDrawn() const noexcept { return m_blocksDrawn; }

private:
    void UpdateValueRange();
    void PlaceWindowBox();

    ScrollingHistoryListener m_windowListener;
    juce::Value m_target;
    ScaleRange m_scaleRange;

    juce::Path m_curve;
    float m_curveTop = 0.0f, m_curveBottom = 0.0f;
    float m_x0 = 0.0f, m_y0 = 0.0f, m_innerWidth = 0.0f, m_innerHeight = 0.0f;
    float m_fullWidth = 0.0f, m_fullHeight = 0.0f;
    juce::Rectangle<float> m_nowLine{-1000.0f, 0.0f, 1.0f, 0.0f};
    juce::Rectangle<float> m_windowBox{-1000.0f, 0.0f, 0.0f, 0.0f};
    juce::Range<float> m_valueRange;
    std::vector<float> m_cache;
    juce::int64 m_wholeSpanMs = 0;
    Timestamp m_wholeStart, m_wholeEnd;
    // The last window reported, so the box can be placed again after a new layout or whole
    // history even while the window itself stands still (measurement paused).
    Timestamp m_windowStart, m_windowEnd;
    float m_lastDragX = 0.0f;
    const VantorOrvoVmPath m_scrollPath;
    juce::Array<MeterPluginOrvoGUIConstants::LoudnessFillSegment> m_bands;
    int m_blocksDrawn = 0;

    const float m_boxThickness = 1.0f;
    const float m_boxWidening = 2.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoudnessUniverseGraph)
};
} // namespace DededIdaOrvo
