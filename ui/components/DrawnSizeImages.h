#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vantor
{
/** Pictures are stored at twice (or more) the size they are drawn at, and a
    film strip's frame scaled down again on every paint is what costs most when
    a large page repaints. This keeps one copy of each strip scaled once to its
    drawn size, shared by everything that draws that strip, so that a paint at
    the page's own scale copies pixels instead of resampling them.

    A copy lives as long as its source picture (whoever holds that, the image
    cache included); sources are taken as unchanging once drawn. Message
    thread only. */
namespace DrawnSizeImages
{
/** `source` scaled down by `divisor`, or an invalid image when there is
    nothing to gain or the sizes do not divide exactly (the caller then draws
    the source scaled as before). */
juce::Image Get(const juce::Image& source, int divisor);

/** What to draw for `source` stretched into a `width` x `height` area of `g`: the shared copy
    at that size when the source is an exact multiple of it and `g` draws at no more than one
    physical pixel per unit (a larger scale still gets the full picture), else `source`. */
juce::Image ForArea(const juce::Image& source, int width, int height, const juce::Graphics& g);
} // namespace DrawnSizeImages

/** An image component whose picture, stored at a multiple of the size it is shown at, is
    drawn from the shared copy at that size: a copy, not a resampling, on every paint. */
class DrawnSizeImageComponent : public juce::ImageComponent
{
public:
    using juce::ImageComponent::ImageComponent;
    void paint(juce::Graphics& g) override;
};
} // namespace Vantor
