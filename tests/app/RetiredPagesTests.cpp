/*
 * Checks that a page the user has left is taken apart step by step, starting a set time after the
 * first frame of the new page. The fixture hands a content container and an options panel to
 * RetiredPages, and the tests report frames and pump the message loop until both are gone.
 */
#include "RecordingCommsManager.h"
#include "RetiredPages.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
struct RetiredPagesFixture : ::testing::Test
{
    RetiredPagesFixture()
    {
        auto content = std::make_unique<PageContentContainer>();
        auto panel = std::make_unique<PageOptionsPanel>(VantorOrvoVmPath("DataRoot"), "PANEL", context);
        contentLeft = content.get();
        panelLeft = panel.get();
        retired.onAllGone = [this] { allGone = true; };
        retired.Add(std::move(content), std::move(panel));
    }

    RecordingCommsManager comms;
    VantorOrvo::PageContext context = TestPageContext::Make(comms);
    RetiredPages retired{comms};
    // Ownership moves to retired, so these pointers are how a test sees the deletion: they turn
    // null when their component is destroyed.
    juce::Component::SafePointer<juce::Component> contentLeft, panelLeft;
    bool allGone = false;
};
} // namespace

TEST_F(RetiredPagesFixture, APageLeftIsTakenApartAWhileAfterTheNewPagesFirstFrame)
{
    const auto painted = juce::Time::getMillisecondCounter();
    retired.OnFramePainted();
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return panelLeft == nullptr; }));
    EXPECT_GE(juce::Time::getMillisecondCounter() - painted,
              static_cast<juce::uint32>(RetiredPages::kAfterFrameMs))
        << "the first step waits a while after the frame";
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return allGone; }));
    EXPECT_EQ(contentLeft, nullptr);
    EXPECT_TRUE(retired.IsEmpty());
}

TEST_F(RetiredPagesFixture, FramesThatKeepComingDoNotPutTheTeardownOff)
{
    // The new page settling paints a frame every few milliseconds: the first one counts.
    const auto painted = juce::Time::getMillisecondCounter();
    // The limit of 3000 ms ends the loop if teardown never finishes. Were each frame to restart
    // the wait, frames every 4 ms would keep putting it off.
    while (!allGone && juce::Time::getMillisecondCounter() - painted < 3000)
    {
        retired.OnFramePainted();
        TestMessagePump::RunFor(4);
    }
    EXPECT_TRUE(allGone);
    EXPECT_EQ(contentLeft, nullptr);
}
