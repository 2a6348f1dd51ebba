/*
 * Checks how a container of four items reorders them, by a call or by a drag. Hand-built mouse
 * events go straight to the container, so no real pointer takes part. The order lives in the
 * container's OrderManager, whose change messages are counted only once the message queue has been
 * run. Items slide to new slots through the animator that the whole desktop shares, so a test must
 * finish the animations before it reads final bounds.
 */
#include "OrderableContainer.h"
#include "TestMessagePump.h"

#include <gtest/gtest.h>

namespace
{
using DragDrop::OrderableContainer;
using DragDrop::OrderManager;

struct CountingListener : public juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++changes; }
    int changes = 0;
};

/** A press on `item` and a drag by `distance` pixels along the drag axis, as
    the container hears them from its item. */
struct Drag
{
    // Constructing a Drag is the press itself, at the centre of the item and in the item's own
    // coordinates.
    Drag(OrderableContainer& container, juce::Component& item) : m_container(container), m_item(item)
    {
        m_down = m_item.getLocalBounds().getCentre().toFloat();
        m_container.mouseDown(Event(m_down, false));
    }

    // The distance counts from the press, not from the previous call: To(35) followed by To(500)
    // is an offset of 500, and To(0) brings the pointer back to where it started.
    void To(int distance)
    {
        const auto offset = m_container.m_vertical ? juce::Point<float>(0.0f, static_cast<float>(distance))
                                                   : juce::Point<float>(static_cast<float>(distance), 0.0f);
        m_container.mouseDrag(Event(m_down + offset, true));
    }

    void Release() { m_container.mouseUp(Event(m_down, true)); }

    juce::MouseEvent Event(juce::Point<float> position, bool dragged) const
    {
        const auto now = juce::Time::getCurrentTime();
        // Both component arguments are m_item, so the event reads as made on exactly that
        // component. The press position stays m_down throughout, which gives the drag its starting
        // point.
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position,
                                juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                                juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &m_item,
                                &m_item, now, m_down, now, 1, dragged);
    }

    OrderableContainer& m_container;
    juce::Component& m_item;
    juce::Point<float> m_down;
};

struct ContainerFixture : public ::testing::Test
{
    ContainerFixture()
    {
        for (int i = 0; i < 4; ++i)
            container.AddOrderableComponent(std::make_unique<juce::Component>("item " + juce::String(i)));
        // Sizing comes after the items are added, so this layout gives each of the four a slot of
        // 120 / 4 = 30 pixels.
        container.setBounds(0, 0, 40, 120);
        // The listener joins last, so that building the container does not count as a change.
        container.GetOrderManager().addChangeListener(&listener);
    }
    ~ContainerFixture() override
    {
        // The animator outlives the fixture, so a slide left running would show up in the next
        // test. This has to happen here, while the items still exist.
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations(true);
        container.GetOrderManager().removeChangeListener(&listener);
    }

    // An item keeps its index whatever the order. The order lists the item index for each slot, so
    // {0, 2, 3, 1} puts item 1 in the last slot.
    juce::Component& Item(int index) { return *container.GetItems()[index]; }
    juce::Array<int> Order() { return container.GetOrderManager().GetOrder(); }
    int Changes()
    {
        TestMessagePump::RunPending();
        return listener.changes;
    }

    OrderableContainer container;
    CountingListener listener;
};
} // namespace

TEST(OrderManagerTest, AcceptsOnlyAnotherPermutation)
{
    struct Case
    {
        juce::Array<int> order;
        bool accepted;
    };
    // One manager serves all the cases, so each starts from the last accepted order: {0, 1, 2} is
    // taken once and then refused as unchanged. The sequence of the cases therefore matters.
    OrderManager manager;
    const Case cases[] = {
        {{}, false},                             // equal to the empty start
        {{0, 1, 2}, true},   {{0, 1, 2}, false}, // unchanged
        {{2, 0, 1}, true},   {{0, 0, 1}, false}, // repeated
        {{0, 1, 3}, false},                      // out of range
        {{-1, 0, 1}, false}, {{1, 0}, true},     // another length is fine when it is a permutation
        {{}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.order.size()) + " items");
        const auto before = manager.GetOrder();
        EXPECT_EQ(manager.SetOrder(c.order), c.accepted);
        EXPECT_EQ(manager.GetOrder(), c.accepted ? c.order : before);
    }
}

TEST_F(ContainerFixture, LaysItemsOutInEqualSlotsOfTheOrder)
{
    EXPECT_EQ(Order(), juce::Array<int>({0, 1, 2, 3}));
    EXPECT_EQ(Item(2).getBounds(), juce::Rectangle<int>(0, 60, 40, 30));

    container.SetComponentOrder({3, 2, 1, 0});
    EXPECT_EQ(Changes(), 0) << "an order from outside is not broadcast";
    // Passing true moves the items to their destinations at once. Item 0 is now in the last slot,
    // at 3 * 30 = 90.
    juce::Desktop::getInstance().getAnimator().cancelAllAnimations(true);
    EXPECT_EQ(Item(0).getBounds(), juce::Rectangle<int>(0, 90, 40, 30)) << "items slide to their slots";

    container.m_vertical = false;
    container.setBounds(0, 0, 130, 20);
    // Each slot is 32 wide, so the last one starts at 3 * 32 = 96 and two pixels stay unused at
    // the end. A resize places items directly, with no slide to finish first.
    EXPECT_EQ(Item(0).getBounds(), juce::Rectangle<int>(96, 0, 32, 20)) << "130 / 4 truncated";

    container.AddOrderableComponent(std::make_unique<juce::Component>());
    EXPECT_TRUE(Item(4).getBounds().isEmpty()) << "a new item has no place until the next layout";
}

TEST_F(ContainerFixture, SetComponentOrderIgnoresAnInvalidOrTheCurrentOrder)
{
    // An order of another length than the items would stack items in one slot.
    for (const auto& order : {juce::Array<int>{0, 1, 2, 3}, juce::Array<int>{0, 1, 1, 3},
                              juce::Array<int>{0, 1}, juce::Array<int>{}})
    {
        container.SetComponentOrder(order);
        // Asked without a component, the animator answers for everything on the desktop, so a
        // refused order must not have started even one slide.
        EXPECT_FALSE(juce::Desktop::getInstance().getAnimator().isAnimating());
        EXPECT_EQ(Order(), juce::Array<int>({0, 1, 2, 3}));
    }
}

TEST_F(ContainerFixture, DraggingMovesTheItemSlotBySlotAndStopsAtTheEnds)
{
    Drag drag(container, Item(1));
    EXPECT_TRUE(container.IsDragging());
    EXPECT_TRUE(Item(1).isAlwaysOnTop());

    drag.To(10);
    EXPECT_EQ(Changes(), 0) << "still within its own slot";

    // Change messages are delivered later, and several before delivery arrive as one.
    drag.To(35);
    // An offset of 35 carries item 1 from y 30 to 65, which is inside slot 2 (60 to 90).
    EXPECT_EQ(Order(), juce::Array<int>({0, 2, 1, 3}));
    EXPECT_EQ(Changes(), 1);
    drag.To(500);
    EXPECT_EQ(Order(), juce::Array<int>({0, 2, 3, 1})) << "past the end stops at the last slot";
    EXPECT_EQ(Changes(), 2);
    drag.To(600);
    // The item is already in the last slot, so the order stays the same and no message is sent.
    EXPECT_EQ(Changes(), 2);

    drag.To(-500);
    EXPECT_EQ(Order(), juce::Array<int>({1, 0, 2, 3})) << "past the start stops at the first slot";
    // The item crosses three slots here, yet the count rises by one because messages are delivered
    // only after the drag call has returned.
    EXPECT_EQ(Changes(), 3);
    drag.To(0);
    EXPECT_EQ(Order(), juce::Array<int>({0, 1, 2, 3})) << "dragging back restores the order";
    EXPECT_EQ(Changes(), 4) << "and notifies again";

    drag.Release();
    EXPECT_FALSE(container.IsDragging());
    EXPECT_FALSE(Item(1).isAlwaysOnTop());
}

TEST_F(ContainerFixture, APressOnAChildOfAnItemStartsNoDrag)
{
    juce::Component child;
    Item(0).addAndMakeVisible(child);
    child.setBounds(2, 2, 10, 10);

    Drag drag(container, child);
    // The event names the child rather than the item, so the press is not taken, and the drag that
    // follows must not move anything either.
    EXPECT_FALSE(container.IsDragging());
    drag.To(100);
    EXPECT_EQ(Order(), juce::Array<int>({0, 1, 2, 3}));
    Item(0).removeChildComponent(&child);
}

TEST_F(ContainerFixture, AReorderCancelsOtherAnimations)
{
    juce::Component elsewhere;
    elsewhere.setBounds(0, 0, 10, 10);
    auto& animator = juce::Desktop::getInstance().getAnimator();
    // Five seconds is long enough for this animation to be still running when the order changes.
    animator.animateComponent(&elsewhere, {100, 100, 10, 10}, 1.0f, 5000, false, 1.0, 1.0);
    ASSERT_TRUE(animator.isAnimating(&elsewhere));

    container.SetComponentOrder({1, 0, 2, 3});
    EXPECT_FALSE(animator.isAnimating(&elsewhere));
    EXPECT_TRUE(animator.isAnimating(&Item(0)));
}
