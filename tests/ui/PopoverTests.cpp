/*
 * Checks where a popover places its bubble and arrow around an anchor, and which mouse, wheel and
 * enablement changes open or close it. The fixture builds a 400 x 300 parent with one anchor, and
 * Make puts a fresh popover with a content of known size into it. Tests then call the popover's
 * mouse handlers directly with made-up events, whose component tells the popover whether the
 * anchor or the bubble was meant. Make has to come before Enter or Exit, which go through the
 * popover it stores. Tests that depend on the hide delay run the message loop.
 */
#include "PopoverTestSupport.h"
#include "TestMessagePump.h"

#include <gtest/gtest.h>

namespace
{
using Vantor::Popover;
using Position = Popover::Position;

// The anchor and parent are declared before the popover, so they are destroyed after it and the
// popover never outlives the anchor it was given.
struct PopoverFixture : public ::testing::Test
{
    PopoverFixture()
    {
        parent.setBounds(0, 0, 400, 300);
        parent.addAndMakeVisible(anchor);
        anchor.setBounds(50, 100, 40, 40);
    }

    // Replaces the popover of an earlier call, so references and contentPtr from that call are
    // dead afterwards. The new popover is added without being made visible, since showing it is
    // what the tests check.
    Popover& Make(Position position, int w = 60, int h = 30, float header = 0.0f)
    {
        auto content = std::make_unique<PopoverTest::SizedContent>(w, h, header);
        // The popover takes ownership on the next line, so the plain pointer has to be taken
        // before the move.
        contentPtr = content.get();
        popover = std::make_unique<Popover>(anchor, std::move(content), position);
        popover->SetArrowSize(10);
        parent.addChildComponent(*popover);
        return *popover;
    }

    void Enter(juce::Component& c) { popover->mouseEnter(PopoverTest::Event(c)); }
    void Exit(juce::Component& c) { popover->mouseExit(PopoverTest::Event(c)); }

    juce::Component parent, anchor;
    PopoverTest::SizedContent* contentPtr = nullptr;
    std::unique_ptr<Popover> popover;
};
} // namespace

// To the right, the 10 of the arrow adds to the width: 62 + 10 = 72, and the holder is centred at
// 100 + (40 - 32) / 2 = 104. Above and below, it adds to the height: 32 + 10 = 42. With a 41 wide
// anchor the holder is 21 wider, and half of that is 10.5: above moves left by 11 to 39, below by
// 10 to 40.
TEST_F(PopoverFixture, PlacesTheBubbleOnTheFirstSideThatFitsWithTheOffset)
{
    // Holder 62 x 32 (content 60 x 30 plus the frame), arrow 10, anchor 40 x 40.
    struct Case
    {
        const char* name;
        juce::Rectangle<int> anchorBounds;
        Position requested;
        juce::Point<int> offset;
        Position expectedSide;
        juce::Rectangle<int> expectedBubble;
        // Measured from the bubble's own corner, not the parent's: a bubble at x 90 still has its
        // tip at x 0.1.
        juce::Point<float> expectedTip;
    };
    // In the last two cases centring would put the bubble at x -21 and -1, outside the parent, so
    // it starts at the anchor's left edge and the tip stays over the anchor's middle, at 10 and
    // 20.
    const Case cases[] = {
        {"right, centred on the anchor",
         {50, 100, 40, 40},
         Position::Right,
         {},
         Position::Right,
         {90, 104, 72, 32},
         {0.1f, 16.0f}},
        {"right, moved by the offset",
         {50, 100, 40, 40},
         Position::Right,
         {0, 12},
         Position::Right,
         {90, 116, 72, 32},
         {0.1f, 16.0f}},
        {"above at the top edge goes right",
         {50, 0, 40, 40},
         Position::Above,
         {},
         Position::Right,
         {90, 4, 72, 32},
         {0.1f, 16.0f}},
        {"above, odd difference rounds away from zero",
         {50, 100, 41, 40},
         Position::Above,
         {},
         Position::Above,
         {39, 58, 62, 42},
         {31.0f, 41.9f}},
        {"below, odd difference truncates",
         {50, 100, 41, 40},
         Position::Below,
         {},
         Position::Below,
         {40, 140, 62, 42},
         {31.0f, 0.1f}},
        {"narrow anchor at the left edge is left-aligned",
         {0, 200, 20, 20},
         Position::Above,
         {},
         Position::Above,
         {0, 158, 62, 42},
         {10.0f, 41.9f}},
        {"no room to the left tries above next, left-aligned",
         {10, 150, 40, 40},
         Position::Left,
         {},
         Position::Above,
         {10, 108, 62, 42},
         {20.0f, 41.9f}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        anchor.setBounds(c.anchorBounds);
        auto& p = Make(c.requested);
        p.m_offset = c.offset;
        p.Show();
        ASSERT_TRUE(p.isVisible());
        EXPECT_EQ(p.GetPlacedSide(), c.expectedSide);
        EXPECT_EQ(p.GetBubbleBounds(), c.expectedBubble);
        EXPECT_NEAR(p.GetArrowTip().x, c.expectedTip.x, 1.0e-4);
        EXPECT_NEAR(p.GetArrowTip().y, c.expectedTip.y, 1.0e-4);
        // The component is larger than the bubble by the shadow margin on all four sides, so its
        // bounds can't be compared with the bubble directly.
        EXPECT_EQ(p.getBounds(), c.expectedBubble.expanded(p.m_shadowMargin));
    }
}

// Centred, the tip would lie at 16, half the holder's height of 32, which is too close to a header
// 17 high; it moves up to 9 and the arrow takes the header's colour.
TEST_F(PopoverFixture, AnArrowThatWouldReachTheHeaderPointsAtItsMiddle)
{
    auto& p = Make(Position::Right, 60, 30, 17.0f);
    p.Show();
    EXPECT_FLOAT_EQ(p.GetArrowTip().y, 9.0f);
    EXPECT_TRUE(p.m_headerColouredArrow);

    // The arrow takes the header's colour where it meets the strip.
    const auto tip = p.GetArrowTip() + juce::Point<float>(20.0f, 20.0f);
    // The tip counts from the bubble but the image from the component, hence the shift by 20. Five
    // pixels further right is halfway along the arrow of 10.
    EXPECT_EQ(PopoverTest::PixelAt(p, juce::roundToInt(tip.x) + 5, juce::roundToInt(tip.y)),
              Popover::LightGrey);

    // Top-aligned on the right keeps the tip at the arrow length.
    anchor.setBounds(50, 0, 20, 20);
    // Centring a 32 high holder on this 20 high anchor would start it at y -6, so it is aligned
    // with the anchor's top instead.
    auto& top = Make(Position::Right, 60, 30, 17.0f);
    top.Show();
    EXPECT_FLOAT_EQ(top.GetArrowTip().y, 10.0f);
}

TEST_F(PopoverFixture, WhenNoSideFitsItStaysHiddenAndTakesNoClicks)
{
    // The anchor leaves 10 pixels free on each side, while the bubble needs 72 across or 42 down.
    parent.setSize(80, 80);
    anchor.setBounds(10, 10, 60, 60);
    auto& p = Make(Position::Right);
    p.Show();
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(p.m_isPlaced);
    EXPECT_FALSE(p.hitTest(25, 25));
}

// Leaving starts a delayed hide rather than closing at once, which gives the pointer time to cross
// from the anchor to the bubble. The wait of 100 ms beyond the delay shows that the hide was
// cancelled and not just late.
TEST_F(PopoverFixture, HoverOpensAndLeavingClosesAfterTheDelayUnlessThePointerComesBack)
{
    auto& p = Make(Position::Right);
    Enter(anchor);
    ASSERT_TRUE(p.isVisible());

    // Travelling from the anchor into the bubble cancels the pending hide.
    Exit(anchor);
    Enter(p.GetHolder());
    TestMessagePump::RunFor(Popover::kHideDelayMs + 100);
    EXPECT_TRUE(p.isVisible());

    Exit(p.GetHolder());
    EXPECT_TRUE(p.isVisible()) << "hiding waits for the delay";
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return !p.isVisible(); }));
    EXPECT_EQ(contentPtr->hidden, 1);
}

// The anchor has the last word: a disabled one keeps the popover shut even with AlwaysEnabled.
// With an enabled anchor, the popover's own state counts only under FollowEnablement.
TEST_F(PopoverFixture, TheGateFollowsTheEnablementModeAndTheAnchor)
{
    struct Case
    {
        Popover::EnablementMode mode;
        bool popoverEnabled, anchorEnabled, opens;
    };
    using M = Popover::EnablementMode;
    const Case cases[] = {
        {M::FollowEnablement, true, true, true}, {M::FollowEnablement, false, true, false},
        {M::AlwaysEnabled, false, true, true},   {M::NeverEnabled, true, true, false},
        {M::AlwaysEnabled, true, false, false},  {M::FollowEnablement, true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << c.popoverEnabled << c.anchorEnabled);
        // A fresh popover per case starts hidden, so one that opened in the last round can't pass
        // for an opening in this one.
        auto& p = Make(Position::Right);
        p.m_enablementMode = c.mode;
        p.setEnabled(c.popoverEnabled);
        anchor.setEnabled(c.anchorEnabled);
        Enter(anchor);
        EXPECT_EQ(p.isVisible(), c.opens);
        anchor.setEnabled(true);
    }
}

// Both ways of closing take effect within the call, without the delay that leaving has.
TEST_F(PopoverFixture, LosingEnablementOrAWheelOverTheBubbleCloses)
{
    auto& p = Make(Position::Right);
    Enter(anchor);
    p.setEnabled(false);
    EXPECT_FALSE(p.isVisible());

    p.setEnabled(true);
    Enter(anchor);
    p.mouseWheelMove(PopoverTest::Event(anchor), {});
    EXPECT_TRUE(p.isVisible()) << "the wheel over the anchor is ignored";
    p.mouseWheelMove(PopoverTest::Event(*contentPtr), {});
    EXPECT_FALSE(p.isVisible());
}

// The press closes an open popover and the release opens a shut one, so the release of the closing
// click must remember that its press did the closing, or it would open the popover again.
TEST_F(PopoverFixture, AClickPopoverOpensOnReleaseAndASecondClickClosesWithoutReopening)
{
    auto& p = Make(Position::Right);
    p.m_triggerMode = Popover::TriggerMode::Click;
    const auto release = [&] { p.mouseUp(PopoverTest::Event(anchor)); };

    Enter(anchor);
    EXPECT_FALSE(p.isVisible()) << "hovering does not open a click popover";
    p.mouseDown(PopoverTest::Event(anchor));
    release();
    EXPECT_TRUE(p.isVisible());

    p.mouseDown(PopoverTest::Event(anchor));
    EXPECT_FALSE(p.isVisible());
    release();
    EXPECT_FALSE(p.isVisible());
}

// The new size alone triggers the placing; nobody calls Show again. The holder grows to 102 x 72,
// the arrow makes the bubble 112 wide, and centring on the 40 high anchor moves its top from 104
// to 84.
TEST_F(PopoverFixture, AContentThatGrowsWhileShownIsPlacedAgain)
{
    auto& p = Make(Position::Right);
    Enter(anchor);
    const auto before = p.GetBubbleBounds();
    contentPtr->setSize(100, 70);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.GetHolder().getWidth(), 102);
    EXPECT_EQ(p.GetBubbleBounds(), juce::Rectangle<int>(90, 100 - (72 - 40) / 2, 112, 72));
    EXPECT_NE(p.GetBubbleBounds(), before);
}
