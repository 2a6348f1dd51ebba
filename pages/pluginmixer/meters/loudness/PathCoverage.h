#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace DededIdaOrvo
{
/** The anti-aliased coverage of a filled path over a width x height pixel area, worked out
    exactly as the software renderer's edge tables do, but into buffers kept from one build to
    the next: a graph redrawn at the block rate allocates nothing once warmed up. Rows are
    walked with the same callbacks as juce::EdgeTable::iterate. */
class PathCoverage
{
public:
    void Build(const juce::Path& path, const juce::AffineTransform& transform, int width, int height);

    int GetHeight() const noexcept { return m_height; }

    /** Walks row `y` as juce::EdgeTable::iterate would after the row was intersected with a
        band covering it at `rowLevel` (0-255, 255 for a whole row). */
    template <class Callback> void IterateRow(int y, int rowLevel, Callback& callback) const
    {
        const auto* item = m_items.data() + m_rowStarts[(size_t)y];
        int numPoints = m_rowCounts[(size_t)y];
        if (--numPoints <= 0 || rowLevel <= 0)
            return;

        int x = item->x;
        int levelAccumulator = 0;
        callback.setEdgeTableYPos(y);
        while (--numPoints >= 0)
        {
            // An intersection with a band scales every run's level the same way.
            const int level = (rowLevel * (item->level + 1)) >> 8;
            ++item;
            const int endX = item->x;
            const int endOfRun = endX >> 8;
            if (endOfRun == (x >> 8))
            {
                // A run inside one pixel only adds to that pixel's share.
                levelAccumulator += (endX - x) * level;
            }
            else
            {
                levelAccumulator += (0x100 - (x & 0xff)) * level;
                levelAccumulator >>= 8;
                x >>= 8;
                if (levelAccumulator > 0)
                {
                    if (levelAccumulator >= 255)
                        callback.handleEdgeTablePixelFull(x);
                    else
                        callback.handleEdgeTablePixel(x, levelAccumulator);
                }
                if (level > 0)
                {
                    const int numPix = endOfRun - ++x;
                    if (numPix > 0)
                        callback.handleEdgeTableLine(x, numPix, level);
                }
                levelAccumulator = (endX & 0xff) * level;
            }
            x = endX;
        }

        levelAccumulator >>= 8;
        if (levelAccumulator > 0)
        {
            x >>= 8;
            if (levelAccumulator >= 255)
                callback.handleEdgeTablePixelFull(x);
            else
                callback.handleEdgeTablePixel(x, levelAccumulator);
        }
    }

private:
    struct Edge
    {
        int row, x, winding;
    };
    struct Item
    {
        int x, level;
    };

    int m_width = 0, m_height = 0;
    std::vector<Edge> m_edges;
    std::vector<int> m_rowStarts; // where each row's items begin
    std::vector<int> m_rowCounts; // how many items each row keeps after merging
    std::vector<Item> m_items;
};
} // namespace DededIdaOrvo
