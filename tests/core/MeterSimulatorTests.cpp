/*
 * Runs a simulated meter through 40 ms ticks and checks what it reports, both directly through its
 * getters and in the batches it builds. A source describes the slots, the range and whether peaks
 * and overloads exist; Advance moves the values on, and peaks and overload holds build up from
 * tick to tick until they fall or are cleared. Values lie slot after slot in one flat list, so a
 * slot's first value is found at its position times the values per slot. The tests build their own
 * simulators and share no state, and readings that depend on movement need an Advance first.
 */
#include "MeterSimulator.h"
#include "PropertyTypes.pb.h"

#include <gtest/gtest.h>

#include <algorithm>

using VantorOrvoCore::MeterSimulator;
using VantorOrvoCore::MeterSource;

namespace
{
// Builds a source with a -60 to 0 range. Tests that are not about peaks or overloads switch them
// off through the last two arguments.
MeterSource Source(juce::Array<int> slots, int valuesPerSlot, bool peaks = true, bool overloads = true)
{
    MeterSource source;
    // The group and type are plain markers, which the layout test expects to find unchanged in the
    // batch.
    source.meterGroup = 3;
    source.meterDataType = 1;
    source.slots = slots;
    source.valuesPerSlot = valuesPerSlot;
    source.minimum = -60.0f;
    source.maximum = 0.0f;
    source.hasPeaks = peaks;
    source.hasOverloads = overloads;
    return source;
}
} // namespace

TEST(MeterSimulator, BatchIsLaidOutAsTheDistributorCutsIt)
{
    struct Case
    {
        juce::Array<int> slots;
        int valuesPerSlot;
        int chunkSize;
    };
    // One slot is sized by its chunk size, several by the values per slot.
    const Case cases[] = {{{1}, 12, 12}, {{3, 5}, 2, 4}, {{1, 2, 3, 4}, 8, 32}};

    for (const auto& c : cases)
    {
        MeterSimulator simulator(Source(c.slots, c.valuesPerSlot), 1);
        simulator.Advance(0.04);
        const auto batch = simulator.MakeBatch();

        // The chunk size expected in the cases equals this total, for example 2 slots * 2 values =
        // 4, so together with offset 0 the batch is one whole chunk.
        const int total = c.slots.size() * c.valuesPerSlot;
        EXPECT_EQ(batch->metergroup(), 3);
        EXPECT_EQ(batch->meterdatatype(), 1);
        EXPECT_EQ(batch->maxvaluecount(), c.valuesPerSlot);
        EXPECT_EQ(batch->chunksize(), c.chunkSize);
        EXPECT_EQ(batch->chunkoffset(), 0);
        // Fatal, as the loop below indexes the batch by the number of slots of the case.
        ASSERT_EQ(batch->slotnumbers_size(), c.slots.size());
        for (int i = 0; i < c.slots.size(); ++i)
            EXPECT_EQ(batch->slotnumbers(i), c.slots[i]);
        EXPECT_EQ(batch->currentmetervalues_size(), total);
        EXPECT_EQ(batch->peakvalues_size(), total);
        EXPECT_EQ(batch->overloadvalues_size(), total);
        EXPECT_EQ(batch->overloadinfholdvalues_size(), total);
        EXPECT_TRUE(batch->haspeaks());
        EXPECT_TRUE(batch->hasoverloads());
    }

    // No Advance comes before MakeBatch here: a batch can be built from a fresh simulator. Without
    // peaks and overloads their lists stay empty instead of being filled with defaults.
    MeterSimulator plain(Source({1}, 4, false, false), 1);
    const auto batch = plain.MakeBatch();
    EXPECT_EQ(batch->peakvalues_size(), 0);
    EXPECT_EQ(batch->overloadvalues_size(), 0);
    EXPECT_FALSE(batch->haspeaks());
    EXPECT_FALSE(batch->hasoverloads());
}

TEST(MeterSimulator, ValuesMoveWithinTheRangeWithPeaksAndOverloads)
{
    MeterSimulator simulator(Source({1, 2}, 8), 42);
    // Holds the values of the first tick; being empty marks that they have not been taken yet.
    std::vector<float> first;
    bool moved = false, overloaded = false, held = false;

    // Two simulated minutes at the sending rate.
    for (int tick = 0; tick < 3000; ++tick)
    {
        simulator.Advance(0.04);
        const auto& values = simulator.GetValues();
        const auto& peaks = simulator.GetPeaks();
        if (first.empty())
            first = values;
        moved = moved || values != first;
        for (size_t i = 0; i < values.size(); ++i)
        {
            ASSERT_GE(values[i], -60.0f);
            ASSERT_LE(values[i], 0.0f);
            // The peak is never below its value, not even on the tick where the value jumps up, so
            // the peak has to be raised in the same Advance.
            ASSERT_GE(peaks[i], values[i]);
        }
        const auto batch = simulator.MakeBatch();
        for (int i = 0; i < batch->overloadvalues_size(); ++i)
        {
            overloaded = overloaded || batch->overloadvalues(i);
            if (batch->overloadvalues(i))
            {
                // An overload must show as held in the very same batch. The opposite is not asked,
                // since a hold outlasts its overload.
                ASSERT_TRUE(batch->overloadinfholdvalues(i));
            }
        }
        // Value 0 stands for the rest here; the size check keeps the index valid.
        held = held || (batch->overloadinfholdvalues_size() > 0 && batch->overloadinfholdvalues(0));
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(overloaded);
    EXPECT_TRUE(held);
}

TEST(MeterSimulator, ClearingLetsGoOfHeldOverloadsAndPeaks)
{
    MeterSimulator simulator(Source({1, 2}, 8), 7);
    // Asks the simulator again at each call, so it can serve as the loop's stop condition as well
    // as the check after the clear.
    const auto anyHeld = [&]
    {
        const auto& holds = simulator.GetOverloadHolds();
        return std::find(holds.begin(), holds.end(), true) != holds.end();
    };
    // Stops at the first hold. The limit of 30000 ticks, twenty simulated minutes, keeps the test
    // from running forever if no overload comes.
    for (int tick = 0; tick < 30000 && !anyHeld(); ++tick)
        simulator.Advance(0.04);
    // Without something held, the checks after the clears would pass without the clears doing
    // anything.
    ASSERT_TRUE(anyHeld());
    ASSERT_NE(simulator.GetPeaks(), simulator.GetValues()) << "some peak holds above its value";

    simulator.ClearOverloadHolds();
    // There is no Advance between the clear and the check, so the clear has to act at once and not
    // on the next tick.
    EXPECT_FALSE(anyHeld());
    simulator.ClearPeakHolds();
    EXPECT_EQ(simulator.GetPeaks(), simulator.GetValues());
}

TEST(MeterSimulator, AHeldMeterReadsItsValueUntilReleased)
{
    MeterSimulator simulator(Source({1}, 2, true, false), 3);
    // The top of the range is a good value to hold at, because a moving meter is then easily told
    // apart by reading below it.
    simulator.SetHeldAt(0.0f);
    for (int tick = 0; tick < 50; ++tick)
        simulator.Advance(0.04);
    EXPECT_EQ(simulator.GetValues(), std::vector<float>(2, 0.0f));
    EXPECT_EQ(simulator.GetPeaks(), std::vector<float>(2, 0.0f));

    simulator.SetHeldAt(std::nullopt);
    // One tick is enough to show the release: the value has to leave the top straight away.
    simulator.Advance(0.04);
    EXPECT_LT(simulator.GetValues()[0], 0.0f) << "moving again below the top of the range";
}

TEST(MeterSimulator, AHeldSlotReadsItsValueWhileTheOthersMove)
{
    MeterSimulator simulator(Source({4, 7}, 2, true, false), 5);
    // The entries go by position in the source's slot list, not by slot number: the first is for
    // slot 4, the second for slot 7, and nullopt leaves a slot moving.
    simulator.SetSlotsHeldAt({std::nullopt, 0.0f});
    for (int tick = 0; tick < 50; ++tick)
        simulator.Advance(0.04);
    const auto& values = simulator.GetValues();
    EXPECT_LT(values[0], 0.0f) << "the first slot moves below the top of the range";
    // With two values per slot, the second slot's values start at index 2.
    EXPECT_EQ(std::vector<float>(values.begin() + 2, values.end()), std::vector<float>(2, 0.0f));
    EXPECT_EQ(std::vector<float>(simulator.GetPeaks().begin() + 2, simulator.GetPeaks().end()),
              std::vector<float>(2, 0.0f));

    // An empty list holds no slot, so this releases the one held before.
    simulator.SetSlotsHeldAt({});
    simulator.Advance(0.04);
    EXPECT_LT(simulator.GetValues()[2], 0.0f) << "the second slot moves again";
}

TEST(MeterSimulator, AGateReadsZeroAndInQuietMomentsFallsToItsSlotsFloor)
{
    auto source = Source({1, 2, 3}, 1, false, false);
    source.minimum = -40.0f;
    // The last number is the rate at which a closing gate falls, in dB per second, which the loop
    // below checks.
    source.gate = MeterSource::Gate{3.0, 1.5, 40.0f};
    MeterSimulator simulator(source, 9);
    // A floor of its own, none (the range's minimum), and one below the range (held to it).
    simulator.SetSlotFloors({-12.0f, std::nullopt, -90.0f});
    // The floors expected after the fallbacks: a missing one becomes the minimum of -40, and -90
    // is raised to it.
    const float floors[] = {-12.0f, -40.0f, -40.0f};

    constexpr double kTick = 0.04;
    // One tick runs before the loop so that there are previous values to measure the first fall
    // against.
    simulator.Advance(kTick);
    auto previous = simulator.GetValues();
    std::vector<float> lowest = previous;
    std::vector<int> open(3, 0);
    // Ten seconds: a quiet moment or two for each slot, each long enough to reach its floor.
    for (int tick = 0; tick < 250; ++tick)
    {
        simulator.Advance(kTick);
        for (size_t i = 0; i < 3; ++i)
        {
            const auto value = simulator.GetValues()[i];
            ASSERT_LE(value, 0.0f);
            ASSERT_GE(value, floors[i]);
            // At 40 dB per second a value may drop 1.6 dB per tick, with a little slack for
            // rounding, so -40 dB takes 25 ticks. Rises are not limited, as a gate may open at
            // once.
            ASSERT_GE(value, previous[i] - 40.0f * (float)kTick - 1e-3f) << "falls at its rate";
            // An open gate reads exactly 0, so an exact comparison is enough to count the open
            // ticks.
            open[i] += value == 0.0f ? 1 : 0;
            lowest[i] = std::min(lowest[i], value);
            previous[i] = value;
        }
    }
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_GT(open[i], 125) << "open most of the time";
        EXPECT_LT(open[i], 250) << "and quiet now and then";
        // The lowest value must be the floor exactly: the fall has to stop on it, neither short of
        // it nor past it.
        EXPECT_EQ(lowest[i], floors[i]);
    }

    // Held still, the gates stay at one moment.
    simulator.HoldStill();
    simulator.Advance(kTick);
    // Taken one tick after the hold began, so whatever that tick still changes does not count as
    // movement.
    const auto still = simulator.GetValues();
    for (int tick = 0; tick < 100; ++tick)
    {
        simulator.Advance(kTick);
        ASSERT_EQ(simulator.GetValues(), still);
    }
}

TEST(MeterSimulator, PeaksFollowTheirHoldChoice)
{
    // Over eight seconds of ticks: how far below its peak each value has been at most while the
    // peak stood still, and whether a peak ever fell while still above its value.
    struct Case
    {
        // For the timed mode the number beside it is the hold in seconds. The three flags are what
        // the loop below should have seen by its end.
        MeterSimulator::PeakHold hold;
        bool peakAboveValue, peakFalls, fallsWithinHold;
    };
    using Hold = MeterSimulator::PeakHold;
    const Case cases[] = {
        {{Hold::None, 0.0}, false, false, false},
        {{Hold::Falling, 0.0}, true, true, true},
        {{Hold::Timed, 3.0}, true, true, false},
        {{Hold::UntilCleared, 0.0}, true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.hold.mode));
        MeterSimulator simulator(Source({1, 2}, 2, true, false), 11);
        simulator.SetPeakHold(c.hold);
        // For each value, the time at which its peak last rose or met the value, which is when a
        // hold starts.
        std::vector<double> since(4, 0.0);
        bool above = false, falls = false, fallsEarly = false;
        double time = 0.0;
        for (int tick = 0; tick < 200; ++tick)
        {
            // This has to be a copy, since it is compared with the peaks after the Advance that
            // changes them.
            const auto before = simulator.GetPeaks();
            simulator.Advance(0.04);
            time += 0.04;
            for (size_t i = 0; i < before.size(); ++i)
            {
                const auto peak = simulator.GetPeaks()[i], value = simulator.GetValues()[i];
                above = above || peak > value;
                // Tested before the fall, so a peak that comes down together with its value and
                // equals it starts a new hold instead of counting as a fall.
                if (peak > before[i] || peak == value)
                    since[i] = time;
                else if (peak < before[i])
                {
                    falls = true;
                    // The limit is a little under the 3 second hold to allow for ticks and
                    // rounding. A peak set at 1.00 s that drops at 1.04 s is early; one that drops
                    // at 4.04 s is not.
                    fallsEarly = fallsEarly || time - since[i] < 2.9;
                }
            }
        }
        EXPECT_EQ(above, c.peakAboveValue);
        EXPECT_EQ(falls, c.peakFalls);
        EXPECT_EQ(fallsEarly, c.fallsWithinHold);
    }

    MeterSimulator simulator(Source({1}, 2, true, false), 11);
    simulator.SetPeakHold({Hold::UntilCleared, 0.0});
    for (int tick = 0; tick < 100; ++tick)
        simulator.Advance(0.04);
    simulator.ClearPeakHolds();
    EXPECT_EQ(simulator.GetPeaks(), simulator.GetValues()) << "a clear lets go of the held peaks";
}
