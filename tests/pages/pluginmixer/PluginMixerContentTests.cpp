// The plug-in mixer page growing its strip grid: one strip per timer tick for the
// slots the core reports, never one built twice, and a falling count hiding strips
// that come back without being rebuilt.

#include "ChannelMiddle.h"
#include "ChannelMixer.h"
#include "PluginMixerContent.h"
#include "StripTestHelpers.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
class PluginMixerContentTest : public ::testing::Test
{
protected:
    PluginMixerContentTest()
    {
        StripTest::LoadStripFonts();
        ChannelMixer::Settings settings;
        settings.displayUserArea = juce::Rectangle<int>(0, 0, 530, 400);
        const auto context = TestPageContext::Make(m_comms);
        m_page = std::make_unique<Content::PluginMixer>(
            "DataRoot", context, std::make_unique<ChannelMixer>("DataRoot", context, settings));
        m_page->setSize(1200, 700);
    }

    void Slots(int count) { m_comms.InjectInt(StripTest::kMixer + ".NumChannelStripSlots", count); }
    ChannelMixer& Grid() { return *m_page->GetChannelMixer(); }
    int Built() { return Grid().GetMiddleParts().size(); }

    /** Runs build ticks until the queue is empty; returns how many built a strip. */
    int DrainBuilds()
    {
        int ticks = 0;
        while (m_page->GetNumPendingStrips() > 0)
        {
            const auto before = Built();
            m_page->BuildNextStrip();
            ticks += Built() > before ? 1 : 0;
            StripTest::InjectKind(m_comms, Built() - 1, 89);
        }
        return ticks;
    }

    RecordingCommsManager m_comms;
    std::unique_ptr<Content::PluginMixer> m_page;
};

TEST_F(PluginMixerContentTest, BuildsOneStripPerTickForEveryNewSlot)
{
    Slots(3);
    EXPECT_TRUE(m_page->IsBuildingStrips());
    EXPECT_EQ(Grid().GetSlotCount(), 0); // the next tick sets it
    m_page->BuildNextStrip();
    EXPECT_EQ(Built(), 1);
    EXPECT_EQ(Grid().GetSlotCount(), 3);
    EXPECT_EQ(DrainBuilds(), 2);

    Slots(5);
    EXPECT_EQ(DrainBuilds(), 2);
    EXPECT_EQ(Grid().GetSlotCount(), 5);
    m_page->BuildNextStrip(); // an empty queue stops the timer
    EXPECT_FALSE(m_page->IsBuildingStrips());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Grid().GetMiddleParts()[i]->GetStripIndex(), i);
}

TEST_F(PluginMixerContentTest, AFallingCountHidesStripsThatComeBackWithoutRebuilding)
{
    Slots(5);
    DrainBuilds();
    auto* third = Grid().GetMiddleParts()[2];

    Slots(2);
    EXPECT_FALSE(m_page->IsBuildingStrips() && m_page->GetNumPendingStrips() > 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Grid().GetMiddleParts()[i]->isVisible(), i < 2) << i;

    Slots(4);
    EXPECT_EQ(m_page->GetNumPendingStrips(), 0);
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(Grid().GetMiddleParts()[2], third);
    EXPECT_FALSE(Grid().GetMiddleParts()[4]->isVisible());

    Slots(7);
    EXPECT_EQ(DrainBuilds(), 2);
    EXPECT_EQ(Built(), 7);
}

TEST_F(PluginMixerContentTest, StripsQueuedBeforeTheCountFellAreStillBuiltAndStayHidden)
{
    Slots(4);
    m_page->BuildNextStrip();
    StripTest::InjectKind(m_comms, 0, 89);
    Slots(1);
    DrainBuilds();
    EXPECT_EQ(Built(), 4);
    EXPECT_EQ(Grid().GetSlotCount(), 1);
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(Grid().GetMiddleParts()[i]->isVisible()) << i;
}

TEST_F(PluginMixerContentTest, LeavingThePageMidBuildAndMidDragTakesBackEverything)
{
    Slots(8);
    for (int i = 0; i < 3; ++i)
    {
        m_page->BuildNextStrip();
        StripTest::InjectKind(m_comms, i, 89);
    }
    m_comms.InjectValidity(StripTest::kMixer + ".DragAndDropChannelStrip.InputValid", 2);
    auto& grid = Grid();
    grid.SetDragSourceIndex(2);
    for (const auto row : {StripHost::Row::Top, StripHost::Row::Middle, StripHost::Row::Bottom})
        grid.GetStripPart(row, 2)->SetReordering(true);
    grid.SetStripDragInProgress(true);
    const juce::Point<float> at(50.0f, 10.0f);
    grid.mouseDrag(StripTest::Mouse(grid.GetBottomViewport(), at, at, StripTest::Left()));
    ASSERT_TRUE(grid.GetDropIndicator().isVisible());
    ASSERT_TRUE(m_page->IsBuildingStrips());

    // As the page view leaves a page: its controls first, then the page.
    m_page->DeregisterChildren();
    m_page.reset();
    EXPECT_EQ(m_comms.DescribeRegistrationsLeft(), juce::StringArray());
}

TEST_F(PluginMixerContentTest, TheCentreColumnTakesItsWidthFromTheBusCompressorSwitch)
{
    EXPECT_EQ(m_page->GetCentreSection().getBounds(), juce::Rectangle<int>(1200 - 56, 0, 56, 700));
    EXPECT_EQ(Grid().getBounds(), juce::Rectangle<int>(0, 0, 1200 - 56, 700));
    m_comms.InjectBool(StripTest::kMixer + ".ShowBusCompPanel.BoolLedState", true);
    EXPECT_EQ(m_page->GetCentreSection().getWidth(), 508);
    m_page->setSize(300, 700);
    EXPECT_EQ(m_page->GetCentreSection().getWidth(), 300);
    EXPECT_EQ(Grid().getWidth(), 0);
}
} // namespace
