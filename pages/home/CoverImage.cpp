/*
 * Passes cover-style drawing on to DrawnSizeImages, with image, area and opacity unchanged.
 */
#include "CoverImage.h"

#include "DrawnSizeImages.h"

namespace CoverImage
{
void Draw(juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area, float opacity)
{
    Vantor::DrawnSizeImages::DrawCover(g, image, area, opacity);
}
} // namespace CoverImage
