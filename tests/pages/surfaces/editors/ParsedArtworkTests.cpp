// The icons a surface page draws hundreds of times are parsed once and copied for every caller.
#include "ParsedArtwork.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
juce::Image Drawn(const juce::Drawable& drawable)
{
    juce::Image image(juce::Image::ARGB, 24, 24, true);
    juce::Graphics g(image);
    drawable.drawWithin(g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    return image;
}

bool SamePixels(const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}
} // namespace

TEST(ParsedArtwork, EveryCallerGetsAFreshCopyDrawnAsTheArtworkAndItsOwnToRecolour)
{
    const auto parsed =
        juce::Drawable::createFromImageData(BinaryData::ico_pencil_svg, BinaryData::ico_pencil_svgSize);
    ASSERT_NE(parsed, nullptr);

    auto first = ParsedArtwork::CopyOf(BinaryData::ico_pencil_svg, BinaryData::ico_pencil_svgSize);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(SamePixels(Drawn(*first), Drawn(*parsed)));

    // A caller dims its copy: the next caller still gets the artwork's own colours.
    first->replaceColour(juce::Colours::white, juce::Colours::white.withAlpha(0.33f));
    auto second = ParsedArtwork::CopyOf(BinaryData::ico_pencil_svg, BinaryData::ico_pencil_svgSize);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second.get(), first.get());
    EXPECT_TRUE(SamePixels(Drawn(*second), Drawn(*parsed)));
    EXPECT_FALSE(SamePixels(Drawn(*first), Drawn(*parsed)));

    // Another artwork is its own drawing.
    auto box = ParsedArtwork::CopyOf(BinaryData::ico_checkbox_svg, BinaryData::ico_checkbox_svgSize);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(SamePixels(Drawn(*box), Drawn(*parsed)));
    EXPECT_EQ(ParsedArtwork::CopyOf("not a drawing", 13), nullptr);
}
