// The overview page: its body rebuilt from the meter-data slot and the channel-format validity,
// its settings strip, and subscriptions that end with the page.
#include "MeterOverviewView.h"
#include "MeterPluginTestHelpers.h"

#include <gtest/gtest.h>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;

namespace
{
// The page is built with the fixture and is given no bounds here, so the rectangles the tests
// expect are those the page arrives at by itself.
class OverviewPage : public ::testing::Test
{
protected:
    OverviewPage() { m_page = std::make_unique<MeterOverviewView>(m_context, m_path); }

    ~OverviewPage() override
    {
        // Destroyed ahead of the check, which would otherwise find the registrations of a living
        // page.
        m_page.reset();
        EXPECT_TRUE(m_comms.DescribeRegistrationsLeft().isEmpty())
            << m_comms.DescribeRegistrationsLeft().joinIntoString("\n");
    }

    void Slot(int slot) { m_comms.InjectInt(Leaf("MeterDataSlot.IntValue"), slot); }
    void Validity(int validity) { m_comms.InjectValidity(Leaf("ChannelFormat.OutputValid"), validity); }
    // All five stereo widgets must exist and the multi-format one must not. With no body this is
    // false, and so is MultiFormat(), so neither is simply the opposite of the other.
    bool Stereo() const
    {
        return m_page->GetBarMeterModule() != nullptr && m_page->GetTextMeters() != nullptr &&
               m_page->GetBalanceMeter() != nullptr && m_page->GetCorrelationMeter() != nullptr &&
               m_page->GetLissajousGraph() != nullptr && m_page->GetMultiFormatBarsModule() == nullptr;
    }
    bool MultiFormat() const
    {
        return m_page->GetMultiFormatBarsModule() != nullptr && m_page->GetBarMeterModule() == nullptr &&
               m_page->GetLissajousGraph() == nullptr;
    }

    RecordingCommsManager m_comms;
    VantorOrvo::PageContext m_context = TestPageContext::Make(m_comms);
    const VantorOrvoVmPath m_path{kPath};
    std::unique_ptr<MeterOverviewView> m_page;
};
} // namespace

// One page goes through the whole sequence, so each step depends on the slot and validity reported
// before it. Validity 1 gives the stereo body and 2 the multi-format one.
TEST_F(OverviewPage, TheBodyFollowsTheSlotAndTheChannelFormatValidity)
{
    Validity(1);
    EXPECT_EQ(m_page->GetBuildCount(), 0) << "a validity before any slot builds nothing";
    Slot(3);
    // Asserted because the bounds checks dereference the widgets it vouches for.
    ASSERT_TRUE(Stereo());
    EXPECT_EQ(m_page->GetBarMeterModule()->getBounds(), juce::Rectangle<int>(0, 6, 148, 214));
    EXPECT_EQ(m_page->GetTextMeters()->getBounds(), juce::Rectangle<int>(150, 7, 89, 208));
    EXPECT_EQ(m_page->GetBalanceMeter()->getBounds(), juce::Rectangle<int>(255, 4, 209, 12));
    EXPECT_EQ(m_page->GetCorrelationMeter()->getBounds(), juce::Rectangle<int>(255, 206, 209, 12));
    // The square graph shares its centre line with the two meters, 266 + 93.5 = 255 + 104.5 =
    // 359.5, and sits between them: the upper ends at 16 and the lower starts at 206.
    EXPECT_EQ(m_page->GetLissajousGraph()->getBounds(), juce::Rectangle<int>(266, 17, 187, 187));

    Slot(-1);
    EXPECT_TRUE(Stereo()) << "slot -1 leaves the body";
    // Still the single build from slot 3, so the body was not even replaced by an equal one.
    EXPECT_EQ(m_page->GetBuildCount(), 1);

    // The slot arrives while the stereo body is up, and the validity that follows is what switches
    // the layout.
    Slot(4);
    Validity(2);
    ASSERT_TRUE(MultiFormat());
    EXPECT_EQ(m_page->GetMultiFormatBarsModule()->getBounds(), juce::Rectangle<int>(0, 4, 480, 214));
    Validity(0);
    EXPECT_TRUE(MultiFormat()) << "validity 0 changes nothing";
    Validity(1);
    EXPECT_TRUE(Stereo());

    // Taken after the layout changes, so that the count below covers just the two slot reports.
    const auto builds = m_page->GetBuildCount();
    m_comms.InjectBody(Leaf("MeterDataSlot.IntValue"), {});
    EXPECT_EQ(m_page->GetMeterDataSlot(), 0) << "an empty body is slot 0";
    Slot(0);
    // One build for the empty body, which reads as slot 0, and one for the explicit 0 after it.
    EXPECT_EQ(m_page->GetBuildCount(), builds + 2) << "the same slot twice rebuilds twice";
    // The slot has to reach the rebuilt widgets too, not just the page's own record.
    EXPECT_EQ(m_page->GetLissajousGraph()->GetSlot(), 0);

    m_comms.InjectBody(Leaf("MeterDataSlot.IntValue"), "\xff\xff");
    EXPECT_EQ(m_page->GetMeterDataSlot(), 0) << "a body that does not parse changes nothing";
}

TEST_F(OverviewPage, ARebuiltWidgetSubscribesBeforeItsPredecessorLetsGo)
{
    Validity(1);
    Slot(3);
    // Drops the entries of the first build, so the log positions below belong to the change from
    // slot 3 to slot 5.
    m_comms.ClearLog();
    Slot(5);

    const auto pluginType = Leaf("PluginType.EnumValue");
    const auto firstSubscribe = m_comms.m_log.indexOf("subscribe " + pluginType);
    const auto firstUnsubscribe = m_comms.m_log.indexOf("unsubscribe " + pluginType);
    // indexOf gives -1 when nothing matches. Without this check a missing subscribe would pass the
    // comparison below, as -1 is less than any found position.
    ASSERT_GE(firstSubscribe, 0);
    ASSERT_GE(firstUnsubscribe, 0);
    EXPECT_LT(firstSubscribe, firstUnsubscribe);
    EXPECT_EQ(m_page->GetBarMeterModule()->GetSlot(), 5);
}

TEST_F(OverviewPage, NineSettingsFillThreePagesOfTheStrip)
{
    ASSERT_EQ(m_page->GetPagedControlCount(), 9);
    // Nine cells of 110, which is exactly three pages of 330.
    EXPECT_EQ(m_page->GetPagedStrip().getWidth(), 990);
    EXPECT_EQ(m_page->GetPagedStrip().getHeight(), 25);
    struct Case
    {
        int index;
        juce::Rectangle<int> bounds;
    };
    // A plain control starts at index * 110, so index 8 is at 880. A text button sits 11 further
    // in and 3 down, so index 6 is at 660 + 11 = 671.
    for (const auto c : {Case{0, {11, 3, 84, 19}}, Case{1, {110, 0, 106, 25}}, Case{5, {550, 0, 106, 25}},
                         Case{6, {671, 3, 84, 19}}, Case{8, {880, 0, 106, 25}}})
        EXPECT_EQ(m_page->GetPagedControl(c.index).getBounds(), c.bounds) << c.index;

    auto* trueHq = dynamic_cast<juce::TextButton*>(&m_page->GetPagedControl(6));
    // Stops the test before the caption is read through a null pointer.
    ASSERT_NE(trueHq, nullptr);
    EXPECT_EQ(trueHq->getButtonText(), "True Peak HQ");

    // No slot has been reported, so these subscriptions exist before there is a body.
    const auto subscribed = m_comms.Subscribed();
    for (const auto* leaf : {"DigitalMetersType.EnumValue", "LissajousFadeTime.FunctionLegends",
                             "ChannelFormat.ValidEnumEntryNames", "GlobalDelay.FunctionLegends",
                             "SumCompensation.BoolLedState", "MeterDataSlot.IntValue"})
        EXPECT_TRUE(subscribed.contains(Leaf(leaf))) << leaf;

    m_comms.InjectInt("DataRoot.PluginMixer.MeterPluginOverviewParamPage.IntValue", 3);
    // Pages count from 1: page 3 starts at 2 * 330 = 660.
    EXPECT_EQ(m_page->GetPagedViewport().getViewPositionX(), 660);
    // Page 0 lies below the first page and must show the first. Coming after page 3, it has to
    // scroll back to pass.
    m_comms.InjectInt("DataRoot.PluginMixer.MeterPluginOverviewParamPage.IntValue", 0);
    EXPECT_EQ(m_page->GetPagedViewport().getViewPositionX(), 0);
}
