#pragma once

#include <juce_graphics/juce_graphics.h>

namespace CoverImage
{
/** Draws `image` scaled by the larger of the two ratios between `area` and
    the image, centred, so that it covers the whole area; whatever falls
    outside the area is clipped. An empty image draws nothing. */
void Draw(juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area, float opacity = 1.0f);
} // namespace CoverImage
