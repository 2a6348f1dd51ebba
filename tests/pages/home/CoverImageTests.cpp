/*
 * Checks that drawing a picture through CoverImage looks like scaling it afresh on every paint,
 * and that a scaled copy is made only when one is needed. Each case draws generated pictures into
 * an off-screen image, compares the pixels with a reference drawn directly through JUCE, and reads
 * CoverImage's counter of copies before and after. Enlarged pictures are expected to leave one
 * copy behind for the size last drawn, reduced ones none.
 */
#include "ComponentImage.h"
#include "CoverImage.h"

#include <gtest/gtest.h>

namespace
{
/** A picture with detail everywhere: stripes over a gradient. */
juce::Image Picture(juce::Image::PixelFormat format, int width, int height)
{
    juce::Image picture(format, width, height, true);
    juce::Graphics g(picture);
    g.setGradientFill(juce::ColourGradient(juce::Colours::darkblue, 0.0f, 0.0f, juce::Colours::orange,
                                           (float)width, (float)height, false));
    g.fillAll();
    g.setColour(juce::Colours::white.withAlpha(0.7f));
    // Stripes 2 px wide every 7 px give hard edges, where a wrong scale or offset produces large
    // channel differences; the gradient alone would hide a small shift.
    for (int x = 0; x < width; x += 7)
        g.fillRect(x, 0, 2, height);
    return picture;
}

/** The largest difference of a channel between two pictures of one size. */
int LargestDifference(const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt(x, y), q = b.getPixelAt(x, y);
            largest = std::max({largest, std::abs(p.getRed() - q.getRed()), std::abs(p.getGreen() - q.getGreen()),
                                std::abs(p.getBlue() - q.getBlue()), std::abs(p.getAlpha() - q.getAlpha())});
        }
    return largest;
}
} // namespace

TEST(CoverImage, APictureIsDrawnAsResamplingItWouldAndAnEnlargedOneIsResampledOnceASize)
{
    // Enlarged (the home page's background in a large window), reduced (a card's picture stored
    // at twice its size), each faded as a card fades its picture.
    struct Case
    {
        const char* name;
        juce::Image picture;
        juce::Rectangle<float> area;
        float opacity;
        // How many copies two draws in a row may make: one when the picture is enlarged, because
        // the second draw reuses it, and none when it is reduced.
        size_t copiesMade;
    };
    const Case cases[] = {
        {"enlarged", Picture(juce::Image::RGB, 127, 81), {3.0f, 5.0f, 250.0f, 120.0f}, 1.0f, 1},
        {"enlarged, faded", Picture(juce::Image::ARGB, 60, 40), {0.0f, 0.0f, 200.0f, 90.0f}, 0.6f, 1},
        {"reduced", Picture(juce::Image::ARGB, 380, 240), {18.0f, 16.0f, 190.0f, 120.0f}, 0.6f, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // What drawing the picture resampled every time gives, placed on whole pixels as the
        // copies are.
        const auto scale = std::max(c.area.getWidth() / (float)c.picture.getWidth(),
                                    c.area.getHeight() / (float)c.picture.getHeight());
        // The larger of the two ratios makes the picture cover the area, with the excess cut off
        // evenly on both sides. In the first case 250 / 127 = 1.97 beats 120 / 81 = 1.48, so x is
        // 3 and y is 65 - 79.7 = -14.7, rounded to -15.
        const auto x = std::round(c.area.getCentreX() - (float)c.picture.getWidth() * scale / 2.0f);
        const auto y = std::round(c.area.getCentreY() - (float)c.picture.getHeight() * scale / 2.0f);
        const auto resampled = ComponentImage::Draw(260, 140,
                                                    [&](juce::Graphics& g)
                                                    {
                                                        // A covering picture overhangs its area in one
                                                        // direction, so without this clip the reference
                                                        // would paint outside it.
                                                        g.reduceClipRegion(c.area.getSmallestIntegerContainer());
                                                        g.setOpacity(c.opacity);
                                                        g.drawImageTransformed(
                                                            c.picture, juce::AffineTransform::scale(scale).translated(x, y));
                                                    });

        // The counter runs on across tests, so only its increase is compared.
        const auto madeBefore = CoverImage::CountCopiesMade();
        const auto draw = [&] {
            return ComponentImage::Draw(260, 140, [&](juce::Graphics& g)
                                        { CoverImage::Draw(g, c.picture, c.area, c.opacity); });
        };
        const auto first = draw();
        const auto again = draw();
        EXPECT_EQ(CoverImage::CountCopiesMade() - madeBefore, c.copiesMade) << "a repaint resamples nothing";
        // The two ways of resampling may round a channel differently, so a small difference
        // passes. Two draws through CoverImage must match exactly, as the next line demands.
        EXPECT_LE(LargestDifference(first, resampled), 6);
        EXPECT_EQ(LargestDifference(again, first), 0);
    }
}

TEST(CoverImage, AnEnlargedPictureDrawnAtAnotherSizeIsResampledAgain)
{
    const auto picture = Picture(juce::Image::RGB, 50, 30);
    const auto madeBefore = CoverImage::CountCopiesMade();
    // Traced: 100 makes a copy, 140 replaces it, the second 140 reuses it, and going back to 100
    // has to make it anew, which gives three. Each width enlarges the 50 px picture.
    for (const auto width : {100.0f, 140.0f, 140.0f, 100.0f})
        ComponentImage::Draw(150, 90, [&](juce::Graphics& g)
                             { CoverImage::Draw(g, picture, {0.0f, 0.0f, width, 60.0f}); });
    EXPECT_EQ(CoverImage::CountCopiesMade() - madeBefore, 3u) << "one copy a picture, at its last size";
}
