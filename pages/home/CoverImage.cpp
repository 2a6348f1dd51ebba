#include "CoverImage.h"

#include "DrawnSizeImages.h"

#include <vector>

namespace CoverImage
{
namespace
{
/** A picture enlarged once to the device size it covers an area at. It holds its source: a copy
    must not outlive what it was made from, and the pictures enlarged (the home page's background)
    live as long as the program anyway. */
struct Enlarged
{
    juce::Image source;
    juce::Image copy;
};

/** One copy a picture, at the size it was last drawn: a window resized makes it again. */
std::vector<Enlarged>& TheCopies()
{
    static std::vector<Enlarged> copies;
    return copies;
}

size_t& CopiesMade()
{
    static size_t made = 0;
    return made;
}

/** Larger copies than this are not kept: the picture is drawn enlarged as it is. */
constexpr int kMaxCopyPixels = 4096 * 4096;

const juce::Image& EnlargedCopy(const juce::Image& source, int width, int height)
{
    auto& copies = TheCopies();
    auto found = std::find_if(copies.begin(), copies.end(),
                              [&source](const Enlarged& held)
                              { return held.source.getPixelData() == source.getPixelData(); });
    if (found != copies.end() && found->copy.getWidth() == width && found->copy.getHeight() == height)
        return found->copy;

    juce::Image copy(source.hasAlphaChannel() ? juce::Image::ARGB : juce::Image::RGB, width, height,
                     source.hasAlphaChannel());
    {
        juce::Graphics g(copy);
        g.drawImageTransformed(source,
                               juce::AffineTransform::scale((float)width / (float)source.getWidth(),
                                                            (float)height / (float)source.getHeight()));
    }
    ++CopiesMade();
    if (found == copies.end())
        found = copies.insert(copies.end(), {source, {}});
    found->copy = std::move(copy);
    return found->copy;
}
} // namespace

void Draw(juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area, float opacity)
{
    if (!image.isValid() || area.isEmpty())
        return;

    const auto scale = juce::jmax(area.getWidth() / static_cast<float>(image.getWidth()),
                                  area.getHeight() / static_cast<float>(image.getHeight()));
    const auto width = static_cast<float>(image.getWidth()) * scale;
    const auto height = static_cast<float>(image.getHeight()) * scale;
    const auto x = area.getCentreX() - width / 2.0f, y = area.getCentreY() - height / 2.0f;

    juce::Graphics::ScopedSaveState state(g);
    g.reduceClipRegion(area.getSmallestIntegerContainer());
    g.setOpacity(opacity);

    const auto device = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto copyWidth = juce::roundToInt(width * device), copyHeight = juce::roundToInt(height * device);
    if (scale * device < 1.0f)
    {
        // Reduced: drawn from the shared copy at the size it reaches the device.
        Vantor::DrawnSizeImages::DrawFrame(
            g, image, 1, true, 0, area,
            juce::RectanglePlacement(juce::RectanglePlacement::centred |
                                     juce::RectanglePlacement::fillDestination));
        return;
    }
    if (scale * device == 1.0f || copyWidth <= 0 || copyHeight <= 0 ||
        (juce::int64)copyWidth * copyHeight > kMaxCopyPixels)
    {
        g.drawImageTransformed(image, juce::AffineTransform::scale(scale).translated(x, y));
        return;
    }

    // Enlarged (the background of a window larger than the picture): resampled once, then copied
    // on every paint at the whole device pixel nearest its place.
    const auto& copy = EnlargedCopy(image, copyWidth, copyHeight);
    g.drawImageTransformed(copy,
                           juce::AffineTransform::scale(1.0f / device)
                               .translated(std::round(x * device) / device, std::round(y * device) / device));
}

size_t CountCopiesMade()
{
    return CopiesMade();
}
} // namespace CoverImage
