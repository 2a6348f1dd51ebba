#pragma once

#include <juce_graphics/juce_graphics.h>

namespace CoverImage
{
/** Draws `image` scaled by the larger of the two ratios between `area` and
    the image, centred, so that it covers the whole area; whatever falls
    outside the area is clipped. An empty image draws nothing.

    A picture that reaches the device smaller or larger than it is stored is drawn from a copy
    made once at that device size (one per picture), placed at the whole device pixel nearest its
    place: a page's repaints copy pixels instead of resampling the picture every time. Message
    thread only. */
void Draw(juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area, float opacity = 1.0f);

/** How many enlarged copies have been made so far. */
size_t CountCopiesMade();
} // namespace CoverImage
