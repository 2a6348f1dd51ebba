/*
 * Checks a button that shows frames cut from a film strip, from the frame a state picks to the
 * scaled copy that painting draws. The strips made here give each frame its own grey level, so the
 * red value of one pixel tells which frame is showing. A button is built, usually given a frame
 * configuration, and then moved between states; after a silent toggle change UpdateImages is
 * called to refresh the picture. Later tests compare pixel data and running counts to see what is
 * shared and when copies are made.
 */
#include "VantorImageButton.h"

#include "DrawnSizeImages.h"
#include "FilmStripFrames.h"
#include "PicturePool.h"
#include "VarnixLookAndFeel.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/** A vertical strip whose frame i is filled with grey level i * 20 + 10 (opaque). */
juce::Image Strip(int frames, int frameWidth = 10, int frameHeight = 10)
{
    juce::Image strip(juce::Image::ARGB, frameWidth, frameHeight * frames, true);
    juce::Graphics g(strip);
    for (int i = 0; i < frames; ++i)
    {
        // Frame 0 gets 10, frame 1 gets 30 and frame 8 gets 170. A strip can have 13 frames at
        // most, because the next one would need 270, beyond the top level of 255.
        g.setColour(juce::Colour::greyLevel((float)(i * 20 + 10) / 255.0f));
        g.fillRect(0, i * frameHeight, frameWidth, frameHeight);
    }
    return strip;
}

/** Which frame the button currently shows, -1 for none. */
int ShownFrame(VantorImageButton& button)
{
    const auto image = button.getNormalImage();
    if (!image.isValid())
        return -1;
    // Adding 5 before the integer division allows for small colour errors: a red of 25 to 44
    // counts as frame 1, whose exact value is 30.
    return (image.getPixelAt(0, 0).getRed() - 10 + 5) / 20;
}
} // namespace

TEST(VantorImageButtonTest, FrameSizeComesFromTheStripAndItsOrientation)
{
    // This strip is 12 x 32, and its height divided by 4 frames gives 8. The horizontal one below
    // divides its width instead, 60 / 3 = 20.
    VantorImageButton vertical(Strip(4, 12, 8), 4, false, 0.0f, 1.0f, true, "v");
    EXPECT_EQ(vertical.GetFrameWidth(), 12);
    EXPECT_EQ(vertical.GetFrameHeight(), 8);

    VantorImageButton horizontal(juce::Image(juce::Image::ARGB, 60, 40, true), 3, false, 0.0f, 1.0f, false,
                                 "h");
    EXPECT_EQ(horizontal.GetFrameWidth(), 20);
    EXPECT_EQ(horizontal.GetFrameHeight(), 40);

    VantorImageButton empty(juce::Image(), 3, false, 0.0f, 1.0f, true, "e");
    EXPECT_EQ(empty.GetFrameWidth(), 0);
    EXPECT_EQ(ShownFrame(empty), -1);
}

TEST(VantorImageButtonTest, StatesPickTheirFramesAndMissingFramesKeepThePreviousImage)
{
    VantorImageButton button(Strip(3), 3, false, 0.0f, 1.0f, true, "momentary");
    button.SetFrameConfig(VantorImageButton::Momentary);
    EXPECT_EQ(ShownFrame(button), 0);

    button.setState(juce::Button::buttonOver);
    EXPECT_EQ(ShownFrame(button), 1);
    button.setState(juce::Button::buttonDown);
    EXPECT_EQ(ShownFrame(button), 2);
    button.setState(juce::Button::buttonNormal);
    EXPECT_EQ(ShownFrame(button), 0);

    button.setToggleState(true, juce::dontSendNotification);
    // The toggle change was silent, so the update is asked for here; it finds no frame for the on
    // state and leaves frame 0 in place.
    button.UpdateImages();
    EXPECT_EQ(ShownFrame(button), 0) << "this configuration has no on frames: the off image stays";
}

TEST(VantorImageButtonTest, AnimatedConfigurationDistinguishesFirstAndLaterHover)
{
    VantorImageButton button(Strip(9), 9, false, 0.0f, 1.0f, true, "animated");
    button.SetFrameConfig(VantorImageButton::AnimatedToggle);

    button.setState(juce::Button::buttonOver);
    EXPECT_EQ(button.GetLastImageState(), VantorImageButton::OffOverFirst);
    EXPECT_EQ(ShownFrame(button), 1);

    // A further update with the button still in its over state moves on from the first-hover
    // picture to the ordinary hover state, which uses frame 0 here.
    button.UpdateImages();
    EXPECT_EQ(button.GetLastImageState(), VantorImageButton::OffOver);
    EXPECT_EQ(ShownFrame(button), 0);

    // A press that ends shown off plays the release animation.
    button.setState(juce::Button::buttonDown);
    button.setState(juce::Button::buttonOver);
    EXPECT_EQ(button.GetLastImageState(), VantorImageButton::AnimationStep1);
    EXPECT_TRUE(button.isTimerRunning());
    // Calling the callback by hand spares the test from waiting for a real timer. After the third
    // call the normal picture shows, although the button is still in its over state.
    button.timerCallback();
    button.timerCallback();
    button.timerCallback();
    EXPECT_EQ(button.GetLastImageState(), VantorImageButton::OffNormal)
        << "steps 1 and 2, then the normal state";
    EXPECT_FALSE(button.isTimerRunning());
}

TEST(VantorImageButtonTest, InvertedToggleShowsTheOffStatesWhenOn)
{
    VantorImageButton button(Strip(2), 2, true, 0.0f, 1.0f, true, "inverted");
    button.SetFrameConfig(VantorImageButton::OffOn);
    EXPECT_EQ(ShownFrame(button), 1);

    // The notification is synchronous, and the picture is right afterwards without a call to
    // UpdateImages.
    button.setToggleState(true, juce::sendNotificationSync);
    EXPECT_FALSE(button.GetDisplayedToggleState());
    EXPECT_EQ(ShownFrame(button), 0);
}

// The rules apply in order of strength: a point in the always-clickable area hits, otherwise one
// outside the limit area misses, and otherwise the pixel's alpha decides. The left half of the
// picture is opaque, the right half transparent.
TEST(VantorImageButtonTest, HitAreasWidenAndLimitTheAlphaTest)
{
    juce::Image strip(juce::Image::ARGB, 20, 20, true);
    juce::Graphics(strip).fillAll(juce::Colours::white.withAlpha(0.0f));
    {
        juce::Graphics g(strip);
        g.setColour(juce::Colours::white);
        g.fillRect(0, 0, 10, 20);
    }

    VantorImageButton button(strip, 1, false, 0.5f, 1.0f, true, "hits");
    button.SetFrameConfig(VantorImageButton::Hover);
    button.setSize(20, 20);
    // The framework's alpha test reads where the image was last painted.
    button.createComponentSnapshot(button.getLocalBounds());

    EXPECT_TRUE(button.hitTest(5, 5));
    EXPECT_FALSE(button.hitTest(15, 5)) << "transparent pixel";

    button.m_alwaysClickableArea = {12, 0, 8, 20};
    EXPECT_TRUE(button.hitTest(15, 5));

    button.m_hitLimitArea = {0, 0, 4, 4};
    EXPECT_FALSE(button.hitTest(5, 5));
    EXPECT_TRUE(button.hitTest(15, 5)) << "the always-clickable area wins";
}

TEST(VantorImageButtonTest, NewStripWithoutRefreshKeepsTheCutImages)
{
    VantorImageButton button(Strip(2), 2, false, 0.0f, 1.0f, true, "swap");
    button.SetFrameConfig(VantorImageButton::OffOn);
    const auto before = button.GetImage(VantorImageButton::OffNormal);

    // The last argument decides whether the pictures are cut anew. With false the reported frame
    // size becomes 30 at once, while the images already in use stay 10 wide.
    button.SetImageStack(Strip(4, 30, 30), 4, true, false);
    EXPECT_EQ(button.GetFrameWidth(), 30);
    EXPECT_EQ(button.GetImage(VantorImageButton::OffNormal).getWidth(), before.getWidth());
    // Also a state that had not shown yet keeps the old strip's frame.
    EXPECT_EQ(button.GetImage(VantorImageButton::OnNormal).getWidth(), before.getWidth());
    // Frame 1 is grey 30 in both strips, so it is the width check above that tells the old cut
    // from a new one.
    EXPECT_EQ(button.GetImage(VantorImageButton::OnNormal).getPixelAt(0, 0).getRed(), 30);

    button.SetImageStack(Strip(4, 30, 30), 4, true, true);
    EXPECT_EQ(button.GetImage(VantorImageButton::OffNormal).getWidth(), 30);
}

TEST(VantorImageButtonTest, StatesShowingOneFrameShareItsPixels)
{
    VantorImageButton button(Strip(9), 9, false, 0.0f, 1.0f, true, "animated");
    button.SetFrameConfig(VantorImageButton::AnimatedToggle);

    const auto offNormal = button.GetImage(VantorImageButton::OffNormal);
    // Comparing two juce::Image objects tells whether they refer to the same pixel data, not
    // whether their pixels look alike.
    EXPECT_TRUE(button.GetImage(VantorImageButton::OffOver) == offNormal) << "both show frame 0";
    EXPECT_FALSE(button.GetImage(VantorImageButton::OffOverFirst) == offNormal);
    EXPECT_EQ(button.GetImage(VantorImageButton::OffOverFirst).getPixelAt(0, 0).getRed(), 30);

    // A state given another frame stops sharing.
    button.SetFrameIndex(VantorImageButton::OffOver, 2, false);
    EXPECT_EQ(button.GetImage(VantorImageButton::OffOver).getPixelAt(0, 0).getRed(), 50);
    EXPECT_EQ(button.GetImage(VantorImageButton::OffNormal).getPixelAt(0, 0).getRed(), 10);
}

TEST(VantorImageButtonTest, DisabledAncestorShowsTheDisabledImage)
{
    VantorImageButton button(Strip(3), 3, false, 0.0f, 1.0f, true, "disabled");
    button.SetFrameConfig(VantorImageButton::Momentary);
    button.SetFrameIndex(VantorImageButton::Disabled, 2, false);
    button.m_showDisabledImage = true;
    button.setSize(10, 10);

    juce::Component parent;
    parent.addAndMakeVisible(button);
    // The button's own enabled flag stays set; JUCE treats a component as disabled when its parent
    // is, and that has to be enough for frame 2 to be drawn.
    parent.setEnabled(false);

    juce::Image canvas(juce::Image::ARGB, 10, 10, true);
    juce::Graphics g(canvas);
    button.paintButton(g, false, false);
    EXPECT_EQ(canvas.getPixelAt(5, 5).getRed(), 50) << "frame 2";
    EXPECT_EQ(button.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));
}

TEST(VantorImageButtonTest, ButtonsShowingOneFrameOfOneStripShareOneCutWhichGoesWithTheLastOfThem)
{
    const auto strip = Strip(9);
    // The count may include cuts held elsewhere, so the checks compare it with earlier readings
    // and not with fixed numbers.
    const auto heldBefore = FilmStripFrames::CountHeld();
    auto first = std::make_unique<VantorImageButton>(strip, 9, false, 0.0f, 1.0f, true, "a");
    auto second = std::make_unique<VantorImageButton>(strip, 9, false, 0.0f, 1.0f, true, "b");
    for (auto* button : {first.get(), second.get()})
        button->SetFrameConfig(VantorImageButton::AnimatedToggle);
    EXPECT_EQ(first->getNormalImage().getPixelData(), second->getNormalImage().getPixelData());
    EXPECT_EQ(ShownFrame(*first), 0);

    // Another frame is a cut of its own, with that frame's pixels.
    second->setToggleState(true, juce::dontSendNotification);
    second->UpdateImages();
    EXPECT_NE(first->getNormalImage().getPixelData(), second->getNormalImage().getPixelData());
    EXPECT_EQ(ShownFrame(*second), 3);
    // Another strip of the same size does not share.
    VantorImageButton other(Strip(9), 9, false, 0.0f, 1.0f, true, "c");
    other.SetFrameConfig(VantorImageButton::AnimatedToggle);
    EXPECT_NE(other.getNormalImage().getPixelData(), first->getNormalImage().getPixelData());

    // `strip` lives to the end of the test, so a drop in the count below comes from the buttons
    // going, not from the strip.
    const auto held = FilmStripFrames::CountHeld();
    first.reset();
    EXPECT_EQ(FilmStripFrames::CountHeld(), held) << "the second button still shows frame 0 of the strip";
    second.reset();
    EXPECT_LT(FilmStripFrames::CountHeld(), held);
    EXPECT_GT(FilmStripFrames::CountHeld(), heldBefore) << "the third button's cuts stay";
}

TEST(VantorImageButtonTest, AFrameIsDrawnFromTheCopyOfItsWholeStripMadeBeforeTheFirstPaint)
{
    // Stored at twice the size it is shown at, as a strip part's keys are.
    const auto strip = Strip(4, 20, 20);
    VarnixLookAndFeel look;
    VantorImageButton button(strip, 4, false, 0.0f, 1.0f, true, "key");
    button.setLookAndFeel(&look);
    button.SetFrameConfig(VantorImageButton::Toggle);
    button.setSize(10, 10);

    // What a part does once it knows its kind: the strip's copy at the drawn size, on the pool.
    ASSERT_FALSE(Vantor::DrawnSizeImages::Prepare(
        {Vantor::DrawnSizeImages::AtDividedSize(strip, 4, true, 2, 1.0)}, [] {}));
    // Has to come before the counter is read and the button painted; otherwise the copy might not
    // be ready and painting could have to make one itself.
    ASSERT_TRUE(Vantor::PicturePool::Finish());

    const auto made = Vantor::DrawnSizeImages::CountMadeWhileDrawing();
    // In the Toggle configuration off shows frame 0, grey 10, and on shows frame 2, grey 50.
    for (const auto& [on, grey] : {std::pair{false, 10}, std::pair{true, 50}})
    {
        SCOPED_TRACE(on);
        button.setToggleState(on, juce::dontSendNotification);
        button.UpdateImages();
        juce::Image canvas(juce::Image::ARGB, 10, 10, true);
        {
            juce::Graphics g(canvas);
            button.paintEntireComponent(g, true);
        }
        EXPECT_EQ(canvas.getPixelAt(5, 5).getRed(), grey) << "the frame its state shows";
    }
    EXPECT_EQ(Vantor::DrawnSizeImages::CountMadeWhileDrawing(), made) << "no copy made while drawing";
    button.setLookAndFeel(nullptr);
}

TEST(VantorImageButtonTest, AButtonSaysWhichCopyItsPaintDrawsSoThatAPageHasItMadeBeforeItsFirstPaint)
{
    // Frames of 20 x 10 shown in buttons of other proportions: the picture is fitted keeping them.
    VarnixLookAndFeel look;
    // The frame halves to fill 10 x 5 exactly. In 30 x 5 the height limits it to 10 x 5 again, and
    // in 5 x 30 the width limits it to 5 x 2.5, so those two buttons keep empty margins.
    for (const auto size : {juce::Point<int>(10, 5), juce::Point<int>(30, 5), juce::Point<int>(5, 30)})
    {
        SCOPED_TRACE(size.toString());
        VantorImageButton button(Strip(4, 20, 10), 4, false, 0.0f, 1.0f, true, "key");
        button.setLookAndFeel(&look);
        button.SetFrameConfig(VantorImageButton::Toggle);
        button.setSize(size.x, size.y);
        juce::Component page;
        page.setSize(40, 40);
        page.addAndMakeVisible(button);

        std::vector<Vantor::DrawnSizeImages::Wanted> wanted;
        // Collects what the button on the page would draw, and the result goes to Prepare
        // unchanged. If the size named here differed from the one painting asks for, the counter
        // below would rise.
        Vantor::DrawnSizeImages::GatherDrawnStrips(page, wanted);
        ASSERT_EQ(wanted.size(), 1u);
        ASSERT_FALSE(Vantor::DrawnSizeImages::Prepare(wanted, [] {}));
        ASSERT_TRUE(Vantor::PicturePool::Finish());

        button.UpdateImages();
        const auto made = Vantor::DrawnSizeImages::CountMadeWhileDrawing();
        juce::Image canvas(juce::Image::ARGB, size.x, size.y, true);
        {
            juce::Graphics g(canvas);
            button.paintEntireComponent(g, true);
        }
        EXPECT_EQ(Vantor::DrawnSizeImages::CountMadeWhileDrawing(), made) << "no copy made while drawing";
        // Read in the middle, because the fitted picture leaves the ends of the long buttons
        // empty.
        EXPECT_EQ(canvas.getPixelAt(size.x / 2, size.y / 2).getRed(), 10);
        button.setLookAndFeel(nullptr);
    }
}
