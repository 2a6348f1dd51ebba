// The rows are built the way juce::EdgeTable builds them from a path (same sub-pixel steps,
// same rounding), so a picture drawn from this coverage matches one drawn through a path clip.
// The edge table itself allocates its rows afresh for every path and, intersected with a
// clip, widens them again; for a curve of some 600 points that churn of large blocks cost
// several milliseconds a paint on a loaded machine.
#include "PathCoverage.h"

#include <algorithm>
#include <cmath>

namespace DededIdaOrvo
{
namespace
{
constexpr int kScale = 256;
}

void PathCoverage::Build(const juce::Path& path, const juce::AffineTransform& transform, int width,
                         int height)
{
    m_width = juce::jmax(0, width);
    m_height = juce::jmax(0, height);
    m_edges.clear();

    const int rightLimit = kScale * m_width;
    const int heightLimit = kScale * m_height;

    juce::PathFlatteningIterator iter(path, transform);
    while (iter.next())
    {
        auto y1 = juce::roundToInt(iter.y1 * 256.0f);
        auto y2 = juce::roundToInt(iter.y2 * 256.0f);
        if (y1 == y2)
            continue;

        const auto startY = y1;
        int direction = -1;
        if (y1 > y2)
        {
            std::swap(y1, y2);
            direction = 1;
        }
        y1 = juce::jmax(y1, 0);
        y2 = juce::jmin(y2, heightLimit);
        if (y1 >= y2)
            continue;

        // The same mixed float and double arithmetic as the edge table, so each x rounds alike.
        const double startX = 256.0f * iter.x1;
        const double multiplier = (iter.x2 - iter.x1) / (iter.y2 - iter.y1);
        const auto stepSize = juce::jlimit(1, 256, 256 / (1 + (int)std::abs(multiplier)));
        do
        {
            const auto step = juce::jmin(stepSize, y2 - y1, 256 - (y1 & 255));
            auto x = juce::roundToInt(startX + multiplier * ((y1 + (step >> 1)) - startY));
            x = juce::jlimit(0, juce::jmax(0, rightLimit - 1), x);
            m_edges.push_back({y1 / kScale, x, direction * step});
            y1 += step;
        } while (y1 < y2);
    }

    // Bucket the edges by row, then sort and merge each row as the edge table does.
    m_rowCounts.assign((size_t)m_height, 0);
    m_rowStarts.assign((size_t)m_height + 1, 0);
    for (const auto& edge : m_edges)
        ++m_rowStarts[(size_t)edge.row + 1];
    for (size_t row = 0; row < (size_t)m_height; ++row)
        m_rowStarts[row + 1] += m_rowStarts[row];
    m_items.resize(m_edges.size());
    for (const auto& edge : m_edges)
    {
        auto& filled = m_rowCounts[(size_t)edge.row];
        m_items[(size_t)(m_rowStarts[(size_t)edge.row] + filled++)] = {edge.x, edge.winding};
    }

    const bool nonZero = path.isUsingNonZeroWinding();
    for (size_t row = 0; row < (size_t)m_height; ++row)
    {
        const int num = m_rowCounts[row];
        if (num == 0)
            continue;
        auto* items = m_items.data() + m_rowStarts[row];
        auto* const itemsEnd = items + num;
        std::sort(items, itemsEnd, [](const Item& a, const Item& b) { return a.x < b.x; });

        auto* src = items;
        auto* dest = items;
        int level = 0;
        while (src < itemsEnd)
        {
            level += src->level;
            const auto x = src->x;
            ++src;
            while (src < itemsEnd && src->x == x)
                level += (src++)->level;

            auto corrected = std::abs(level);
            if (corrected / kScale != 0)
            {
                if (nonZero)
                {
                    corrected = 255;
                }
                else
                {
                    corrected &= 511;
                    if (corrected / kScale != 0)
                        corrected = 511 - corrected;
                }
            }
            *dest++ = {x, corrected};
        }
        (dest - 1)->level = 0;
        m_rowCounts[row] = (int)(dest - items);
    }
}
} // namespace DededIdaOrvo
