#include "NineSliceImage.h"

#include <gtest/gtest.h>

namespace
{
juce::Image Render(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
    return image;
}

// A 30 x 30 source: 10 px corners, 10 px edges, a 10 x 10 centre, each part
// its own colour so that every destination part can be told apart.
juce::Image MakeSource()
{
    juce::Image image(juce::Image::ARGB, 30, 30, true);
    juce::Graphics g(image);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            g.setColour(juce::Colour(static_cast<juce::uint8>(40 + column * 80),
                                     static_cast<juce::uint8>(40 + row * 80), 200));
            g.fillRect(column * 10, row * 10, 10, 10);
        }
    return image;
}
} // namespace

TEST(NineSliceImage, AtTheImageSizeDrawsTheImageUnchanged)
{
    const auto source = MakeSource();
    NineSliceImage slices(source, {10, 10}, {20, 20});
    slices.setSize(30, 30);

    const auto drawn = Render(slices);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(drawn.getPixelAt(x, y), source.getPixelAt(x, y)) << x << "," << y;
}

TEST(NineSliceImage, CornersKeepTheirSizeWhileEdgesAndCentreStretch)
{
    const auto source = MakeSource();
    NineSliceImage slices(source, {10, 10}, {20, 20});
    slices.setSize(90, 60);
    const auto drawn = Render(slices);

    struct Probe
    {
        int x, y;   // in the stretched component
        int sx, sy; // the source pixel that must show there
    };
    const Probe probes[] = {
        {5, 5, 5, 5},     // top-left corner
        {85, 5, 25, 5},   // top-right corner, still 10 px wide
        {5, 55, 5, 25},   // bottom-left corner, still 10 px high
        {85, 55, 25, 25}, // bottom-right corner
        {45, 5, 15, 5},   // top edge stretched along its length
        {5, 30, 5, 15},   // left edge
        {45, 30, 15, 15}, // centre
        {79, 49, 15, 15}, // centre reaches the right and bottom columns
    };
    for (const auto& p : probes)
        EXPECT_EQ(drawn.getPixelAt(p.x, p.y), source.getPixelAt(p.sx, p.sy)) << p.x << "," << p.y;
}

TEST(NineSliceImage, WithoutAnImageDrawsNothing)
{
    NineSliceImage slices(juce::Image(), {25, 25}, {96, 96});
    slices.setSize(120, 120);
    const auto drawn = Render(slices);

    for (int y = 0; y < 120; y += 7)
        for (int x = 0; x < 120; x += 7)
            ASSERT_EQ(drawn.getPixelAt(x, y).getAlpha(), 0);
}
