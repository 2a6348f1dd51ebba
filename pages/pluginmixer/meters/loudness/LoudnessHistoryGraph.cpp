// The curve is drawn as the closed shape above it: the bands' foreground colours fill the
// graph and their background colours are laid over them above the curve. Those backgrounds
// are drawn into an image of their own from the shape's coverage, pixel for pixel as a clip to
// the shape would give them, because the renderer's path clip rebuilds and widens large edge
// tables on every paint. A block equal to the last one drawn is skipped, so an idle history
// costs one comparison.
#include "LoudnessHistoryGraph.h"

#include "LoudnessDisplayRange.h"

#include "LoudnessHistoryTimeReadouts.h"
#include "VantorOrvoBaseWidget.h"
#include "VantorOrvoCommsManager.h"

#include <algorithm>
#include <cmath>

namespace DededIdaOrvo
{
namespace Constants = MeterPluginOrvoGUIConstants;
using namespace Vantor::GraphData::History;
using namespace Vantor::ZelProperties;

namespace
{
constexpr int kLabelCount = 4;
constexpr float kLabelBoxWidth = 80.0f;

/** Lays one opaque colour into the background image with the coverage levels it is handed,
    blending as the software renderer's solid fill does, so that compositing the image later
    gives the same pixels as filling the colour through a clip. */
struct BackgroundTint
{
    const juce::Image::BitmapData& pixels;
    juce::PixelARGB colour;
    juce::PixelARGB* line = nullptr;

    void setEdgeTableYPos(int y) { line = reinterpret_cast<juce::PixelARGB*>(pixels.getLinePointer(y)); }
    void handleEdgeTablePixel(int x, int level) const { line[x].blend(colour, (juce::uint32)level); }
    void handleEdgeTablePixelFull(int x) const { line[x].blend(colour); }
    void handleEdgeTableLine(int x, int width, int level) const
    {
        auto faded = colour;
        faded.multiplyAlpha(level);
        Run(x, width, faded);
    }
    void handleEdgeTableLineFull(int x, int width) const { Run(x, width, colour); }

    void Run(int x, int width, juce::PixelARGB pixel) const
    {
        if (pixel.getAlpha() >= 0xff)
            std::fill(line + x, line + x + width, pixel);
        else
            for (auto* p = line + x; p != line + x + width; ++p)
                p->blend(pixel);
    }
};

void AppendTwoDigits(juce::String& text, juce::int64 number)
{
    if (number < 10)
        text << '0';
    text << number;
}
} // namespace

LoudnessHistoryGraph::LoudnessHistoryGraph(const VantorOrvo::PageContext& context,
                                           const VantorOrvoVmPath& path, int slot,
                                           LoudnessHistoryTimeReadouts& timeReadouts,
                                           const juce::Value& target, const ScaleRange& scaleRange)
    : MeterPluginsOrvoDataListener(context.commsManager, path, MeterPluginDataType_Loud_ScrollableHistory,
                                   slot),
      m_timeReadouts(timeReadouts), m_scrollPath(path.Extend("ScrollLoudnessHistoryMilliseconds.Int64Value"))
{
    m_target.referTo(target);
    m_scaleRange.GetValue().referTo(scaleRange.GetValue());
    m_cache.reserve(kBlockLength);

    // Clearing an arrangement frees its glyphs, so a label is only laid out again when its text
    // or its place changed.
    for (int i = 0; i < kLabelCount; ++i)
        m_labels.add(std::make_unique<juce::GlyphArrangement>());
    m_workingText.preallocateBytes(64);

    m_operationId =
        m_comms.RegisterForNotifications(this, path.Extend("LoudnessMeasurementOperation.EnumValue"));
    m_timeReadouts.SetLabels(&m_labels);
    setOpaque(true);
    UpdateValueRange();
    m_target.addListener(this);
    m_scaleRange.GetValue().addListener(this);
}

LoudnessHistoryGraph::~LoudnessHistoryGraph()
{
    m_target.removeListener(this);
    m_scaleRange.GetValue().removeListener(this);
    m_timeReadouts.SetLabels(nullptr);
}

void LoudnessHistoryGraph::ProcessTargetedPayload(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_operationId)
        return;
    ZelProperty_DededIdaLoudnessOperation message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message) || (int)message.m_value() == GetOperation())
        return;
    m_operation = (int)message.m_value();
    // The labels change their form with the operation: the next block is drawn even when its
    // values repeat (a paused measurement repeats them for ever).
    m_cache.clear();
}

void LoudnessHistoryGraph::UpdateValueRange()
{
    // Absolute levels: the history is never shown relative to the target.
    m_valueRange = LoudnessAbsoluteRange(m_target, m_scaleRange);
}

void LoudnessHistoryGraph::valueChanged(juce::Value& value)
{
    const bool isScaleRange = value.refersToSameSourceAs(m_scaleRange.GetValue());
    if (!isScaleRange && !value.refersToSameSourceAs(m_target))
        return;

    UpdateValueRange();
    m_cache.clear();
    if (isScaleRange)
        resized();
    // The block it holds is drawn on the new scale at once: one taken before the scale was known
    // would otherwise stay undrawn until the core sends the next.
    if (HasTakenValues())
        OnDataChange();
}

float LoudnessHistoryGraph::ValueToY(float value, float span) const
{
    // NaN is no level at all: it lies below the range, like silence.
    if (std::isnan(value))
        return m_height + 1.0f;
    const float y =
        juce::jlimit(0.0f, m_height, m_height - (value - m_valueRange.getStart()) * m_height / span);
    return y >= m_height ? m_height + 1.0f : y;
}

void LoudnessHistoryGraph::OnDataChange()
{
    const auto& values = GetFrontValues().m_currentValues;
    if (m_width == 0.0f || m_height == 0.0f || !isVisible() || (int)values.size() != kBlockLength)
        return;

    if (m_cache.size() == values.size() && std::equal(values.begin(), values.end(), m_cache.begin()))
        return;

    m_curve.clear();
    m_curveTop = m_height;
    m_curveBottom = 0.0f;
    m_nowLine.setX(-1000.0f);

    const auto timing = TimingData::Decode(values.data() + kStartPosition);
    const double duration = SecondsBetween(timing.start, timing.end);
    m_windowSpanMs = (juce::int64)(duration * 1000.0);
    if (duration > 0.0)
    {
        const auto& now = SameKind(timing.now, timing.start) ? timing.now : timing.start;
        m_nowLine = {(float)(m_width * SecondsBetween(timing.start, now) / duration) - 1.0f, 0.0f, 1.0f,
                     m_height};
    }

    // An empty value range has no scale to map onto: the bands alone are shown.
    const float span = m_valueRange.getLength();
    if (span > 0.0f)
    {
        m_curve.startNewSubPath(-1.0f, -1.0f);
        m_curve.lineTo(-1.0f, m_height + 1.0f);
        const float step = m_width / (float)kValueCount;
        for (int j = 0; j < kValueCount; ++j)
        {
            const float y = ValueToY(values[(size_t)j], span);
            m_curve.lineTo((float)j * step, y);
            m_curveTop = juce::jmin(m_curveTop, y);
            m_curveBottom = juce::jmax(m_curveBottom, y);
        }
        m_curve.lineTo(m_width + 1.0f, m_height + 1.0f);
        m_curve.lineTo(m_width + 1.0f, -1.0f);
        m_curve.closeSubPath();
    }
    else
    {
        m_curveTop = m_curveBottom = m_height;
    }

    m_aboveCurveDrawn = false;
    UpdateLabels(timing, duration);
    m_cache.assign(values.begin(), values.end());
    ++m_blocksDrawn;
    repaint();
    m_timeReadouts.repaint();
}

void LoudnessHistoryGraph::MakeLabelText(const Timestamp& time, juce::String& text) const
{
    text.clear();
    const int operation = GetOperation();
    const auto* relative = std::get_if<juce::RelativeTime>(&time);
    const auto* calendar = std::get_if<juce::Time>(&time);

    switch (operation)
    {
    case DededIdaLoudnessOperation_HostTimelineSync:
        if (relative != nullptr)
        {
            const double seconds = relative->inSeconds();
            if (seconds <= -1.0)
                text << Constants::TimeString_Minus;
            const double magnitude = std::abs(seconds);
            AppendTwoDigits(text, (juce::int64)(magnitude / 3600.0));
            text << Constants::TimeString_Colon;
            AppendTwoDigits(text, (juce::int64)(magnitude / 60.0) % 60);
            text << Constants::TimeString_Colon;
            AppendTwoDigits(text, (juce::int64)magnitude % 60);
        }
        break;
    case DededIdaLoudnessOperation_SystemClockSync:
        if (calendar != nullptr)
            text = calendar->toString(false, true, true, true);
        break;
    case DededIdaLoudnessOperation_AutoPause:
    case DededIdaLoudnessOperation_AutoPauseAndReset:
    case DededIdaLoudnessOperation_Continuous:
        if (relative != nullptr)
            text = relative->getDescription("0");
        else if (calendar != nullptr)
            text = calendar->toString(true, true, true, true);
        break;
    default:
        break;
    }
}

void LoudnessHistoryGraph::UpdateLabels(const TimingData& timing, double duration)
{
    const auto font = Constants::LoudnessTimeReadoutFont;
    for (int k = 0; k < kLabelCount; ++k)
    {
        const auto time = k == 0   ? timing.start
                          : k == 3 ? timing.end
                                   : Advance(timing.start, duration * (double)k / 3.0);
        MakeLabelText(time, m_workingText);
        auto& previous = m_labelTexts[k];
        if (!m_labelsNeedLayout && previous == m_workingText)
            continue;
        previous = m_workingText;

        auto& label = *m_labels[k];
        label.clear();
        const float x =
            juce::jmin(m_labelLimit, (float)k * m_labelStep) + m_labelOffset - kLabelBoxWidth / 2.0f;
        label.addFittedText(font, previous, x, 5.0f, kLabelBoxWidth, 10.0f,
                            k == 3 ? juce::Justification::centredRight : juce::Justification::centred, 1,
                            1.0f);
    }
    m_labelsNeedLayout = false;
}

void LoudnessHistoryGraph::SetLabelOffset(float offset)
{
    m_labelOffset = offset;
    m_labelLimit = (float)m_timeReadouts.getWidth() - kLabelBoxWidth - 0.5f;
    m_labelsNeedLayout = true;
}

void LoudnessHistoryGraph::mouseDown(const juce::MouseEvent& event)
{
    m_lastDragX = event.position.x;
}

void LoudnessHistoryGraph::mouseDrag(const juce::MouseEvent& event)
{
    if (!(m_width > 0.0f))
        return;
    const float x = event.position.x;
    const float d = m_lastDragX - x;
    if (std::abs(d) <= 1.0f)
        return;

    auto message = std::make_unique<ZelProperty_Int64>();
    // Multiplying first keeps shares such as 2.5 ms exact, so halves round to even as intended.
    message->set_m_value((juce::int64)std::nearbyint((double)d * (double)m_windowSpanMs / (double)m_width));
    m_comms.SendValueChangedMsg(m_scrollPath, std::move(message));
    m_lastDragX = x;
}

void LoudnessHistoryGraph::paint(juce::Graphics& g)
{
    const bool hasCurve = !(m_curveTop == m_height && m_curveBottom == m_height);
    if (hasCurve)
    {
        for (const auto& band : m_bands)
            if (band.area.getBottom() > m_curveTop)
            {
                g.setColour(band.foreground);
                g.fillRect(band.area);
            }
        PaintBackgroundsAboveCurve(g);
    }
    else
    {
        for (const auto& band : m_bands)
        {
            if (!(m_curveBottom > band.area.getY()))
                break;
            g.setColour(band.background);
            g.fillRect(band.area);
        }
    }

    g.setColour(Constants::LoudnessHorizontalLinesColour);
    for (const auto& line : m_lines)
        g.drawLine(line, 1.0f);
    g.setColour(Constants::LoudnessNowLineColour);
    g.fillRect(m_nowLine);
}

void LoudnessHistoryGraph::PaintBackgroundsAboveCurve(juce::Graphics& g)
{
    // Drawn in device pixels, so a scaled display gets as sharp an edge as a clip would give.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int width = juce::roundToInt(m_width * scale);
    const int height = juce::roundToInt(m_height * scale);
    if (width <= 0 || height <= 0)
        return;

    // Only the rows the curve passes through need the image: those above it are wholly
    // background and those below it wholly foreground. A scale that splits pixel rows would
    // blend the two halves of a split row twice, so it takes the image for every row.
    const int graphWidth = (int)m_width;
    int firstRow = 0, endRow = (int)m_height;
    if (scale == std::floor(scale))
    {
        firstRow = juce::jlimit(0, endRow, (int)std::floor(m_curveTop));
        endRow = juce::jlimit(firstRow, endRow, (int)std::floor(m_curveBottom) + 1);
    }

    if (firstRow > 0)
    {
        juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(0, 0, graphWidth, firstRow);
        for (const auto& band : m_bands)
        {
            g.setColour(band.background);
            g.fillRect(band.area);
        }
    }
    if (endRow <= firstRow)
        return;

    if (m_aboveCurve.getWidth() != width || m_aboveCurve.getHeight() != height)
    {
        m_aboveCurve = juce::Image(juce::Image::ARGB, width, height, false, juce::SoftwareImageType());
        m_aboveCurveDrawn = false;
    }
    if (!m_aboveCurveDrawn || scale != m_aboveCurveScale)
        DrawBackgroundsAboveCurve(scale);

    // The shape closes from the last point to beyond the right edge, so the columns past
    // that point show background in a sliver down to the bottom.
    const int lastColumn = (int)std::floor((float)(kValueCount - 1) * (m_width / (float)kValueCount));
    juce::RectangleList<int> rows(juce::Rectangle<int>(0, firstRow, graphWidth, endRow - firstRow));
    rows.addWithoutMerging({lastColumn, endRow, graphWidth - lastColumn, (int)m_height - endRow});
    juce::Graphics::ScopedSaveState state(g);
    g.reduceClipRegion(rows);
    g.setOpacity(1.0f);
    if (scale == 1.0f)
        g.drawImageAt(m_aboveCurve, 0, 0);
    else
        g.drawImageTransformed(m_aboveCurve, juce::AffineTransform::scale(1.0f / scale));
}

void LoudnessHistoryGraph::DrawBackgroundsAboveCurve(float scale)
{
    const int width = m_aboveCurve.getWidth();
    const int height = m_aboveCurve.getHeight();
    m_aboveCurveCoverage.Build(m_curve, juce::AffineTransform::scale(scale), width, height);

    const juce::Image::BitmapData pixels(m_aboveCurve, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<juce::PixelARGB*>(pixels.getLinePointer(y)), width, juce::PixelARGB());

    const juce::Rectangle<float> bounds(0.0f, 0.0f, (float)width, (float)height);
    for (const auto& band : m_bands)
    {
        if (!(m_curveBottom > band.area.getY()))
            break;
        // Bands span the whole width; their top and bottom rows are covered in part, in
        // 256ths of a pixel as the renderer rounds a rectangle's edges.
        const auto area = (band.area * scale).getIntersection(bounds);
        if (area.isEmpty())
            continue;
        const int top = juce::roundToInt(area.getY() * 256.0f);
        const int bottom = juce::roundToInt(area.getBottom() * 256.0f);
        const int firstRow = top >> 8;
        const int lastRow = bottom >> 8;

        BackgroundTint tint{pixels, band.background.getPixelARGB()};
        for (int y = firstRow; y <= lastRow && y < height; ++y)
        {
            const int level = firstRow == lastRow ? bottom - top
                              : y == firstRow     ? 255 - (top & 255)
                              : y == lastRow      ? (bottom & 255)
                                                  : 255;
            m_aboveCurveCoverage.IterateRow(y, level, tint);
        }
    }
    m_aboveCurveScale = scale;
    m_aboveCurveDrawn = true;
}

void LoudnessHistoryGraph::resized()
{
    m_width = (float)getWidth();
    m_height = (float)getHeight();
    m_curveTop = m_curveBottom = m_height;
    m_nowLine = {-1000.0f, 0.0f, 1.0f, m_height};
    m_labelStep = m_width / 3.0f;
    m_labelLimit = (float)m_timeReadouts.getWidth() - kLabelBoxWidth - 0.5f;
    m_labelsNeedLayout = true;
    m_aboveCurveDrawn = false;
    LoudnessModule::ConfigureHorizontalLinesAndBands(m_lines, m_bands, m_scaleRange, m_width, m_height);
}
} // namespace DededIdaOrvo
