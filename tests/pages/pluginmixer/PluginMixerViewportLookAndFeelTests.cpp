/*
 * Draws scrollbars and an image button through the plug-in mixer viewports' look into off-screen
 * images and checks single pixels against the mixer's colours. The scrollbar tests go through
 * DrawBar, which calls the look directly with a chosen thumb position, so no viewport or window is
 * needed. They pin down one rule: the thumb is inset by 5 px on all four sides, and nothing is
 * drawn when that leaves no size. The last test compares the look with the application's own,
 * pixel by pixel, and watches the count of held image copies, so there the order of the drawing
 * calls matters.
 */
#include "ComponentImage.h"
#include "DrawnSizeImages.h"
#include "PluginMixerConstants.h"
#include "PluginMixerViewportLookAndFeel.h"
#include "VarnixLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// Length runs along the bar and breadth across it, whichever way it lies, so the same numbers
// describe a horizontal and a vertical bar. The last argument to drawScrollbar, the pressed state,
// is always false here.
juce::Image DrawBar(bool vertical, int length, int breadth, int thumbStart, int thumbSize, bool mouseOver)
{
    PluginMixerViewportLookAndFeel look;
    juce::ScrollBar bar(vertical);
    const int width = vertical ? breadth : length;
    const int height = vertical ? length : breadth;
    return ComponentImage::Draw(width, height,
                                [&](juce::Graphics& g) {
                                    look.drawScrollbar(g, bar, 0, 0, width, height, vertical, thumbStart,
                                                       thumbSize, mouseOver, false);
                                });
}
} // namespace

TEST(PluginMixerViewportLookAndFeel, ScrollbarsAreSixteenPixelsThick)
{
    PluginMixerViewportLookAndFeel look;
    EXPECT_EQ(look.getDefaultScrollbarWidth(), 16);
}

TEST(PluginMixerViewportLookAndFeel, TheHighlightMovesEachChannelAFifthOfTheWayToWhiteRoundedDown)
{
    struct Case
    {
        juce::uint32 thumb, highlighted;
    };
    // Each channel gains a fifth of its distance to 255, cut to a whole number. For 0x60, or 96,
    // that is 159 / 5 = 31, giving 127 or 0x7f; white has no distance left and stays as it is.
    const Case cases[] = {
        {0xff646464, 0xff838383}, // 100 -> 131: floating point would give 130
        {0xff000000, 0xff333333}, {0xffffffff, 0xffffffff}, {0x80010203, 0x80333435}, // alpha kept
        {0xff606062, 0xff7f7f81},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluginMixerViewportLookAndFeel::HighlightedThumbColour(juce::Colour(c.thumb)).getARGB(),
                  c.highlighted)
            << std::hex << c.thumb;
}

TEST(PluginMixerViewportLookAndFeel, AHorizontalBarDrawsItsThumbSixHighAtYFive)
{
    // Thumb from 20, 60 long: drawn from x 25, 50 wide.
    const auto image = DrawBar(false, 200, 16, 20, 60, false);
    const auto ground = PluginMixerConstants::ScrollBarBackgroundColour;
    const auto thumb = PluginMixerConstants::ScrollBarThumbColour;
    // A breadth of 16 less 5 on each side leaves the six rows 5 to 10. Column 50 lies well inside
    // the thumb, so only the row decides the colour.
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(image.getPixelAt(50, y), y >= 5 && y <= 10 ? thumb : ground) << "y " << y;
    // The thumb covers columns 25 to 74. The samples lie just outside and just inside each end;
    // the end columns themselves are not read.
    EXPECT_EQ(image.getPixelAt(24, 8), ground);
    EXPECT_EQ(image.getPixelAt(26, 8), thumb);
    EXPECT_EQ(image.getPixelAt(73, 8), thumb);
    EXPECT_EQ(image.getPixelAt(75, 8), ground);
}

TEST(PluginMixerViewportLookAndFeel, AVerticalBarDrawsItsThumbSixWideAtXFive)
{
    const auto image = DrawBar(true, 200, 16, 20, 60, false);
    const auto ground = PluginMixerConstants::ScrollBarBackgroundColour;
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(image.getPixelAt(x, 50),
                  x >= 5 && x <= 10 ? PluginMixerConstants::ScrollBarThumbColour : ground)
            << "x " << x;
    EXPECT_EQ(image.getPixelAt(8, 24), ground);
    // Row 75 is the first one past the thumb, as 25 + 50 = 75.
    EXPECT_EQ(image.getPixelAt(8, 75), ground);
}

TEST(PluginMixerViewportLookAndFeel, ThePointerOverTheBarBrightensTheThumb)
{
    const auto image = DrawBar(false, 200, 16, 20, 60, true);
    EXPECT_EQ(image.getPixelAt(50, 8), PluginMixerViewportLookAndFeel::HighlightedThumbColour(
                                           PluginMixerConstants::ScrollBarThumbColour));
    // Row 2 lies above the thumb, so this shows that the highlight leaves the ground alone.
    EXPECT_EQ(image.getPixelAt(50, 2), PluginMixerConstants::ScrollBarBackgroundColour);
}

TEST(PluginMixerViewportLookAndFeel, ATooShortThumbOrTooThinBarDrawsOnlyTheGround)
{
    const auto ground = PluginMixerConstants::ScrollBarBackgroundColour;
    // Both cases come out at exactly nothing after the inset: a thumb 10 long and a bar 10 thick
    // each lose 5 + 5. ASSERT stops at the first wrong pixel instead of reporting thousands.
    for (const auto& image : {DrawBar(false, 200, 16, 20, 10, false), DrawBar(false, 200, 10, 20, 60, false)})
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_EQ(image.getPixelAt(x, y), ground) << x << ", " << y;
}

TEST(PluginMixerViewportLookAndFeel, ImageButtonsInTheGridAreDrawnAsTheApplicationsLookDrawsThem)
{
    // Every strip in the grid inherits the viewports' look: its image buttons must not fall back
    // to the framework's resampling of their pictures on every paint.
    juce::Image picture(juce::Image::ARGB, 40, 24, true);
    // Colour and alpha change from pixel to pixel, so a shifted or differently scaled drawing
    // would show up in the comparison.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            picture.setPixelAt(x, y,
                               juce::Colour((juce::uint8)(x * 6), (juce::uint8)(y * 10), 90,
                                            (juce::uint8)(80 + (x * y) % 170)));
    PluginMixerViewportLookAndFeel grid;
    VarnixLookAndFeel application;
    juce::ImageButton button;
    for (const auto enabled : {true, false})
    {
        button.setEnabled(enabled);
        const auto draw = [&](juce::LookAndFeel& look)
        {
            return ComponentImage::Draw(
                30, 20,
                [&](juce::Graphics& g)
                { look.drawImageButton(g, &picture, 3, 4, 20, 12, juce::Colour(0x40ff0000), 0.8f, button); });
        };
        // The count is compared with its value just before the draw, as copies may already be
        // held. The grid's look draws first, so the new copy must come from it. The disabled pass
        // uses the same picture at the same 20 by 12 size and must add none.
        const auto held = Vantor::DrawnSizeImages::CountHeld();
        const auto drawn = draw(grid);
        EXPECT_EQ(Vantor::DrawnSizeImages::CountHeld(), enabled ? held + 1 : held)
            << "drawn from the picture's copy at its drawn size";
        const auto expected = draw(application);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(drawn.getPixelAt(x, y), expected.getPixelAt(x, y))
                    << (enabled ? "enabled" : "disabled") << " at " << x << ", " << y;
    }
}
