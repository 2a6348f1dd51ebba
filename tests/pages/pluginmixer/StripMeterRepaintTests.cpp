// The strips' meters through the grid's repaint scheduler: the meters of a part
// that move in one frame cost that part one repaint over their union, steady
// meters cost none, and without a scheduler every meter repaints on its own.
#include "ChannelDynamicsExpanded.h"
#include "ChannelDynamicsMinimised.h"
#include "ChannelInputExpanded.h"
#include "RecordingCommsManager.h"
#include "RepaintCounter.h"
#include "RepaintScheduler.h"
#include "StripTestHelpers.h"
#include "TestStripHost.h"

#include <gtest/gtest.h>

#include <memory>

using namespace StripTest;

namespace
{
/** One strip's dynamics (two forms) and input sections of a kind with meters, shown. */
struct Strip
{
    explicit Strip(Vantor::RepaintScheduler* scheduler)
    {
        LoadStripFonts();
        host.m_repaintScheduler = scheduler;
        InjectKind(comms, 0, 104);
        comms.InjectInt(Slot(0) + ".MeterDataSlot.IntValue", 1);
        for (auto* part : Parts())
        {
            part->setVisible(true);
            counters.push_back(&RepaintCounter::InstallOn(*part));
        }
    }

    std::vector<ChannelStripSection*> Parts()
    {
        return {dynamics.get(), dynamicsMinimised.get(), input.get()};
    }

    /** The meters of each part, in the order of `Parts`. */
    std::vector<std::vector<Vantor::ImageMeter*>> Meters()
    {
        return {{dynamics->GetCompMeter(), dynamics->GetGateMeter()},
                {dynamicsMinimised->GetCompMeter(), dynamicsMinimised->GetGateMeter()},
                {input->GetMeter()}};
    }

    void ClearCounts()
    {
        for (auto* counter : counters)
            counter->Clear();
    }

    RecordingCommsManager comms;
    TestStripHost host{comms};
    std::unique_ptr<ChannelDynamicsExpanded> dynamics =
        std::make_unique<ChannelDynamicsExpanded>(kMixer, 0, &host);
    std::unique_ptr<ChannelDynamicsMinimised> dynamicsMinimised =
        std::make_unique<ChannelDynamicsMinimised>(kMixer, 0, &host);
    std::unique_ptr<ChannelInputExpanded> input = std::make_unique<ChannelInputExpanded>(kMixer, 0, &host);
    std::vector<RepaintCounter*> counters;
};

/** Delivers a value `proportion` of the way up the meter's range, as the datagram drain does. */
void Feed(Vantor::ImageMeter& meter, float proportion)
{
    MeterDataValues values;
    values.m_currentValues = {juce::jmap(proportion, meter.m_valueMinimum, meter.m_valueMaximum)};
    meter.NewValues(values);
    meter.OnDataChange();
}

using Areas = std::vector<juce::Rectangle<int>>;
} // namespace

TEST(StripMeterRepaintTest, MovingMetersRepaintEachPartOnceWithAScheduler)
{
    struct Case
    {
        const char* name;
        bool scheduled;
    };
    for (const auto& c : {Case{"each meter repaints itself", false}, Case{"one repaint per part", true}})
    {
        SCOPED_TRACE(c.name);
        Vantor::RepaintScheduler scheduler;
        Strip strip(c.scheduled ? &scheduler : nullptr);
        const auto meters = strip.Meters();
        for (const auto& partMeters : meters)
            for (auto* meter : partMeters)
            {
                ASSERT_NE(meter, nullptr);
                ASSERT_TRUE(meter->isVisible());
            }
        strip.ClearCounts();

        for (const auto& partMeters : meters)
            for (auto* meter : partMeters)
            {
                Feed(*meter, 0.7f);
                ASSERT_NE(meter->GetCurrentFrame(), 0) << "the value moves the meter";
            }
        EXPECT_EQ(scheduler.Flush(), c.scheduled ? 3 : 0);

        for (size_t part = 0; part < meters.size(); ++part)
        {
            Areas expected;
            juce::Rectangle<int> unionOfMeters;
            for (auto* meter : meters[part])
            {
                expected.push_back(meter->getBounds());
                unionOfMeters = unionOfMeters.getUnion(meter->getBounds());
            }
            if (c.scheduled)
                expected = {unionOfMeters};
            EXPECT_EQ(strip.counters[part]->areas, expected) << "part " << part;
        }

        // The same values again move no meter: nothing to repaint.
        strip.ClearCounts();
        for (const auto& partMeters : meters)
            for (auto* meter : partMeters)
                Feed(*meter, 0.7f);
        EXPECT_EQ(scheduler.Flush(), 0);
        for (auto* counter : strip.counters)
            EXPECT_TRUE(counter->areas.empty());
    }
}

TEST(StripMeterRepaintTest, APartDeletedBeforeTheFlushIsSkipped)
{
    Vantor::RepaintScheduler scheduler;
    Strip strip(&scheduler);
    const auto meters = strip.Meters();
    ASSERT_NE(meters[2][0], nullptr);
    strip.ClearCounts();

    for (auto* meter : meters[0])
        Feed(*meter, 0.7f);
    Feed(*meters[2][0], 0.7f);
    strip.dynamics.reset();

    EXPECT_EQ(scheduler.Flush(), 1);
    EXPECT_EQ(strip.counters[2]->areas, Areas{meters[2][0]->getBounds()});
}
