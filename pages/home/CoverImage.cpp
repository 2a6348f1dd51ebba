#include "CoverImage.h"

namespace CoverImage
{
void Draw(juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area, float opacity)
{
    if (!image.isValid() || area.isEmpty())
        return;

    const auto scale = juce::jmax(area.getWidth() / static_cast<float>(image.getWidth()),
                                  area.getHeight() / static_cast<float>(image.getHeight()));
    const auto width = static_cast<float>(image.getWidth()) * scale;
    const auto height = static_cast<float>(image.getHeight()) * scale;

    juce::Graphics::ScopedSaveState state(g);
    g.reduceClipRegion(area.getSmallestIntegerContainer());
    g.setOpacity(opacity);
    g.drawImageTransformed(image, juce::AffineTransform::scale(scale).translated(
                                      area.getCentreX() - width / 2.0f, area.getCentreY() - height / 2.0f));
}
} // namespace CoverImage
