/*
 * Sends mouse events through a desktop window and checks how a drag becomes scrolling. A press on
 * free content starts a drag and attaches a refresh callback; moves just store a target, which the
 * next Tick or the release applies. The tests drive both the mouse and the display refresh by hand
 * and read the view position and the recorded areas between the steps.
 */
#include "ChannelStripViewport.h"
#include "DesktopMouse.h"
#include "ManualDisplayRefresh.h"

#include <gtest/gtest.h>

namespace
{
const juce::ModifierKeys kLeft{juce::ModifierKeys::leftButtonModifier};

/** A 400 x 300 viewport over content 1000 wide, in a real window, so presses and
    drags come through the desktop's mouse sources as they do in the program. */
struct ChannelStripViewportTest : ::testing::Test
{
    ChannelStripViewportTest()
    {
        root.setSize(400, 300);
        root.addAndMakeVisible(viewport);
        viewport.setBounds(root.getLocalBounds());
        viewport.SetDisplayRefresh(refresh);
        content.setSize(1000, 200);
        viewport.setViewedComponent(&content, false);
        content.addAndMakeVisible(button);
        button.setBounds(20, 20, 100, 60);
        button.setViewportIgnoreDragFlag(true);
        button.addAndMakeVisible(buttonLabel);
        buttonLabel.setBounds(5, 5, 30, 20);
        // The label takes clicks itself, so a press on it does not land on the button. The
        // viewport has to find the ignore-drag flag on the label's parent.
        buttonLabel.setInterceptsMouseClicks(true, false);
        button.onClick = [this] { ++clicks; };
        viewport.onVisibleAreaChanged = [this](juce::Rectangle<int> area) { areas.push_back(area); };
        mouse = std::make_unique<DesktopMouse>(root);
    }

    ~ChannelStripViewportTest() override
    {
        // The mouse was built on root, so it goes before root does. The viewport does not own
        // content, which is declared after it and destroyed before it, so it lets go of it here.
        mouse.reset();
        viewport.setViewedComponent(nullptr, false);
    }

    /** A point of the content area of the root window while the view is at x 0. */
    void Press(juce::Point<float> at) { mouse->Send(at, kLeft); }
    // The same event as Press: with the left button already down, the mouse source takes it as a
    // drag.
    void DragTo(juce::Point<float> at) { mouse->Send(at, kLeft); }
    void Release(juce::Point<float> at) { mouse->Send(at, {}); }

    juce::Component root;
    ChannelStripViewport viewport{"strips"};
    juce::Component content;
    juce::TextButton button{"button"};
    juce::Component buttonLabel;
    ManualDisplayRefresh refresh;
    std::vector<juce::Rectangle<int>> areas;
    int clicks = 0;
    std::unique_ptr<DesktopMouse> mouse;
};
} // namespace

TEST_F(ChannelStripViewportTest, DraggingTheContentLeftMovesTheViewRightOncePerRefresh)
{
    Press({300, 150});
    EXPECT_TRUE(viewport.IsDragging());
    EXPECT_EQ(refresh.Live(), 1);

    areas.clear();
    DragTo({280, 150});
    DragTo({230, 150});
    DragTo({180, 152});
    EXPECT_EQ(viewport.getViewPositionX(), 0) << "mouse events only set the target";
    EXPECT_TRUE(areas.empty());

    refresh.Tick();
    EXPECT_EQ(viewport.getViewPosition(), juce::Point<int>(120, 0)) << "the height fits: y stays";
    EXPECT_EQ(areas.size(), 1u) << "one position change per refresh";
    refresh.Tick();
    EXPECT_EQ(areas.size(), 1u) << "an unchanged target changes nothing";

    // The last move before the release is applied by the release itself.
    DragTo({170, 150});
    // No Tick follows the last move, so the release has to apply 300 - 170 = 130 before the
    // callback is detached.
    Release({170, 150});
    EXPECT_EQ(viewport.getViewPositionX(), 130);
    EXPECT_FALSE(viewport.IsDragging());
    EXPECT_EQ(refresh.Live(), 0) << "the refresh callback ends with the drag";
}

TEST_F(ChannelStripViewportTest, TheViewStopsAtTheContentsEdges)
{
    // Each pass drags 370 to the left. The first ends at 370; the second would reach 740 but stops
    // where content and view end together, at 600 for a view 400 wide.
    for (const int expected : {370, 1000 - viewport.getViewWidth()})
    {
        Press({380, 150});
        DragTo({10, 150});
        refresh.Tick();
        Release({10, 150});
        EXPECT_EQ(viewport.getViewPositionX(), expected);
    }

    // Back and beyond the left edge: the content's left edge meets the viewport's.
    Press({10, 150});
    DragTo({390, 150});
    DragTo({399, 150});
    Release({399, 150});
    // From 10 to 399 the drag goes back by 389: 600 - 389 = 211 for that width. The next drag of
    // the same length would give -178 and stops at 0.
    EXPECT_EQ(viewport.getViewPositionX(), 1000 - viewport.getViewWidth() - 389);

    Press({10, 150});
    DragTo({399, 150});
    Release({399, 150});
    EXPECT_EQ(viewport.getViewPositionX(), 0);
}

TEST_F(ChannelStripViewportTest, APressThatCannotScrollStartsNoDrag)
{
    struct Case
    {
        const char* name;
        std::function<juce::Point<float>(ChannelStripViewportTest&)> where;
        bool viewStays; // the scrollbar moves the view itself
    };
    const Case cases[] = {
        {"on a control with the ignore-drag flag", [](auto& f) { return f.mouse->Centre(f.button); }, true},
        {"on a child of that control", [](auto& f) { return f.mouse->Centre(f.buttonLabel); }, true},
        {"on the scrollbar", [](auto& f) { return f.mouse->Centre(f.viewport.getHorizontalScrollBar()); },
         false},
    };
    for (const auto& c : cases)
    {
        const auto at = c.where(*this);
        Press(at);
        EXPECT_FALSE(viewport.IsDragging()) << c.name;
        EXPECT_EQ(refresh.AttachCount(), 0) << c.name;
        DragTo(at - juce::Point<float>(100, 0));
        refresh.Tick();
        Release(at - juce::Point<float>(100, 0));
        if (c.viewStays)
        {
            EXPECT_EQ(viewport.getViewPositionX(), 0) << c.name;
        }
        viewport.setViewPosition(0, 0);
    }

    // The flagged control still works as a button.
    mouse->Click(button, juce::ModifierKeys::leftButtonModifier);
    // A total of one also shows that the earlier presses, released 100 px from where they began,
    // did not click the button.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(viewport.IsDragging());
}

TEST_F(ChannelStripViewportTest, ContentThatFitsExactlyAtTheOriginStartsNoDrag)
{
    content.setSize(viewport.getWidth(), viewport.getHeight());
    ASSERT_EQ(viewport.getViewWidth(), content.getWidth()) << "no scrollbar takes room";
    Press({200, 150});
    EXPECT_FALSE(viewport.IsDragging());
    EXPECT_EQ(refresh.Live(), 0);
    Release({200, 150});

    // Scrolled away from the origin a press may scroll again.
    content.setSize(1000, 200);
    viewport.setViewPosition(10, 0);
    Press({200, 150});
    EXPECT_TRUE(viewport.IsDragging());
    Release({200, 150});
}

TEST_F(ChannelStripViewportTest, SwitchingDragScrollOffEndsTheDragAtItsNextMove)
{
    Press({300, 150});
    DragTo({280, 150});
    // Leaves the drag running. The next move ends it and applies the stored target, 300 - 280 =
    // 20; its own position would have given 100 and is dropped.
    viewport.SetDragScrollEnabled(false);
    DragTo({200, 150});
    EXPECT_FALSE(viewport.IsDragging());
    EXPECT_EQ(viewport.getViewPositionX(), 20) << "the target before switching off";
    refresh.Tick();
    Release({200, 150});
    EXPECT_EQ(viewport.getViewPositionX(), 20);
}

TEST_F(ChannelStripViewportTest, TheDraggedComponentShowsTheDragCursorUntilRelease)
{
    const juce::MouseCursor own(juce::MouseCursor::PointingHandCursor);
    const juce::MouseCursor drag(juce::MouseCursor::LeftRightResizeCursor);
    content.setMouseCursor(own);
    viewport.SetDragCursor(drag);

    Press({300, 150});
    EXPECT_EQ(content.getMouseCursor(), own) << "a press alone changes no cursor";
    // The content's own cursor has to be remembered at this point, since the release puts it back.
    DragTo({280, 150});
    EXPECT_EQ(content.getMouseCursor(), drag);
    Release({280, 150});
    EXPECT_EQ(content.getMouseCursor(), own);
}

TEST_F(ChannelStripViewportTest, NoKeyScrollsTheView)
{
    // At 100 the view could move left or right, so no horizontal key passes just because an edge
    // stops it.
    viewport.setViewPosition(100, 0);
    for (const auto code :
         {juce::KeyPress::leftKey, juce::KeyPress::rightKey, juce::KeyPress::upKey, juce::KeyPress::downKey,
          juce::KeyPress::pageDownKey, juce::KeyPress::homeKey, juce::KeyPress::endKey})
    {
        EXPECT_FALSE(viewport.keyPressed(juce::KeyPress(code))) << code;
        EXPECT_EQ(viewport.getViewPositionX(), 100) << code;
    }
}

TEST_F(ChannelStripViewportTest, EveryVisibleAreaChangeReachesTheOwner)
{
    areas.clear();
    viewport.setViewPosition(250, 0);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas.back(), viewport.getViewArea());
    EXPECT_EQ(areas.back().getX(), 250);

    // An unset callback must be tolerated: the view still moves, and no further area is recorded.
    viewport.onVisibleAreaChanged = nullptr;
    viewport.setViewPosition(0, 0);
    EXPECT_EQ(areas.size(), 1u);
}

TEST_F(ChannelStripViewportTest, ScrollbarsAreOpaque)
{
    // The framework need not paint what lies behind an opaque component, so moving content is not
    // redrawn under the scrollbars.
    EXPECT_TRUE(viewport.getHorizontalScrollBar().isOpaque());
    EXPECT_TRUE(viewport.getVerticalScrollBar().isOpaque());
}
