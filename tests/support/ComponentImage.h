#pragma once

// Paints components and looks headless into images, for tests that check what
// is drawn.

#include <juce_gui_basics/juce_gui_basics.h>

namespace ComponentImage
{
/** The component as it paints itself (with its children), on a transparent ground. */
inline juce::Image Render(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, juce::jmax(1, component.getWidth()),
                      juce::jmax(1, component.getHeight()), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
    return image;
}

/** What `draw` paints into a transparent image of the given size. */
template <typename Painter> juce::Image Draw(int width, int height, Painter&& draw)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    draw(g);
    return image;
}

/** True when every pixel of `area` is fully transparent. */
inline bool IsClear(const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt(x, y).getAlpha() != 0)
                return false;
    return true;
}

/** True when the two images hold the same pixels. */
inline bool Same(const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}

/** The largest difference of one colour channel (alpha included) between two colours. */
inline int Distance(juce::Colour a, juce::Colour b)
{
    return juce::jmax(std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                      std::abs(a.getBlue() - b.getBlue()), std::abs(a.getAlpha() - b.getAlpha()));
}

/** The largest `Distance` between two images' pixels at the same place (over `a`'s area). */
inline int LargestDistance(const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            largest = juce::jmax(largest, Distance(a.getPixelAt(x, y), b.getPixelAt(x, y)));
    return largest;
}
} // namespace ComponentImage
