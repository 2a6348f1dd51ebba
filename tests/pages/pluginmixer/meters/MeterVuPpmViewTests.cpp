// The VU/PPM page: its needle meters built once slot and value count are known and rebuilt
// whole on a change of either, their layout, its eight settings and subscriptions that end
// with the page.
#include "MeterPluginTestHelpers.h"
#include "MeterVuPpmView.h"

#include <gtest/gtest.h>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;

namespace
{
// Tests drive the page only through injected payloads and read it back through its getters. The
// destructor closes each test by checking that the page left no registration behind.
class VuPpmPage : public ::testing::Test
{
public: // the step table below drives the fixture from lambdas
    VuPpmPage() { Build(); }

    ~VuPpmPage() override
    {
        // The page has to go first: while it lives its own registrations still stand and would
        // fail the check below.
        m_page.reset();
        EXPECT_TRUE(m_comms.DescribeRegistrationsLeft().isEmpty())
            << m_comms.DescribeRegistrationsLeft().joinIntoString("\n");
    }

    void Build()
    {
        // The old page is destroyed before its successor is constructed. A plain assignment would
        // build the new one first, and for a moment both would be registered with the same comms
        // manager.
        m_page.reset();
        m_page = std::make_unique<MeterVuPpmView>(m_context, VantorOrvoVmPath(kPath));
        m_page->setBounds(0, 0, 480, 252);
    }

    void Slot(int slot) { m_comms.InjectInt(Leaf("MeterDataSlot.IntValue"), slot); }
    void Count(int count) { m_comms.InjectInt(Leaf("VuPpmConfiguration.NumEnabledValues"), count); }

    /** "none", "single" or "pair", with the meters' slot. */
    juce::String Shape() const
    {
        // Combinations that should not occur get names of their own ("right only", "pair without
        // selectors"), so a failing step prints what was actually built.
        auto* left = m_page->GetLeftMeter();
        auto* right = m_page->GetRightMeter();
        if (left == nullptr)
            return right == nullptr ? "none" : "right only";
        const auto slot = " slot " + juce::String(left->GetSlot());
        if (right == nullptr)
            return (left->GetDropDown() == nullptr ? "single" : "single with selector") + slot;
        const auto selectors = left->GetDropDown() != nullptr && right->GetDropDown() != nullptr;
        return juce::String(selectors ? "pair" : "pair without selectors") + slot;
    }

    // Declaration order matters: members are destroyed in reverse, so the page goes before the
    // context and the comms manager it was built on.
    RecordingCommsManager m_comms;
    VantorOrvo::PageContext m_context = TestPageContext::Make(m_comms);
    std::unique_ptr<MeterVuPpmView> m_page;
};
} // namespace

TEST_F(VuPpmPage, MetersAreBuiltOnceSlotAndCountAreKnownAndRebuiltOnChangesOnly)
{
    struct Step
    {
        const char* what;
        std::function<void(VuPpmPage&)> act;
        const char* shape;
        // True when the step must replace the left meter by a new object, false when the same
        // object must survive.
        bool rebuilt;
    };
    const auto slot = [](int s) { return [s](VuPpmPage& t) { t.Slot(s); }; };
    const auto count = [](int c) { return [c](VuPpmPage& t) { t.Count(c); }; };
    const auto fresh = [](VuPpmPage& t) { t.Build(); };

    // Each inner list starts on a fresh page and its steps build on one another. In the third list
    // a count of 0 sent first leaves the count unknown, so slot 2 alone builds nothing. Once a
    // count has been accepted, 0 does count as a change and gives a single meter. Slot 5 then
    // arrives during count 0 and leaves the meter on slot 0.
    const std::vector<std::vector<Step>> sequences = {
        {{"slot first", slot(1), "none", false}, {"then the count", count(1), "single slot 1", true}},
        {{"count 2 first", count(2), "none", false}, {"then the slot", slot(3), "pair slot 3", true}},
        {{"count 0 at start is no change", count(0), "none", false},
         {"slot", slot(2), "none", false},
         {"2", count(2), "pair slot 2", true},
         {"2 -> 1", count(1), "single slot 2", true},
         {"1 -> 2", count(2), "pair slot 2", true},
         {"the same slot", slot(2), "pair slot 2", false},
         {"a new slot", slot(4), "pair slot 4", true},
         {"empty slot body", [](VuPpmPage& t) { t.m_comms.InjectBody(Leaf("MeterDataSlot.IntValue"), {}); },
          "pair slot 0", true},
         {"count 0 after the slot", count(0), "single slot 0", true},
         {"a slot while the count is 0", slot(5), "single slot 0", false},
         {"unparsable count",
          [](VuPpmPage& t)
          { t.m_comms.InjectBody(Leaf("VuPpmConfiguration.NumEnabledValues"), std::string("\xff\xff", 2)); },
          "single slot 0", false}},
    };

    for (const auto& sequence : sequences)
    {
        fresh(*this);
        for (const auto& step : sequence)
        {
            // Kept for its address only, as the step may delete the meter. Comparing addresses
            // works because a rebuild creates the new meters while the old ones still exist, so an
            // address cannot be reused.
            const auto* before = m_page->GetLeftMeter();
            step.act(*this);
            EXPECT_EQ(Shape(), juce::String(step.shape)) << step.what;
            // Steps that end in "none" have no meter to compare; for them the shape is the whole
            // check.
            if (m_page->GetLeftMeter() != nullptr)
            {
                EXPECT_EQ(m_page->GetLeftMeter() != before, step.rebuilt) << step.what;
            }
        }
    }
    // The last sequence's page is still standing here, and its meter shows slot 0 while the page
    // itself remembers 5.
    EXPECT_EQ(m_page->GetMeterDataSlot(), 5) << "a slot is kept for the next count";
}

TEST_F(VuPpmPage, MetersSitBetweenTheSideMarginsAboveTheSettingsRow)
{
    EXPECT_EQ(m_page->GetMeterWidth(), 196);
    m_page->resized();
    EXPECT_EQ(m_page->GetLeftMeter(), nullptr) << "no payload, nothing placed";

    struct Case
    {
        int count, width;
        juce::Rectangle<int> left, right;
    };
    Slot(1);
    // The margins are 21 px a side and the bottom 30 px stay free. A single meter is centred: 240
    // - 98 = 142 at width 480. A pair takes its 196 px from either end, the left one first: at
    // width 300 the 258 px between the margins leave 62 for the right. At width 30 that area
    // shrinks to nothing at x = 21, so a pair gets zero width and a single meter, still 196 wide,
    // starts at 21 - 98 = -77.
    for (const auto& c :
         {Case{1, 480, {142, 0, 196, 222}, {}}, Case{2, 480, {21, 0, 196, 222}, {263, 0, 196, 222}},
          Case{2, 300, {21, 0, 196, 222}, {217, 0, 62, 222}}, Case{1, 300, {52, 0, 196, 222}, {}},
          Case{1, 30, {-77, 0, 196, 222}, {}}, Case{2, 30, {21, 0, 0, 222}, {21, 0, 0, 222}}})
    {
        Count(c.count);
        // In the first two cases the page already has this size, so JUCE sends no resize and the
        // rebuild itself must have placed the meters.
        m_page->setSize(c.width, 252);
        ASSERT_NE(m_page->GetLeftMeter(), nullptr);
        EXPECT_EQ(m_page->GetLeftMeter()->getBounds(), c.left) << c.count << " in " << c.width;
        if (c.count == 2)
        {
            EXPECT_EQ(m_page->GetRightMeter()->getBounds(), c.right) << c.width;
        }
    }
}

TEST_F(VuPpmPage, EightSettingsOnThreePagesAndTheirSubscriptions)
{
    ASSERT_EQ(m_page->GetPagedControlCount(), 8);
    // Three pages of 330 px, each holding three controls at a pitch of 110. Eight controls end
    // within 880 px, and the strip still spans the full third page.
    EXPECT_EQ(m_page->GetPagedStrip().getWidth(), 990);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m_page->GetPagedControl(i).getBounds(), juce::Rectangle<int>(110 * i, 0, 106, 25)) << i;

    const auto subscribed = m_comms.Subscribed();
    for (const auto* leaf :
         {"AnalogueMetersMode.ValidEnumEntryShortNames", "AnalogueMetersVUOffset.FunctionLegends",
          "AnalogueMetersRefLevel.Value.DisplayString", "AnalogueMetersRefLevel.Value.DisplayStringUnits",
          "AnalogueMetersRefLevel.FunctionLegends", "AnalogueMetersDualFormat.EnumValue",
          "AnalogueCustomMeterLeft.OutputValid", "AnalogueCustomMeterRight.EnumValue",
          "AnalogueMetersPeakHold.FunctionLegends", "AnalogueMetersLedOverload.Value.DisplayString",
          "MeterDataSlot.IntValue", "VuPpmConfiguration.NumEnabledValues"})
        EXPECT_TRUE(subscribed.contains(Leaf(leaf))) << leaf;
    EXPECT_FALSE(subscribed.contains(Leaf("AnalogueMetersMode.FunctionLegends"))) << "a horizontal scroller";
    EXPECT_TRUE(subscribed.contains("DataRoot.PluginMixer.MeterPluginAnalogueMetersParamPage.IntValue"));

    m_comms.InjectInt("DataRoot.PluginMixer.MeterPluginAnalogueMetersParamPage.IntValue", 3);
    // The page number counts from 1: page 3 starts at (3 - 1) * 330 = 660.
    EXPECT_EQ(m_page->GetPagedViewport().getViewPositionX(), 660);
}

TEST_F(VuPpmPage, ARebuildSubscribesTheNewMetersBeforeTheOldOnesLetGo)
{
    Count(2);
    Slot(1);
    // From here the log holds nothing but the rebuild, so the first entries found below belong to
    // it.
    m_comms.ClearLog();
    // The old pair is deleted inside the slot payload's own dispatch.
    Slot(2);
    const auto mode = "subscribe " + Leaf("AnalogueMetersMode.EnumValue");
    const auto firstSubscribe = m_comms.m_log.indexOf(mode);
    const auto firstUnsubscribe = m_comms.m_log.indexOf("un" + mode);
    // A missing entry gives -1, which would satisfy the order check below without any subscription
    // having happened.
    ASSERT_GE(firstSubscribe, 0);
    ASSERT_GE(firstUnsubscribe, 0);
    EXPECT_LT(firstSubscribe, firstUnsubscribe);
    EXPECT_EQ(m_comms.Subscribed().size(), m_comms.Unsubscribed().size()) << "like for like";

    // A second listener on the slot path, after the page: it still hears the payload that
    // replaced the meters, once.
    struct Counter : PacketListener
    {
        void ProcessPayload(const TargetedPayload&) override { ++count; }
        int count = 0;
    } counter;
    m_comms.RegisterForNotifications(&counter, Leaf("MeterDataSlot.IntValue"));
    Slot(3);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(Shape(), "pair slot 3");
    // The counter is a local object, and the fixture's destructor expects no registrations to be
    // left.
    m_comms.UnregisterForNotifications(&counter);
}

TEST_F(VuPpmPage, ThePageOutlivesThePathObjectItWasBuiltFrom)
{
    auto path = std::make_unique<VantorOrvoVmPath>(kPath);
    auto page = std::make_unique<MeterVuPpmView>(m_context, *path);
    // Both payloads arrive after the path object is gone, so the meters they build can take their
    // path only from what the page kept for itself.
    path.reset();
    m_comms.InjectInt(Leaf("VuPpmConfiguration.NumEnabledValues"), 2);
    m_comms.InjectInt(Leaf("MeterDataSlot.IntValue"), 1);
    ASSERT_NE(page->GetRightMeter(), nullptr);
    EXPECT_EQ(page->GetRightMeter()->GetPath().GetPath(), kPath);
}
