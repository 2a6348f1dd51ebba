/*
 * Draws incoming intensity values as a diamond of pixels in an image, with an outline and diagonal
 * axes over it. Two lookup tables, shared by the instances and built once, turn a value's running
 * number into a column and row. Each data notification colours its own stretch of pixels straight
 * into the image, and a chunk that reaches the end of the frame asks for a repaint. The paths
 * follow the component's height alone and are rebuilt on resize, so painting just draws ready-made
 * shapes.
 */
#include "MeterPluginOrvoLissajousGraph.h"

#include "MeterPluginOrvoGUIConstants.h"

#include <cmath>

namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
/** The diamond's pixels row by row from the top, each row left to right. */
struct PixelTables
{
    PixelTables()
    {
        int k = 0;
        for (int row = 0; row < MeterPluginOrvoLissajousGraph::kImageSize; ++row)
        {
            // Row 0 has inset 92 and holds the single column 92; row 1 holds columns 91 to 93 as k
            // = 1 to 3; row 92 spans all 185. The widths add up to 2 * 92 * 92 + 185 = 17113,
            // which the assertion checks.
            const auto inset = std::abs(row - MeterPluginOrvoLissajousGraph::kCentre);
            for (int column = inset; column <= MeterPluginOrvoLissajousGraph::kImageSize - 1 - inset;
                 ++column)
            {
                columns[(size_t)k] = (juce::uint8)column;
                rows[(size_t)k] = (juce::uint8)row;
                ++k;
            }
        }
        jassert(k == MeterPluginOrvoLissajousGraph::kPixelCount);
    }

    // A byte is enough for either coordinate, since the largest is 184.
    std::array<juce::uint8, MeterPluginOrvoLissajousGraph::kPixelCount> columns{};
    std::array<juce::uint8, MeterPluginOrvoLissajousGraph::kPixelCount> rows{};
};

const PixelTables& Tables()
{
    static const PixelTables tables;
    return tables;
}

juce::Point<float> Intersection(juce::Line<float> a, juce::Line<float> b)
{
    juce::Point<float> p;
    a.intersects(b, p);
    return p;
}
} // namespace

MeterPluginOrvoLissajousGraph::MeterPluginOrvoLissajousGraph(const VantorOrvo::PageContext& context,
                                                             const VantorOrvoVmPath& path, int slot)
    : MeterPluginsOrvoDataListener(context.commsManager, path,
                                   Vantor::ZelProperties::MeterPluginDataType_Lissajous, slot),
      m_image(juce::Image::ARGB, kImageSize, kImageSize, true)
{
    // The first call builds the tables, so the first chunk finds them ready.
    Tables();
}

MeterPluginOrvoLissajousGraph::~MeterPluginOrvoLissajousGraph() = default;

juce::Point<int> MeterPluginOrvoLissajousGraph::PixelOf(int k)
{
    const auto& tables = Tables();
    return {tables.columns[(size_t)k], tables.rows[(size_t)k]};
}

juce::PixelARGB MeterPluginOrvoLissajousGraph::ColourFor(float intensity)
{
    // Out-of-range intensities would wrap the 8-bit components.
    const auto v = std::isnan(intensity) ? 0.0f : juce::jlimit(0.0f, 1.0f, intensity);
    // Both ends of the range fit a byte: 0 gives (28, 28, 28) and 1 gives (239, 255, 133).
    return juce::PixelARGB(255, (juce::uint8)(28.0f + 211.0f * v), (juce::uint8)(28.0f + 227.0f * v),
                           (juce::uint8)(28.0f + 105.0f * v));
}

void MeterPluginOrvoLissajousGraph::OnDataChange()
{
    const auto& values = GetFrontValues();
    const auto& intensities = values.m_currentValues;
    if (intensities.empty())
        return;

    const auto& tables = Tables();
    // A 64-bit index: an offset near the int limit must not wrap back into the tables.
    const auto offset = (juce::int64)values.m_chunkOffset;
    {
        const juce::Image::BitmapData pixels(m_image, juce::Image::BitmapData::writeOnly);
        for (size_t i = 0; i < intensities.size(); ++i)
        {
            const auto k = offset + (juce::int64)i;
            // Keeps the table lookups in range: with an offset of 17110 and five values, the first
            // three land on the last pixels and the other two are dropped.
            if (k < 0 || k >= kPixelCount)
                continue;
            auto* pixel = reinterpret_cast<juce::PixelARGB*>(
                pixels.getPixelPointer(tables.columns[(size_t)k], tables.rows[(size_t)k]));
            *pixel = ColourFor(intensities[i]);
        }
    }

    // Only the chunk that completes a frame repaints; earlier chunks just write pixels.
    if (offset + (juce::int64)intensities.size() >= (juce::int64)values.m_maxValueCount)
    {
        ++m_frameRepaints;
        repaint();
    }
}

void MeterPluginOrvoLissajousGraph::resized()
{
    const auto c = (float)getHeight();
    const auto d = c / 2.0f;

    juce::Path outline;
    outline.startNewSubPath(d, 0.0f);
    outline.lineTo(c, d);
    outline.lineTo(d, c);
    outline.lineTo(0.0f, d);
    outline.closeSubPath();
    m_outline = outline.createPathWithRoundedCorners(2.0f);

    const juce::Line<float> main(0.0f, 0.0f, c, c), anti(0.0f, c, c, 0.0f);
    // With c = 188 the diagonals cross the edges at A (141, 141), B (47, 47), C (141, 47) and D
    // (47, 141).
    const auto A = Intersection(main, {c, d, d, c});
    const auto B = Intersection(main, {0.0f, d, d, 0.0f});
    const auto C = Intersection(anti, {d, 0.0f, c, d});
    const auto D = Intersection(anti, {d, c, 0.0f, d});

    m_outerAxes.clear();
    m_outerAxes.addLineSegment({{0.0f, 0.0f}, B}, 1.0f);
    m_outerAxes.addLineSegment({{c, c}, A}, 1.0f);
    m_outerAxes.addLineSegment({{0.0f, c}, D}, 1.0f);
    m_outerAxes.addLineSegment({{c, 0.0f}, C}, 1.0f);

    m_innerAxes.clear();
    // Both ends are pulled half a pixel towards the centre, which keeps the inner lines off the
    // middle of the one-pixel outline.
    m_innerAxes.addLineSegment({A.x - 0.5f, A.y - 0.5f, B.x + 0.5f, B.y + 0.5f}, 1.0f);
    m_innerAxes.addLineSegment({C.x - 0.5f, C.y + 0.5f, D.x + 0.5f, D.y - 0.5f}, 1.0f);
}

void MeterPluginOrvoLissajousGraph::paint(juce::Graphics& g)
{
    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    g.drawImageAt(m_image, 1, 1);
    g.setColour(Constants::LissajousBorderColour);
    g.strokePath(m_outline,
                 juce::PathStrokeType(1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.fillPath(m_outerAxes);
    g.setColour(Constants::LissajousInnerLineColour);
    g.fillPath(m_innerAxes);
}
