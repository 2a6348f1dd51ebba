/*
 * Tests a dialog whose visibility follows a shared juce::Value, covering its layout, fade,
 * closing, dragging and resizing. The fixture owns that value and a hand-driven clock, so a test
 * changes the value, delivers the change, and then moves time on to see a chosen point of the
 * animation. Closing by key or cross is seen as the same value turning false. Mouse events are
 * passed straight to the dialog's handlers in its own coordinates.
 */
#include "Dialog.h"
#include "WidgetLibraryTestHelpers.h"

#include <gtest/gtest.h>

using WidgetTest::Left;
using WidgetTest::Mouse;

namespace
{
struct DialogTest : ::testing::Test
{
    juce::Value shown{false};
    // Milliseconds as the animator sees them. They advance only through Advance, so fades do not
    // depend on real time.
    double now = 0.0;
    int hiddenCalls = 0;

    // The value is set before the dialog is built, because a dialog that finds it true at
    // construction appears at once, without a fade. The callbacks capture the fixture, which
    // outlives the dialogs made by its tests.
    std::unique_ptr<Vantor::Dialog> Make(bool initiallyShown = false, juce::Font font = juce::Font(14.0f))
    {
        shown = initiallyShown;
        auto dialog = std::make_unique<Vantor::Dialog>(shown, "Report", font, juce::Colour(0xff27292b),
                                                       juce::Colour(0xff181a1c), juce::Colour(0xb2000000),
                                                       juce::Colour(0xff464a4e));
        dialog->GetAnimator().clock = [this] { return now; };
        dialog->m_hiddenCallback = [this] { ++hiddenCalls; };
        dialog->SetSizeToFitContentSize({0, 0, 512, 150});
        return dialog;
    }

    // Delivers the shown value's change (values notify asynchronously).
    void Deliver() { shown.getValueSource().sendChangeMessage(true); }

    // Time has to move before the step, since the step reads the clock.
    void Advance(Vantor::Dialog& dialog, double ms)
    {
        now += ms;
        dialog.GetAnimator().Step();
    }
};
} // namespace

TEST_F(DialogTest, SizesItselfAroundTheContentWithShadowMargins)
{
    auto dialog = Make();
    EXPECT_EQ(dialog->GetTitleHeight(), 20) << "a small font still gives 16 + 4";
    // The width is 512 plus a margin of 50 on each side. The height is 26 above the box, 20 of
    // title, 150 of content and 74 below.
    EXPECT_EQ(dialog->getBounds(), juce::Rectangle<int>(0, 0, 612, 270));
    EXPECT_EQ(dialog->GetBox(), juce::Rectangle<int>(50, 26, 512, 170));
    EXPECT_EQ(dialog->m_contentArea.getBounds(), juce::Rectangle<int>(50, 46, 512, 150));
    // The cross sits 4 pixels inside the box: its right edge is 546 + 12 = 558 against 562, and
    // its top is 26 + 4 = 30.
    EXPECT_EQ(dialog->GetCloseButton().getBounds(), juce::Rectangle<int>(546, 30, 12, 12));
    EXPECT_EQ(dialog->GetCloseButton().getName(), "CloseDialog_Report");

    auto big = Make(false, juce::Font(40.0f));
    EXPECT_EQ(big->GetTitleHeight(), juce::roundToInt(juce::Font(40.0f).getAscent()) + 4);
}

TEST_F(DialogTest, ShownAtConstructionIsVisibleWithoutAnimation)
{
    auto dialog = Make(true);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->GetAnimator().IsRunning());
}

TEST_F(DialogTest, ShowingFadesInAndHidingEndsInvisibleWithOneCallback)
{
    auto dialog = Make();
    shown = true;
    Deliver();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FLOAT_EQ(dialog->getAlpha(), 0.0f);

    // Halfway through the 150 ms fade: alpha is at half, and the scale has reached 0.95.
    Advance(*dialog, 75.0);
    EXPECT_NEAR(dialog->getAlpha(), 0.5f, 0.01f);
    EXPECT_NEAR(dialog->getTransform().mat00, 0.95f, 0.002f);

    shown = false; // reversed within 150 ms
    Deliver();
    EXPECT_FLOAT_EQ(dialog->getAlpha(), 1.0f) << "a reversal jumps to the new direction's start";
    // 100 ms into the hiding the dialog is still visible and the callback has not run. The next 60
    // ms pass the 150 ms mark and finish it.
    Advance(*dialog, 100.0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(hiddenCalls, 0);
    Advance(*dialog, 60.0);
    EXPECT_FALSE(dialog->isVisible());
    // The scale used for the fade must not remain on the hidden dialog.
    EXPECT_TRUE(dialog->getTransform().isIdentity());
    EXPECT_EQ(hiddenCalls, 1);
}

TEST_F(DialogTest, EscapeWithoutModifiersClosesOnlyWhileShown)
{
    auto dialog = Make(true);
    // With Shift held the key is neither consumed nor acted on, so the value stays true.
    EXPECT_FALSE(
        dialog->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_TRUE((bool)shown.getValue());
    EXPECT_FALSE(dialog->keyPressed(juce::KeyPress('a')));

    EXPECT_TRUE(dialog->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_FALSE((bool)shown.getValue());
    EXPECT_FALSE(dialog->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)))
        << "not consumed while hidden";
}

TEST_F(DialogTest, TakesPressesOnlyOnTheBoxAndTheCloseCrossCloses)
{
    auto dialog = Make(true);
    EXPECT_FALSE(dialog->hitTest(10, 10)) << "shadow margin";
    EXPECT_TRUE(dialog->hitTest(100, 30)) << "title bar";
    // The box ends at y = 196, so 199 lies just below it and is still taken, for resizing, while
    // 210 is not.
    EXPECT_TRUE(dialog->hitTest(100, 199)) << "resize strip";
    EXPECT_FALSE(dialog->hitTest(100, 210));

    dialog->GetCloseButton().triggerClick();
    // The click is posted as a message, so the value changes only once the queue has been pumped.
    WidgetTest::Pump();
    EXPECT_FALSE((bool)shown.getValue());
}

TEST_F(DialogTest, DraggingTheTitleStaysInsidePositiveLimits)
{
    juce::Component parent;
    parent.setBounds(0, 0, 1000, 800);
    auto dialog = Make(true);
    parent.addAndMakeVisible(*dialog);
    dialog->setTopLeftPosition(100, 100);

    dialog->mouseDown(Mouse(*dialog, {200.0f, 35.0f}, Left()));
    dialog->mouseDrag(Mouse(*dialog, {250.0f, 75.0f}, Left(), {200.0f, 35.0f}, 1, true));
    // The pointer moved by (50, 40), and the dialog goes from (100, 100) by the same amount.
    EXPECT_EQ(dialog->getPosition(), juce::Point<int>(150, 140)) << "free without limits";
    dialog->mouseUp(Mouse(*dialog, {250.0f, 75.0f}, {}));

    dialog->m_dragLimits = {50, 50, 700, 400};
    dialog->mouseDown(Mouse(*dialog, {200.0f, 35.0f}, Left()));
    dialog->mouseDrag(Mouse(*dialog, {900.0f, 900.0f}, Left(), {200.0f, 35.0f}, 1, true));
    // The limits end at x = 750 and y = 450. A dialog of 612 x 270 can thus go no further than 750
    // - 612 = 138 and 450 - 270 = 180.
    EXPECT_EQ(dialog->getBounds(), juce::Rectangle<int>(138, 180, 612, 270));
    dialog->mouseUp(Mouse(*dialog, {900.0f, 900.0f}, {}));

    dialog->setTopLeftPosition(0, 0);
    dialog->mouseDown(Mouse(*dialog, {100.0f, 100.0f}, Left()));
    dialog->mouseDrag(Mouse(*dialog, {300.0f, 300.0f}, Left(), {100.0f, 100.0f}, 1, true));
    EXPECT_EQ(dialog->getPosition(), juce::Point<int>(0, 0)) << "a press in the content area drags nothing";
}

TEST_F(DialogTest, ResizingNeedsAHeightRange)
{
    juce::Component parent;
    parent.setBounds(0, 0, 1000, 800);
    auto dialog = Make(true);
    parent.addAndMakeVisible(*dialog);
    // Equal minimum and maximum leave no range, so a drag on the resize strip has no effect.
    dialog->m_minimumHeight = dialog->m_maximumHeight = dialog->getHeight();

    dialog->mouseDown(Mouse(*dialog, {100.0f, 198.0f}, Left()));
    dialog->mouseDrag(Mouse(*dialog, {100.0f, 250.0f}, Left(), {100.0f, 198.0f}, 1, true));
    EXPECT_EQ(dialog->getHeight(), 270);
    dialog->mouseUp(Mouse(*dialog, {100.0f, 250.0f}, {}));

    dialog->m_maximumHeight = 300;
    dialog->mouseDown(Mouse(*dialog, {100.0f, 198.0f}, Left()));
    // The drag asks for 100 more, 370 in all, and is held at the maximum of 300.
    dialog->mouseDrag(Mouse(*dialog, {100.0f, 298.0f}, Left(), {100.0f, 198.0f}, 1, true));
    EXPECT_EQ(dialog->getHeight(), 300);
}

TEST_F(DialogTest, FittingOutsideTheLimitsKeepsThePosition)
{
    auto dialog = Make();
    dialog->setTopLeftPosition(30, 40);
    // A width of 612 cannot fit into 300, so there is no position that meets the limits and the
    // present one is kept.
    dialog->m_dragLimits = {0, 0, 300, 300};
    dialog->SetSizeToFitContentSize({0, 0, 512, 150});
    EXPECT_EQ(dialog->getPosition(), juce::Point<int>(30, 40));

    // Now the dialog fits, and (30, 40) is moved to the nearest allowed corner.
    dialog->m_dragLimits = {100, 100, 800, 600};
    dialog->SetSizeToFitContentSize({0, 0, 512, 150});
    EXPECT_EQ(dialog->getPosition(), juce::Point<int>(100, 100));
}
