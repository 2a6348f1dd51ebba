/*
 * Turns each histogram block into a closed outline and paints the bands' background colours
 * everywhere, then their foreground colours inside that outline. A block is copied, compared with
 * the last one drawn and only then mapped onto the window derived from target and scale range.
 * Nothing is built until a size is set, and a change of either value empties the cache to force a
 * rebuild.
 */
#include "LoudnessHistogram.h"

#include "LoudnessModule.h"

#include <algorithm>
#include <cmath>

namespace Constants = MeterPluginOrvoGUIConstants;

namespace DededIdaOrvo
{
LoudnessHistogram::LoudnessHistogram(CommsManager& comms, const VantorOrvoVmPath& basePath, int meterDataKind,
                                     int slot, juce::Value& target, juce::Value& scaleRange)
    : MeterPluginsOrvoDataListener(comms, basePath, meterDataKind, slot)
{
    m_target.referTo(target);
    m_scaleRange.GetValue().referTo(scaleRange);
    m_cache.reserve(kExpectedValueCount);
    m_incoming.reserve(kExpectedValueCount);
    // A path point takes three floats (marker, x, y): 120 bins, the start and the last corner need
    // 366 and the closing marker one, within the 372 reserved.
    m_shape.preallocateSpace(3 * (kExpectedValueCount + 4));
    UpdateDisplayRange();
    m_target.addListener(this);
    m_scaleRange.GetValue().addListener(this);
}

LoudnessHistogram::~LoudnessHistogram()
{
    m_scaleRange.GetValue().removeListener(this);
    m_target.removeListener(this);
}

void LoudnessHistogram::UpdateDisplayRange()
{
    m_displayRange = LoudnessAbsoluteRange(m_target, m_scaleRange);
}

void LoudnessHistogram::OnDataChange()
{
    const auto& values = GetFrontValues();
    if (m_width == 0.0f || m_height == 0.0f || !isVisible())
        return;
    if ((int)values.m_currentValues.size() != kExpectedValueCount)
        return;

    // A bin that is not a number counts as empty; the block is compared as it will be drawn.
    m_incoming.clear();
    for (const auto value : values.m_currentValues)
    {
        const auto v = (float)value;
        m_incoming.push_back(std::isnan(v) ? 0.0f : v);
    }
    if (!m_cache.empty() && m_cache == m_incoming)
        return;

    const auto displayStart = m_displayRange.getStart();
    const auto displaySpan = m_displayRange.getLength();
    // An empty window would divide every level by zero: the last shape stays.
    if (!(displaySpan > 0.0f))
        return;

    m_shape.clear();
    // Starts beyond the bottom right corner, so the closing edge runs outside the visible area.
    m_shape.startNewSubPath(m_width + 1.0f, m_height + 10.0f);
    const auto binStep = (kBinEnd - kBinStart) / (float)(kExpectedValueCount - 1);
    const auto valueSpan = m_valueRange.getLength();
    for (int i = 0; i < kExpectedValueCount; ++i)
    {
        const auto level = kBinStart + (float)i * binStep;
        // One level of margin carries the outline past both edges: a window of -41 to -14 keeps
        // the bins from -41.5 to -13.5.
        if (level < displayStart - 1.0f || level > m_displayRange.getEnd() + 1.0f)
            continue;
        const auto share = m_incoming[(size_t)i];
        // Shares grow leftwards: at width 40, 0 lies on the right edge and 0.25 at x 30.
        const auto x = m_width - (share - m_valueRange.getStart()) / valueSpan * m_width;
        const auto y = m_height - (level - displayStart) / displaySpan * m_height;
        m_shape.lineTo(x, y);
    }
    m_shape.lineTo(m_width + 1.0f, -10.0f);
    m_shape.closeSubPath();

    // Swapping keeps both buffers' storage for the next block.
    std::swap(m_cache, m_incoming);
    ++m_shapeBuilds;
    repaint();
}

void LoudnessHistogram::paint(juce::Graphics& g)
{
    {
        const juce::Graphics::ScopedSaveState state(g);
        for (const auto& band : m_bands)
        {
            g.setColour(band.background);
            g.fillRect(band.area);
        }
        g.reduceClipRegion(m_shape);
        for (const auto& band : m_bands)
        {
            g.setColour(band.foreground);
            g.fillRect(band.area);
        }
    }

    g.setColour(Constants::LoudnessHorizontalLinesColour);
    for (const auto& line : m_lines)
        g.drawLine(line, 1.0f);
}

void LoudnessHistogram::resized()
{
    m_width = (float)getWidth();
    m_height = (float)getHeight();
    LoudnessModule::ConfigureHorizontalLinesAndBands(m_lines, m_bands, m_scaleRange, m_width, m_height);
}

void LoudnessHistogram::valueChanged(juce::Value& value)
{
    UpdateDisplayRange();
    // The next block is drawn on the new scale even if its bins did not change.
    m_cache.clear();
    // The lines and bands are computed from the scale range and the size, not the target, so a
    // target change leaves them as they are.
    if (value.refersToSameSourceAs(m_scaleRange.GetValue()))
        resized();
}
} // namespace DededIdaOrvo
