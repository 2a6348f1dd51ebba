#pragma once

#include "ContentContainer.h"
#include "CoveredOpacity.h"

/** One row of the strip grid (top, middle or bottom): opaque while the strip parts and
    placeholders in it cover it, so that nothing behind the row is painted and the search for
    what children cover stops at the row rather than walking its hundreds of parts. */
class GridRow : public VantorOrvo::ContentContainer, public CoveredOpacity::Follower
{
public:
    GridRow() = default;
    CoveredOpacity& GetCoveredOpacity() noexcept override { return m_coverage; }

private:
    CoveredOpacity m_coverage{*this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GridRow)
};
