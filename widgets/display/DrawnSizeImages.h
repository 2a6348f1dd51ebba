#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Vantor
{
/** Pictures are stored at twice (or more) the size they are drawn at, and a
    film strip's frame scaled down again on every paint is what costs most when
    a large page repaints. This keeps one copy of each strip scaled once to its
    drawn size, shared by everything that draws that strip, so that a paint at
    the page's own scale copies pixels instead of resampling them.

    A copy lives as long as anything else holds its source picture; sources
    are taken as unchanging once drawn. Message thread only. */
namespace DrawnSizeImages
{
/** `source` scaled down by `divisor`, or an invalid image when there is
    nothing to gain or the sizes do not divide exactly (the caller then draws
    the source scaled as before). */
juce::Image Get(const juce::Image& source, int divisor);
} // namespace DrawnSizeImages
} // namespace Vantor
