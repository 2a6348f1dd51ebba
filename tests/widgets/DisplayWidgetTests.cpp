/*
 * Tests a number display built from image frames and the look that draws an image button with a
 * caption. Both are judged by pixels where possible: the digit strips carry the frame number in
 * their red channel, so reading a pixel tells which digit is shown, and the button is drawn to a
 * snapshot whose coloured pixels are counted. Label colours are asked of the look directly.
 */
#include "VantorDigitDisplay.h"
#include "VantorImageButtonWithLabelLookAndFeel.h"
#include "WidgetLibraryTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// A strip of `frames` frames of 8 x 10 pixels; frame d has red = d.
juce::Image DigitStrip(int frames, juce::uint8 green = 0)
{
    juce::Image strip(juce::Image::ARGB, 8, 10 * frames, true);
    for (int d = 0; d < frames; ++d)
        strip.clear({0, d * 10, 8, 10}, juce::Colour((juce::uint8)d, green, 0, (juce::uint8)255));
    return strip;
}

// Turns the display back into text by reading the red value of each digit's top left pixel: frames
// 0, 4 and 2 give "042".
juce::String Shown(VantorDigitDisplay& display)
{
    juce::String digits;
    for (int i = 0; i < display.GetDigitCount(); ++i)
        digits << display.GetDigit(i)->GetCurrentImage().getPixelAt(0, 0).getRed();
    return digits;
}
} // namespace

TEST(DigitDisplay, ShowsPositiveNumbersThatFitWithLeadingZeros)
{
    VantorDigitDisplay display(3, DigitStrip(15), 15, 1);
    // Frames of 8 x 10 are laid out at half size, 4 x 5. The second digit starts at 4 plus the gap
    // of 1.
    EXPECT_EQ(display.GetDigit(1)->getBounds(), juce::Rectangle<int>(5, 0, 4, 5));

    // The order of the rows matters: 1000, 0 and -5 are refused and leave the 999 set before them,
    // and the final 7 shows that the display still takes numbers afterwards.
    const std::pair<int, const char*> cases[] = {{42, "042"}, {999, "999"}, {1000, "999"},
                                                 {0, "999"},  {-5, "999"},  {7, "007"}};
    for (const auto& [number, shown] : cases)
    {
        display.SetNumber(number);
        EXPECT_EQ(Shown(display), juce::String(shown)) << number;
    }
    EXPECT_EQ(display.GetNumber(), 7);
}

TEST(DigitDisplay, ANewStripResetsTheDigitsAndTheSameStripChangesNothing)
{
    const auto strip = DigitStrip(15);
    VantorDigitDisplay display(3, strip, 15, 1);
    display.SetNumber(42);

    auto* first = display.GetDigit(0);
    display.SetImage(strip, 15);
    // The same pointer means that the digit component was kept, not rebuilt.
    EXPECT_EQ(display.GetDigit(0), first);
    EXPECT_EQ(Shown(display), "042");

    // The green value marks the new strip, so the checks below can tell its frames from the old
    // ones. The 42 is not carried over: the digits start again at zero.
    display.SetImage(DigitStrip(15, 9), 15);
    EXPECT_EQ(Shown(display), "000");
    EXPECT_EQ(display.GetDigit(0)->GetCurrentImage().getPixelAt(0, 0).getGreen(), 9);
}

TEST(DigitDisplay, AnInvalidStripOrNoFramesGiveEmptyDigits)
{
    VantorDigitDisplay display(3, juce::Image(), 15, 1);
    display.SetNumber(5);
    EXPECT_EQ(display.GetDigit(0)->getWidth(), 0);
    EXPECT_FALSE(display.GetDigit(2)->GetCurrentImage().isValid());

    // A frame height cannot come from dividing the strip by 0 frames, so it has to be 0.
    VantorImageNumber noFrames(DigitStrip(15), 0, 2);
    EXPECT_EQ(noFrames.GetFrameHeight(), 0);
}

//==============================================================================
TEST(ImageButtonWithLabelLook, LabelAlphaFollowsToggleHoverAndEnablement)
{
    VantorImageButtonWithLabelLookAndFeel look(juce::Font(12.0f), {0, 0, 20, 20}, {22, 0, 60, 20});
    juce::ImageButton button;
    button.setLookAndFeel(&look);

    struct Case
    {
        bool on, enabled;
        juce::uint8 alpha;
    };
    // Off is 0x66 and on is 0x99, that is 40 and 60 percent. Disabling halves them: 102 becomes 51
    // (0x33) and 153 becomes 76 (0x4c).
    const Case cases[] = {{false, true, 0x66}, {true, true, 0x99}, {false, false, 0x33}, {true, false, 0x4c}};
    for (const auto& c : cases)
    {
        button.setToggleState(c.on, juce::dontSendNotification);
        button.setEnabled(c.enabled);
        EXPECT_EQ(look.GetLabelColour(button).getAlpha(), c.alpha) << c.on << c.enabled;
    }

    button.setEnabled(true);
    // A colour set on the button itself is returned unchanged, with its own alpha of 0x80 in place
    // of the 0x66 used for an enabled button that is off.
    button.setColour(juce::TextButton::textColourOffId, juce::Colour(0x80ff0000));
    button.setToggleState(false, juce::dontSendNotification);
    EXPECT_EQ(look.GetLabelColour(button), juce::Colour(0x80ff0000)) << "the button's own colour";
    button.setLookAndFeel(nullptr);
}

TEST(ImageButtonWithLabelLook, DrawsTheImageInItsOwnRectangleAndTheCaptionBeside)
{
    VantorImageButtonWithLabelLookAndFeel look(juce::Font(14.0f), {0, 0, 10, 10}, {12, 0, 60, 30});
    juce::ImageButton button;
    button.setLookAndFeel(&look);
    button.setBounds(0, 0, 80, 30);
    juce::Image image(juce::Image::ARGB, 4, 4, true);
    image.clear(image.getBounds(), juce::Colours::blue);
    // The first false keeps the button at 80 x 30 instead of shrinking it to the 4 x 4 image.
    button.setImages(false, true, false, image, 1.0f, {}, image, 1.0f, {}, image, 1.0f, {});

    // Counts only strongly blue pixels with little red, so a light caption or background does not
    // count as image.
    const auto bluePixels = [&](const juce::Image& snapshot)
    {
        int count = 0;
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 30; ++y)
                if (snapshot.getPixelAt(x, y).getBlue() > 200 && snapshot.getPixelAt(x, y).getRed() < 50)
                    ++count;
        return count;
    };
    const auto plain = button.createComponentSnapshot(button.getLocalBounds());
    // The 4 x 4 image is stretched to the stored rectangle, giving 10 * 10 = 100 pixels. Filling
    // the whole button would give 2400.
    EXPECT_EQ(bluePixels(plain), 100) << "the image fills the stored 10 x 10 rectangle only";

    button.setButtonText("GAIN");
    const auto captioned = button.createComponentSnapshot(button.getLocalBounds());
    // Looks only at columns 12 to 71, the caption's rectangle, which the image's columns 0 to 9 do
    // not touch. The number of pixels depends on the font, so it is only required to be above
    // zero.
    int captionPixels = 0;
    for (int x = 12; x < 72; ++x)
        for (int y = 0; y < 30; ++y)
            if (captioned.getPixelAt(x, y).getAlpha() > 0)
                ++captionPixels;
    EXPECT_GT(captionPixels, 0);
    button.setLookAndFeel(nullptr);
}
