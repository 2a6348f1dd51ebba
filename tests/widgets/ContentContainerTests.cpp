/*
 * Tests the walk that subscribes and unsubscribes the bound controls below a page. A test builds a
 * component tree from stack objects, calls RegisterChildren on a container, then reads the paths
 * recorded by the comms manager and the registered state of the widgets. The walk is expected to
 * pass through nested containers and the containers shown by viewports, to stop at plain
 * components, and to register a bound control without looking at that control's own children.
 */
#include "ContentContainer.h"
#include "RecordingCommsManager.h"
#include "TestBoundWidget.h"

#include <gtest/gtest.h>

namespace
{
/** A bound control that is also a container: the walk must not go inside it. */
class BoundContainer : public VantorOrvo::ContentContainer, public VantorOrvoBaseWidget
{
public:
    BoundContainer(CommsManager& comms, const VantorOrvoVmPath& path)
        : VantorOrvoBaseWidget(&comms, path, false)
    {
        // The binding gives this control a path to subscribe to. Without it, registering the
        // control would leave no trace in the comms log.
        AddBinding("Value", [](const TargetedPayload&) {});
    }
    // Tests finish with this control still registered, so it has to take itself out of the comms
    // manager before it is destroyed.
    ~BoundContainer() override { m_commsManager->UnregisterForNotifications(this); }
    void InputValidityChangedInternal() override {}
    void OutputValidityChangedInternal() override {}
};

struct ContentContainerTest : ::testing::Test
{
    RecordingCommsManager comms;
    VantorOrvo::ContentContainer page;
};
} // namespace

TEST_F(ContentContainerTest, EmptyContainerDoesNothing)
{
    page.RegisterChildren();
    page.DeregisterChildren();
    EXPECT_TRUE(comms.m_log.isEmpty());
}

TEST_F(ContentContainerTest, WalkReachesControlsThroughNestedContainersAndViewportsInChildOrder)
{
    TestBoundWidget first(comms, "DataRoot.A", true);
    VantorOrvo::ContentContainer section;
    TestBoundWidget second(comms, "DataRoot.B", true);
    section.addAndMakeVisible(second);

    juce::Viewport viewport;
    VantorOrvo::ContentContainer scrolled;
    TestBoundWidget third(comms, "DataRoot.C", true);
    scrolled.addAndMakeVisible(third);
    // The false keeps ownership here: scrolled is a stack object, so the viewport must not delete
    // it.
    viewport.setViewedComponent(&scrolled, false);

    page.addAndMakeVisible(first);
    page.addAndMakeVisible(section);
    page.addAndMakeVisible(viewport);

    page.RegisterChildren();

    // The order is that of a depth-first walk: B sits inside section and C inside the viewport's
    // container, so they follow A in the order their parents were added.
    EXPECT_EQ(comms.Subscribed(),
              juce::StringArray("DataRoot.A.InputValid", "DataRoot.A.OutputValid", "DataRoot.B.InputValid",
                                "DataRoot.B.OutputValid", "DataRoot.C.InputValid", "DataRoot.C.OutputValid"));
    EXPECT_TRUE(first.IsRegistered() && second.IsRegistered() && third.IsRegistered());

    // Moves the inputs away from the unknown state 0, so that the reset by DeregisterChildren can
    // be seen.
    for (auto* path : {"DataRoot.A", "DataRoot.B", "DataRoot.C"})
        comms.InjectValidity(juce::String(path) + ".InputValid", 2);

    page.DeregisterChildren();

    for (auto* widget : {&first, &second, &third})
    {
        EXPECT_FALSE(widget->IsRegistered());
        EXPECT_EQ(widget->GetInputValidity(), 0);
        EXPECT_EQ(widget->inputHookCalls, 2) << "valid, then back to unknown";
    }
    // Two validity paths for each of the three widgets.
    EXPECT_EQ(comms.Unsubscribed().size(), 6);
}

TEST_F(ContentContainerTest, WalkSkipsPlainComponentsAndViewportsWithoutAContainer)
{
    juce::Component plain;
    TestBoundWidget hidden(comms, "DataRoot.Hidden", true);
    plain.addAndMakeVisible(hidden);

    juce::Viewport showingPlain;
    juce::Component plainContent;
    TestBoundWidget inPlainContent(comms, "DataRoot.InPlain", true);
    plainContent.addAndMakeVisible(inPlainContent);
    showingPlain.setViewedComponent(&plainContent, false);

    // With no viewed component set, the walk meets a null content pointer here and must pass over
    // it.
    juce::Viewport showingNothing;

    page.addAndMakeVisible(plain);
    page.addAndMakeVisible(showingPlain);
    page.addAndMakeVisible(showingNothing);

    page.RegisterChildren();

    EXPECT_TRUE(comms.m_log.isEmpty());
    EXPECT_FALSE(hidden.IsRegistered());
    EXPECT_FALSE(inPlainContent.IsRegistered());
}

TEST_F(ContentContainerTest, BoundControlIsRegisteredButNotWalkedInto)
{
    BoundContainer bound(comms, "DataRoot.Bound");
    TestBoundWidget inside(comms, "DataRoot.Inside", true);
    bound.addAndMakeVisible(inside);
    page.addAndMakeVisible(bound);

    page.RegisterChildren();

    // Going inside would have added the two validity paths of DataRoot.Inside to this list.
    EXPECT_EQ(comms.Subscribed(), juce::StringArray("DataRoot.Bound.Value"));
    EXPECT_FALSE(inside.IsRegistered());
}

TEST_F(ContentContainerTest, ContainerItselfIsNotRegistered)
{
    BoundContainer bound(comms, "DataRoot.Bound");
    TestBoundWidget child(comms, "DataRoot.Child", false);
    child.AddBinding("Value", [](const TargetedPayload&) {});
    bound.addAndMakeVisible(child);

    // Called on the bound container itself: the walk starts at its children, so its own Value path
    // stays unsubscribed.
    bound.RegisterChildren();

    EXPECT_EQ(comms.Subscribed(), juce::StringArray("DataRoot.Child.Value"));
    EXPECT_FALSE(bound.IsRegistered());
}
