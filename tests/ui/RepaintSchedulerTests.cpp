// The repaint scheduler: the repaints a part's children ask for in one frame
// reach the part as one repaint over their union, nothing asked costs nothing,
// and parts that go before the flush are skipped.
#include "RepaintCounter.h"
#include "RepaintScheduler.h"
#include "TestMessagePump.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/** A part of 100 x 200 with four children in a column, each 100 x 50. */
struct Part
{
    explicit Part(juce::Point<int> position = {})
    {
        component->setBounds(position.x, position.y, 100, 200);
        for (int i = 0; i < 4; ++i)
        {
            children.push_back(std::make_unique<juce::Component>());
            children.back()->setBounds(0, i * 50, 100, 50);
            component->addAndMakeVisible(*children.back());
        }
        component->setVisible(true);
        counter = &RepaintCounter::InstallOn(*component);
    }

    juce::Component& Child(size_t i) { return *children[i]; }

    // Children first: they go after the part that holds them.
    std::vector<std::unique_ptr<juce::Component>> children;
    std::unique_ptr<juce::Component> component = std::make_unique<juce::Component>();
    Vantor::RepaintScheduler::Part handle{*component};
    RepaintCounter* counter = nullptr;
};
} // namespace

TEST(RepaintSchedulerTest, EachPartIsRepaintedOnceOverWhatItsChildrenAskedFor)
{
    Vantor::RepaintScheduler scheduler;
    Part first, second({100, 0});

    scheduler.RequestRepaint(first.handle, first.Child(0), {10, 10, 20, 20});
    scheduler.RequestRepaint(second.handle, second.Child(3), second.Child(3).getLocalBounds());
    scheduler.RequestRepaint(first.handle, first.Child(2), {0, 0, 5, 5});
    scheduler.RequestRepaint(first.handle, first.Child(0), {10, 10, 20, 20});
    // Beyond the child's bounds: only its own pixels are its to repaint.
    scheduler.RequestRepaint(second.handle, second.Child(1), {-20, 40, 200, 30});
    EXPECT_TRUE(first.counter->areas.empty()) << "nothing is repainted before the flush";

    EXPECT_EQ(scheduler.Flush(), 2);
    EXPECT_EQ(first.counter->areas, (std::vector<juce::Rectangle<int>>{{0, 10, 30, 95}}));
    EXPECT_EQ(second.counter->areas, (std::vector<juce::Rectangle<int>>{{0, 90, 100, 110}}));

    first.counter->Clear();
    second.counter->Clear();
    EXPECT_EQ(scheduler.Flush(), 0) << "a frame with nothing asked repaints nothing";
    EXPECT_TRUE(first.counter->areas.empty());
    EXPECT_TRUE(second.counter->areas.empty());
}

TEST(RepaintSchedulerTest, HiddenChildrenAndEmptyAreasAskNothing)
{
    Vantor::RepaintScheduler scheduler;
    Part part;
    part.Child(1).setVisible(false);
    part.counter->Clear();

    scheduler.RequestRepaint(part.handle, part.Child(1), part.Child(1).getLocalBounds());
    scheduler.RequestRepaint(part.handle, part.Child(2), {});
    scheduler.RequestRepaint(part.handle, part.Child(2), {200, 0, 10, 10});
    EXPECT_EQ(scheduler.Flush(), 0);
    EXPECT_TRUE(part.counter->areas.empty());
}

TEST(RepaintSchedulerTest, PartsDeletedBeforeTheFlushAreSkipped)
{
    Vantor::RepaintScheduler scheduler;
    auto gone = std::make_unique<Part>();
    Part kept({100, 0});
    scheduler.RequestRepaint(gone->handle, gone->Child(0), {0, 0, 10, 10});
    scheduler.RequestRepaint(kept.handle, kept.Child(0), {0, 0, 10, 10});
    scheduler.RequestRepaint(gone->handle, gone->Child(3), {0, 0, 10, 10});
    gone.reset();

    // A new part may take the deleted one's place in memory: only its own requests count.
    Part successor;
    scheduler.RequestRepaint(successor.handle, successor.Child(1), {0, 0, 10, 10});

    EXPECT_EQ(scheduler.Flush(), 2);
    EXPECT_EQ(kept.counter->areas, (std::vector<juce::Rectangle<int>>{{0, 0, 10, 10}}));
    EXPECT_EQ(successor.counter->areas, (std::vector<juce::Rectangle<int>>{{0, 50, 10, 10}}));
}

TEST(RepaintSchedulerTest, WhatOneMessageAsksForIsRepaintedOnTheNext)
{
    Vantor::RepaintScheduler scheduler;
    Part part;
    TestMessagePump::RunPending();

    for (size_t i = 0; i < 4; ++i)
        scheduler.RequestRepaint(part.handle, part.Child(i), part.Child(i).getLocalBounds());
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return !part.counter->areas.empty(); }));
    TestMessagePump::RunPending();
    EXPECT_EQ(part.counter->areas, (std::vector<juce::Rectangle<int>>{{0, 0, 100, 200}}));
    EXPECT_EQ(scheduler.Flush(), 0);

    // A scheduler that goes with requests pending leaves nothing behind to run.
    {
        Vantor::RepaintScheduler shortLived;
        shortLived.RequestRepaint(part.handle, part.Child(0), {0, 0, 10, 10});
    }
    part.counter->Clear();
    TestMessagePump::RunPending();
    EXPECT_TRUE(part.counter->areas.empty());
}
