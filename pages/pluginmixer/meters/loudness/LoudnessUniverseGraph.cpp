// The whole history is drawn like the scrollable one (bands in their foreground colours below
// the curve, background colours above it) but without scale lines, inside a 1 px margin that
// leaves room for the window box's outline.
#include "LoudnessUniverseGraph.h"

#include "LoudnessDisplayRange.h"

#include "VantorOrvoCommsManager.h"

#include <cmath>

namespace DededIdaOrvo
{
namespace Constants = MeterPluginOrvoGUIConstants;
using namespace Vantor::GraphData::History;
using namespace Vantor::ZelProperties;

LoudnessUniverseGraph::LoudnessUniverseGraph(const VantorOrvo::PageContext& context,
                                             const VantorOrvoVmPath& path, int slot,
                                             const juce::Value& target, const ScaleRange& scaleRange)
    : MeterPluginsOrvoDataListener(context.commsManager, path, MeterPluginDataType_Loud_CompleteHistory,
                                   slot),
      m_windowListener(context.commsManager, path, slot),
      m_scrollPath(path.Extend("ScrollLoudnessHistoryMilliseconds.Int64Value"))
{
    // referTo shares the source instead of copying the value, so a change made elsewhere in the
    // module reaches valueChanged here.
    m_target.referTo(target);
    m_scaleRange.GetValue().referTo(scaleRange.GetValue());
    m_cache.reserve(kBlockLength);
    UpdateValueRange();
    m_windowListener.SetCallback([this](const Timestamp& start, const Timestamp& end)
                                 { OnWindowChanged(start, end); });
    m_target.addListener(this);
    m_scaleRange.GetValue().addListener(this);
}

LoudnessUniverseGraph::~LoudnessUniverseGraph()
{
    // The callback captures this and the listener is the last of these members to be destroyed, so
    // it is emptied before the paths and bands it would touch are gone.
    m_windowListener.SetCallback({});
    m_target.removeListener(this);
    m_scaleRange.GetValue().removeListener(this);
}

void LoudnessUniverseGraph::UpdateValueRange()
{
    // Absolute levels: the history is never shown relative to the target.
    m_valueRange = LoudnessAbsoluteRange(m_target, m_scaleRange);
}

void LoudnessUniverseGraph::valueChanged(juce::Value& value)
{
    const bool isScaleRange = value.refersToSameSourceAs(m_scaleRange.GetValue());
    if (!isScaleRange && !value.refersToSameSourceAs(m_target))
        return;

    UpdateValueRange();
    // OnDataChange skips a block equal to the cached one. Without this, the same levels would stay
    // drawn on the old scale.
    m_cache.clear();
    if (isScaleRange)
        ConfigureHorizontalBands();
    // The whole history it holds is drawn on the new scale at once, as the history graph does.
    if (HasTakenValues())
        OnDataChange();
}

// Turns one block into the curve, the now line and the window box. A block of another length, or
// one that comes while the strip is hidden or has no area, is dropped without entering the cache,
// so the same block can still be drawn later.
void LoudnessUniverseGraph::OnDataChange()
{
    const auto& values = GetFrontValues().m_currentValues;
    if (!(m_innerWidth > 0.0f) || !(m_innerHeight > 0.0f) || !isVisible() ||
        (int)values.size() != kBlockLength)
        return;

    if (m_cache.size() == values.size() && std::equal(values.begin(), values.end(), m_cache.begin()))
        return;

    const float bottom = m_y0 + m_innerHeight;
    // The extent starts inside out, top at the bottom edge and bottom at the top edge, so the
    // first point sets both.
    m_curve.clear();
    m_curveTop = bottom;
    m_curveBottom = m_y0;
    m_nowLine.setX(-1000.0f);

    // An empty value range has no scale to map onto: the bands alone are shown.
    const float span = m_valueRange.getLength();
    if (span > 0.0f)
    {
        // The path starts in the top left corner and ends in the top right one, so the closed
        // shape is the area above the curve. paint relies on this when it clips to it.
        m_curve.startNewSubPath(m_x0, m_y0);
        // The last value lies one step before the right edge: at a width of 759 the points are 1
        // px apart and end at offset 758.
        const float step = m_innerWidth / (float)kValueCount;
        for (int i = 0; i < kValueCount; ++i)
        {
            const float v = values[(size_t)i];
            // NaN is no level at all: it lies at the bottom, like silence.
            float y =
                std::isnan(v) ? bottom : bottom + (v - m_valueRange.getStart()) * (m_y0 - bottom) / span;
            // Levels outside the range are held at the edge. With a range of -60 to 0, m_y0 at 1
            // and bottom at 61, a level of -15 gives 61 - 45 = 16, while -80 would give 81 and is
            // held at 61.
            y = juce::jlimit(m_y0, bottom, y);
            m_curve.lineTo(m_x0 + (float)i * step, y);
            m_curveTop = juce::jmin(m_curveTop, y);
            m_curveBottom = juce::jmax(m_curveBottom, y);
        }
        m_curve.lineTo(m_x0 + m_innerWidth, m_y0);
        m_curve.closeSubPath();
    }
    else
    {
        // Both ends at the bottom edge are the mark by which paint knows that there is no curve to
        // clip to.
        m_curveTop = m_curveBottom = bottom;
    }

    // The 12 floats after the 759 levels hold the start, end and current time.
    const auto timing = TimingData::Decode(values.data() + kValueCount);
    m_wholeStart = timing.start;
    m_wholeEnd = timing.end;
    const double duration = SecondsBetween(timing.start, timing.end);
    m_wholeSpanMs = (juce::int64)(duration * 1000.0);
    // With no duration there is nothing to divide by, and the now line stays parked at -1000, out
    // of sight.
    if (duration > 0.0)
    {
        // Times of different kinds are not set against each other: a current time of another kind
        // counts as the start and puts the line at the left edge.
        const auto& now = SameKind(timing.now, timing.start) ? timing.now : timing.start;
        m_nowLine.setX((float)(m_innerWidth * SecondsBetween(timing.start, now) / duration) + m_x0 - 1.0f);
    }

    // Must follow the new whole start and end, since the box is placed in proportion to them.
    PlaceWindowBox();
    m_cache.assign(values.begin(), values.end());
    ++m_blocksDrawn;
    repaint();
}

void LoudnessUniverseGraph::OnWindowChanged(const Timestamp& start, const Timestamp& end)
{
    m_windowStart = start;
    m_windowEnd = end;
    PlaceWindowBox();
    repaint();
}

// Parks the box out of sight first, so each condition that fails below leaves it hidden. Only x
// and width are set here; the height comes from ConfigureHorizontalBands.
void LoudnessUniverseGraph::PlaceWindowBox()
{
    const auto& start = m_windowStart;
    const auto& end = m_windowEnd;
    m_windowBox.setX(-1000.0f);
    m_windowBox.setWidth(0.0f);

    const double whole = SecondsBetween(m_wholeStart, m_wholeEnd);
    if (m_innerWidth > 0.0f && m_innerHeight > 0.0f && isVisible() && whole > 0.0 &&
        SameKind(start, m_wholeStart))
    {
        const auto& windowEnd = SameKind(end, m_wholeStart) ? end : m_wholeStart;
        const float a = (float)(SecondsBetween(m_wholeStart, start) / whole * m_innerWidth) + m_x0;
        const float b = (float)(SecondsBetween(m_wholeStart, windowEnd) / whole * m_innerWidth) + m_x0;
        // The outline lies around the window, not on it. With an inner width of 300 and a whole of
        // 600 s, a window from 60 to 120 s gives a = 31 and b = 61, so the box starts at 30 and is
        // 32 wide.
        m_windowBox.setX(a - m_boxThickness);
        // An end before the start (another kind counts as the whole start) gives no negative box.
        m_windowBox.setWidth(juce::jmax(0.0f, b - a + m_boxWidening));
    }
}

void LoudnessUniverseGraph::mouseDown(const juce::MouseEvent& event)
{
    m_lastDragX = event.position.x;
}

void LoudnessUniverseGraph::mouseDrag(const juce::MouseEvent& event)
{
    if (!(m_fullWidth > 0.0f))
        return;
    const float x = event.position.x;
    const float d = x - m_lastDragX;
    // Moves of up to 1 px are held back without updating m_lastDragX, so a slow drag adds up until
    // it is large enough to send.
    if (std::abs(d) <= 1.0f)
        return;

    // Sends a relative distance in milliseconds, positive to the right: 10 px on a 500 px strip
    // over 3,600,000 ms give 72,000. The box itself moves once the new window is reported to
    // OnWindowChanged.
    auto message = std::make_unique<ZelProperty_Int64>();
    message->set_m_value(
        (juce::int64)std::nearbyint((double)d * (double)m_wholeSpanMs / (double)m_fullWidth));
    m_comms.SendValueChangedMsg(m_scrollPath, std::move(message));
    m_lastDragX = x;
}

void LoudnessUniverseGraph::paint(juce::Graphics& g)
{
    g.fillAll(Constants::LoudnessBackgroundFill);
    {
        // The clip to the curve must end with this block, or it would also cut the now line and
        // the window box.
        juce::Graphics::ScopedSaveState state(g);
        const float bottom = m_y0 + m_innerHeight;
        const bool hasCurve = !(m_curveTop == bottom && m_curveBottom == bottom);
        if (hasCurve)
        {
            // Foregrounds fill the full height first; the backgrounds then cover what lies above
            // the curve.
            for (const auto& band : m_bands)
            {
                g.setColour(band.foreground);
                g.fillRect(band.area);
            }
            g.reduceClipRegion(m_curve);
        }
        for (const auto& band : m_bands)
        {
            // The bands run from top to bottom, so once the curve's lowest point is above a band,
            // neither it nor a later one has background to show.
            if (!(m_curveBottom > band.area.getY()))
                break;
            g.setColour(band.background);
            g.fillRect(band.area);
        }
    }
    g.setColour(Constants::LoudnessNowLineColour);
    g.fillRect(m_nowLine);
    g.setColour(Constants::LoudnessUniverseBoxColour);
    g.drawRect(m_windowBox, m_boxThickness);
}

void LoudnessUniverseGraph::resized()
{
    m_fullWidth = (float)getWidth();
    m_fullHeight = (float)getHeight();
    m_x0 = m_boxThickness;
    m_y0 = m_boxThickness;
    m_innerWidth = juce::jmax(0.0f, m_fullWidth - 2.0f * m_boxThickness);
    m_innerHeight = juce::jmax(0.0f, m_fullHeight - 2.0f * m_boxThickness);
    m_curveTop = m_curveBottom = m_y0 + m_innerHeight;
    m_nowLine = {-1000.0f, 0.0f, 1.0f, m_fullHeight};
    // Comes last because the bands and the box are computed from the inner size set above.
    ConfigureHorizontalBands();
}

void LoudnessUniverseGraph::ConfigureHorizontalBands()
{
    const auto relative = Constants::GetRelativeRangeForScaleRange(m_scaleRange);
    const float span = relative.getLength();
    // Without a scale range there is no target line: the lower band takes the whole height.
    const float e = span > 0.0f ? relative.getEnd() / span * m_innerHeight : 0.0f;
    m_bands.clearQuick();
    // The bands meet at the target, which is 0 on the relative scale: a range of -18 to 9 on a
    // height of 60 gives e = 9 / 27 * 60 = 20, so the upper band is 20 high and the lower one 40.
    m_bands.add({{m_x0, m_y0, m_innerWidth, e},
                 Constants::UpperLoudnessFgSegmentColour,
                 Constants::UpperLoudnessBgSegmentColour});
    m_bands.add({{m_x0, m_y0 + e, m_innerWidth, m_innerHeight - e},
                 Constants::LowerLoudnessFgSegmentColour,
                 Constants::LowerLoudnessBgSegmentColour});
    m_windowBox = {-1000.0f, 0.0f, 0.0f, m_fullHeight};
    PlaceWindowBox();
}
} // namespace DededIdaOrvo
