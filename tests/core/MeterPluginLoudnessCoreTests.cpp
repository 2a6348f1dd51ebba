// The loudness measurement the stand-in core sends for the professional meter plug-in: every
// meter data type in one-slot batches, the history blocks with their timestamps for each
// measurement operation, scrolling, pausing and restarting.
#include "DefaultStudioData.h"
#include "MeterPluginLoudness.h"
#include "MeterPluginSimulator.h"
#include "PropertyTypes.pb.h"
#include "StudioModel.h"

#include <gtest/gtest.h>

#include <map>

using namespace VantorOrvoCore;
using namespace Vantor::ZelProperties;

namespace
{
// Used by the two studio tests at the end. The tests before them drive the simulators directly,
// without a studio or paths.
const juce::String kNode = "DataRoot.PluginMixer.SelectedMeterPluginSlot.1";
using Loudness = MeterPluginLoudnessSimulator;
using Stamp = std::array<float, 4>;

/** The last values of each data type, with the true peak's flags. */
struct Received
{
    // Each emission overwrites the block of its type, so after a run of many steps a test sees the
    // newest one. A test that wants to compare over time has to copy a block first.
    std::map<int, std::vector<float>> values;
    // First is "over", second is "held". An entry is written just when both flag lists are passed.
    // Reading a type that was sent without them through operator[] gives false for both.
    std::map<int, std::pair<bool, bool>> flags;

    // The returned function captures this object, so the Received must stay alive and in place
    // while an emitter is in use. The tests make a new emitter for each Advance.
    Loudness::Emit Emitter()
    {
        return [this](int type, const std::vector<float>& v, const std::vector<bool>* over,
                      const std::vector<bool>* held)
        {
            values[type] = v;
            if (over != nullptr && held != nullptr)
                flags[type] = {over->at(0), held->at(0)};
        };
    }

    // A stamp is four floats in a row: year, day, hour, and milliseconds within the hour. The type
    // must have been received, or at() throws, but the position is not checked. The highest
    // positions used are 609 in a block of 613 and 767 in one of 771, whose last floats are 612
    // and 770, the ends of the blocks.
    Stamp StampAt(int type, int position) const
    {
        const auto& v = values.at(type);
        return {v[(size_t)position], v[(size_t)position + 1], v[(size_t)position + 2],
                v[(size_t)position + 3]};
    }
};

void RunFor(Loudness& loudness, Loudness::State& state, Received& received, double seconds)
{
    // Adding 0.04 over and over does not land exactly on the total, and the small margin keeps
    // rounding from adding a step. 70 s gives 1750 steps and 0.04 s gives one.
    for (double t = 0.0; t < seconds - 1e-9; t += 0.04)
    {
        loudness.Advance(0.04, state, received.Emitter());
        // A scroll is a request for one step. Left in the state, it would be applied again on the
        // next one.
        state.scrollMs = 0;
    }
}
} // namespace

TEST(MeterPluginLoudness, EveryLoudnessTypeGoesOutAsOneSlotBatchesOfItsLength)
{
    MeterPluginSimulator::State state;
    state.meterGroup = 9;
    state.loudness = true;
    // The simulator gets its state through this function, which refers to the local above. The
    // change to state.loudness further down therefore reaches it without a new simulator, and the
    // state has to outlive it.
    MeterPluginSimulator simulator([&] { return state; }, false);
    MeterPluginSimulator::Batches batches;
    simulator.Advance(0.04, batches);

    std::map<int, int> lengths;
    for (const auto& batch : batches)
    {
        // Types numbered below the first loudness type belong to the other meters and are left out
        // of the comparison.
        if (batch->meterdatatype() < MeterPluginDataType_Loud_Momentary)
            continue;
        lengths[batch->meterdatatype()] = batch->currentmetervalues_size();
        EXPECT_EQ(batch->metergroup(), 9);
        ASSERT_EQ(batch->slotnumbers_size(), 1);
        // Chunk size, maximum count and the values present all agree and the offset is 0, so a
        // block travels whole and not in pieces.
        EXPECT_EQ(batch->chunksize(), batch->currentmetervalues_size()) << batch->meterdatatype();
        EXPECT_EQ(batch->maxvaluecount(), batch->currentmetervalues_size()) << batch->meterdatatype();
        EXPECT_EQ(batch->chunkoffset(), 0);
    }
    std::map<int, int> expected;
    // Relies on the loudness types being numbered in sequence. Each first gets length 1, then the
    // three array types get their real lengths. Comparing whole maps catches a missing type, an
    // extra one and a wrong length.
    for (int type = MeterPluginDataType_Loud_Momentary; type <= MeterPluginDataType_Loud_Readout10; ++type)
        expected[type] = 1;
    // Both histories end in three stamps of four floats: 759 + 12 = 771 for the whole measurement
    // and 601 + 12 = 613 for the window.
    expected[MeterPluginDataType_Loud_CompleteHistory] = 771;
    expected[MeterPluginDataType_Loud_ScrollableHistory] = 613;
    expected[MeterPluginDataType_Loud_Histogram] = 120;
    EXPECT_EQ(lengths, expected);

    // Without the loudness measurement (the stereo plug-in) none of it is sent.
    state.loudness = false;
    // Emptied so that the loudness batches of the first step cannot turn up in the loop below.
    batches.clear();
    simulator.Advance(0.04, batches);
    for (const auto& batch : batches)
        EXPECT_LT(batch->meterdatatype(), MeterPluginDataType_Loud_Momentary);
}

TEST(MeterPluginLoudness, AStillMeasurementHoldsTheMaximaOfTheTimeItHasRun)
{
    // Built with true, the simulator is expected to show maxima and a held overload after a single
    // step of 0.04 s. The tests that pass false have to run the time they want to measure.
    Loudness loudness(true);
    Loudness::State state;
    Received received;
    loudness.Advance(0.04, state, received.Emitter());
    // Refers to the received values, so it reads the newest block, and at() throws if the type was
    // not sent.
    const auto value = [&received](int type) { return received.values.at(type).at(0); };

    struct Pair
    {
        int maximum, now;
    };
    for (const auto p : {Pair{MeterPluginDataType_Loud_Readout3, MeterPluginDataType_Loud_ShortTerm},
                         Pair{MeterPluginDataType_Loud_Readout7, MeterPluginDataType_Loud_Momentary},
                         Pair{MeterPluginDataType_Loud_Readout4, MeterPluginDataType_Loud_Momentary}})
    {
        // The comparison with the current level alone would also pass if both were silent, so the
        // maximum must first be above silence.
        EXPECT_GT(value(p.maximum), Loudness::kSilence) << p.maximum;
        EXPECT_GE(value(p.maximum), value(p.now)) << p.maximum;
    }
    // The true peak went over -1 dBTP at 0, 37 and 74 s: held, and above the integrated level.
    EXPECT_TRUE(received.flags[MeterPluginDataType_Loud_Readout4].second);
    EXPECT_GT(value(MeterPluginDataType_Loud_Readout9), 0.0f) << "peak to loudness ratio";
}

TEST(MeterPluginLoudness, HistoryTimestampsFollowTheMeasurementOperation)
{
    // There is no field for the end of the whole measurement: it is expected to equal the window's
    // end, because the window follows the measurement here.
    struct Case
    {
        int operation;
        Stamp windowStart, windowEnd, wholeStart;
    };
    // 70 s measured: the 60 s window runs from 10 s to 70 s; host time starts 5 s early.
    for (const auto& c :
         {Case{DededIdaLoudnessOperation_AutoPause, {0, 0, 0, 10000}, {0, 0, 0, 70000}, {0, 0, 0, 0}},
          Case{DededIdaLoudnessOperation_AutoPauseAndReset, {0, 0, 0, 10000}, {0, 0, 0, 70000}, {0, 0, 0, 0}},
          Case{DededIdaLoudnessOperation_Continuous, {0, 0, 0, 10000}, {0, 0, 0, 70000}, {0, 0, 0, 0}},
          Case{DededIdaLoudnessOperation_HostTimelineSync,
               {0, 0, 0, 5000},
               {0, 0, 0, 65000},
               {0, 0, 0, -5000}}})
    {
        // A new simulator for each operation, so that each run starts measuring from zero.
        Loudness loudness(false);
        Loudness::State state;
        state.operation = c.operation;
        Received received;
        RunFor(loudness, state, received, 70.0);
        // The sum of 1750 steps is 70 s only within rounding. The stamps below are compared
        // exactly, so they must come out as whole milliseconds in spite of it.
        ASSERT_NEAR(loudness.GetMeasuredSeconds(), 70.0, 1e-6);

        EXPECT_EQ(received.values[MeterPluginDataType_Loud_ScrollableHistory].size(), 613u);
        EXPECT_EQ(received.values[MeterPluginDataType_Loud_CompleteHistory].size(), 771u);
        // The window block carries its start at 601 and its end at 605. For the host timeline
        // these are 10 s - 5 s = 5000 ms and 70 s - 5 s = 65000 ms.
        EXPECT_EQ(received.StampAt(MeterPluginDataType_Loud_ScrollableHistory, 601), c.windowStart)
            << c.operation;
        EXPECT_EQ(received.StampAt(MeterPluginDataType_Loud_ScrollableHistory, 605), c.windowEnd)
            << c.operation;
        EXPECT_EQ(received.StampAt(MeterPluginDataType_Loud_ScrollableHistory, 609), c.windowEnd)
            << c.operation;
        EXPECT_EQ(received.StampAt(MeterPluginDataType_Loud_CompleteHistory, 759), c.wholeStart)
            << c.operation;
        EXPECT_EQ(received.StampAt(MeterPluginDataType_Loud_CompleteHistory, 763), c.windowEnd)
            << c.operation;
    }

    // Longer times split into days and hours, the ms field below an hour, each carrying the sign.
    Loudness loudness(false);
    struct Split
    {
        int operation;
        double seconds;
        Stamp stamp;
    };
    // 90000 s is 86400 + 3600, so day 1, hour 1 and 0 ms. 30 h and 61.5 s is day 1, hour 6 and
    // 61500 ms. Operation 2 takes off 5 s, so 2 s becomes -3000 ms. The last field stays below
    // 3,600,000, a range in which a float holds each whole millisecond exactly, hence the exact
    // comparison.
    for (const auto& s : {Split{4, 90000.0, {0, 1, 1, 0}}, Split{0, 3599.999, {0, 0, 0, 3599999}},
                          Split{4, 3600.0 * 30 + 61.5, {0, 1, 6, 61500}}, Split{2, 2.0, {0, 0, 0, -3000}},
                          Split{2, 0.0, {0, 0, 0, -5000}}})
        EXPECT_EQ(loudness.Timestamp(s.operation, s.seconds), s.stamp) << s.seconds;

    // Clock sync: the calendar year, the day of the year from 1, the hour of the day.
    const auto now = juce::Time::getCurrentTime();
    const auto clock = loudness.Timestamp(DededIdaLoudnessOperation_SystemClockSync, 0.0);
    // A margin of one year, as the year may turn between the two readings of the clock. The other
    // fields depend on when the test runs and are checked for their range alone: 366 allows for a
    // leap year.
    EXPECT_NEAR(clock[0], (float)now.getYear(), 1.0f);
    EXPECT_GE(clock[1], 1.0f);
    EXPECT_LE(clock[1], 366.0f);
    EXPECT_GE(clock[2], 0.0f);
    EXPECT_LE(clock[2], 23.0f);
    EXPECT_GE(clock[3], 0.0f);
    EXPECT_LT(clock[3], 3600000.0f);
}

TEST(MeterPluginLoudness, ScrollingPausingAndRestartingTheMeasurement)
{
    Loudness loudness(false);
    Loudness::State state;
    Received received;
    RunFor(loudness, state, received, 100.0);
    // Returns the block by value. The frozen window compared further down is therefore a snapshot
    // that later steps do not overwrite.
    const auto window = [&received] { return received.values[MeterPluginDataType_Loud_ScrollableHistory]; };
    // The millisecond field is enough here, as the whole test stays far below an hour and the day
    // and hour fields remain 0.
    const auto end = [&received]
    { return received.StampAt(MeterPluginDataType_Loud_ScrollableHistory, 605)[3]; };
    ASSERT_EQ(end(), 100000.0f);

    // A scroll moves the window and stops it following; it stays within the measurement.
    struct Case
    {
        juce::int64 scrollMs;
        float end;
    };
    // The cases build on each other. 100 s back 6 s is 94 s, and a scroll of 0 keeps it there.
    // Going far back stops at 60 s, where the 60 s window begins at 0. Forward 6 s gives 66 s, far
    // forward stops at the measured 100 s, and 1 s back leaves 99 s.
    for (const auto& c : {Case{-6000, 94000.0f}, Case{0, 94000.0f}, Case{-360000, 60000.0f},
                          Case{6000, 66000.0f}, Case{360000, 100000.0f}, Case{-1000, 99000.0f}})
    {
        state.scrollMs = c.scrollMs;
        // No time passes in this step: the scroll takes effect while the measurement stays at 100
        // s, which keeps the expected ends exact.
        loudness.Advance(0.0, state, received.Emitter());
        state.scrollMs = 0;
        EXPECT_EQ(end(), c.end) << c.scrollMs;
    }
    RunFor(loudness, state, received, 1.0);
    EXPECT_EQ(end(), 99000.0f) << "a scrolled window stays put while the measurement runs on";
    // The step with auto-scroll off is needed. The simulator sees the state just when it advances,
    // so switching off and on again without a step between would look like no change.
    state.autoScroll = false;
    RunFor(loudness, state, received, 0.04);
    state.autoScroll = true;
    RunFor(loudness, state, received, 0.04);
    EXPECT_NEAR(end(), (float)(loudness.GetMeasuredSeconds() * 1000.0), 100.0f)
        << "turning auto-scroll on follows now again";

    // Paused, the histories, the now timestamp and the integrated value stand still.
    state.play = false;
    // Five steps go by in the pause before the snapshots are taken, and the long run of 3 s after
    // them must change nothing. The window's snapshot includes its stamps, so these have to stand
    // still as well.
    RunFor(loudness, state, received, 0.2);
    const auto frozenWindow = window();
    const auto frozenWhole = received.values[MeterPluginDataType_Loud_CompleteHistory];
    const auto integrated = received.values[MeterPluginDataType_Loud_Readout1];
    RunFor(loudness, state, received, 3.0);
    EXPECT_EQ(window(), frozenWindow);
    EXPECT_EQ(received.values[MeterPluginDataType_Loud_CompleteHistory], frozenWhole);
    EXPECT_EQ(received.values[MeterPluginDataType_Loud_Readout1], integrated);
    state.play = true;

    // The true peak went over -1 dBTP at 0 s and 74 s: held until the restart.
    EXPECT_TRUE(received.flags[MeterPluginDataType_Loud_Readout4].second);
    EXPECT_FALSE(received.flags[MeterPluginDataType_Loud_Readout1].second);
    const auto& bins = received.values[MeterPluginDataType_Loud_Histogram];
    // The histogram is scaled so that its tallest bin is 1.
    EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 1.0f);
    // Equal counts mean that no bin outside 40 to 55 is filled. These are 16 bins for the 16 units
    // from -30 to -14, one for each.
    EXPECT_EQ(std::count_if(bins.begin(), bins.end(), [](float v) { return v > 0.0f; }),
              std::count_if(bins.begin() + 40, bins.begin() + 56, [](float v) { return v > 0.0f; }))
        << "short-term levels lie from -30 to -14";

    // A restart: span 0, cleared readouts and histogram, no held overload.
    ++state.resetCount;
    // The restart is asked for by raising a count. With play off, the step that carries it out
    // adds no measured time, so the stamps can be compared with exact zeros.
    state.play = false;
    loudness.Advance(0.04, state, received.Emitter());
    for (const int position : {601, 605, 609})
        EXPECT_EQ(received.StampAt(MeterPluginDataType_Loud_ScrollableHistory, position),
                  (Stamp{0, 0, 0, 0}));
    for (const int position : {759, 763, 767})
        EXPECT_EQ(received.StampAt(MeterPluginDataType_Loud_CompleteHistory, position), (Stamp{0, 0, 0, 0}));
    // The block holds levels first and the stamps after them, so the silence check runs over the
    // first kWindowValues floats and leaves the stamps out.
    const auto restarted = window();
    for (int j = 0; j < Loudness::kWindowValues; ++j)
        EXPECT_EQ(restarted[(size_t)j], Loudness::kSilence) << j;
    EXPECT_EQ(received.values[MeterPluginDataType_Loud_Readout1][0], Loudness::kSilence);
    // Readout 2 clears to 0 and not to silence. The settings tests show its unit as LU, while
    // readout 1 has the unit of the scale.
    EXPECT_EQ(received.values[MeterPluginDataType_Loud_Readout2][0], 0.0f);
    EXPECT_EQ(received.values[MeterPluginDataType_Loud_Readout3][0], Loudness::kSilence);
    EXPECT_FALSE(received.flags[MeterPluginDataType_Loud_Readout4].second);
    const auto& cleared = received.values[MeterPluginDataType_Loud_Histogram];
    // With nothing measured there is no tallest bin to scale to 1, and all of them are 0.
    EXPECT_TRUE(std::all_of(cleared.begin(), cleared.end(), [](float v) { return v == 0.0f; }));
}

/** The studio's loudness behaviour, or null. */
static MeterPluginLoudness* FindLoudness(StudioModel& studio)
{
    // The studio keeps ownership, so the pointer is good while the model lives. The callers assert
    // that it is not null before they use it.
    for (const auto& behaviour : studio.GetBehaviours())
        if (auto* found = dynamic_cast<MeterPluginLoudness*>(behaviour.get()))
            return found;
    return nullptr;
}

TEST(MeterPluginLoudness, TheStudioCountsEveryScrollAndRestart)
{
    StudioModel studio;
    ASSERT_TRUE(studio.LoadFromJson(GetDefaultStudioData(), ReadDefaultStudioFile).wasOk());
    auto* loudness = FindLoudness(studio);
    ASSERT_NE(loudness, nullptr);

    EXPECT_EQ((int)studio.FindLeaf(kNode + ".LoudnessMeasurementOperation.EnumValue")->value, 4);
    juce::StringArray changed;
    // The second 6000 equals the value just sent. The sends have to be added up and not compared
    // with the stored value, or it would be lost.
    for (const auto ms : {6000, 6000, -360000})
        ASSERT_TRUE(
            studio.SetValue(kNode + ".ScrollLoudnessHistoryMilliseconds.Int64Value", ms, changed).wasOk());
    // Taking the scroll gives the sum since the last call, -348000 here, and sets it back to 0, as
    // the second call shows.
    EXPECT_EQ(loudness->TakeScroll(), 6000 + 6000 - 360000) << "an equal send still moves the window";
    EXPECT_EQ(loudness->TakeScroll(), 0);

    const auto outcome = studio.InvokeCommand(kNode + ".ResetLoudnessMeasurements.SendPressRelease");
    EXPECT_TRUE(outcome.recognised);
    EXPECT_EQ(loudness->GetResetCount(), 1) << outcome.notes.joinIntoString("; ");
}

TEST(MeterPluginLoudness, EachScrollerStepMovesTheWindowOneSpan)
{
    StudioModel studio;
    ASSERT_TRUE(studio.LoadFromJson(GetDefaultStudioData(), ReadDefaultStudioFile).wasOk());
    auto* loudness = FindLoudness(studio);
    ASSERT_NE(loudness, nullptr);
    juce::StringArray kindChanged;
    // Kind 139 is the one for which the settings tests expect the history scroller to be shown.
    ASSERT_TRUE(studio.SetValue(kNode + ".PluginType.EnumValue", 139, kindChanged).wasOk());
    // Drops what may have been collected so far, so that the first case measures its own step
    // alone.
    loudness->TakeScroll();

    // The window is 60 s wide as the studio starts; every step moves it that far, and the
    // scroller takes single steps only.
    const auto span = (juce::int64)std::llround(
        (double)studio.FindLeaf(kNode + ".LoudnessHistoryWindowSize.Value.InputValue")->value * 1000.0);
    // With a span of 0 all the expected moves would be 0, and the cases would pass without any
    // scrolling.
    ASSERT_GT(span, 0);
    const struct
    {
        // With the 60 s window a step is 60000 ms. Two equal steps in a row must move it twice,
        // and -3 counts as a single step back: -60000 and not -180000.
        int step;
        juce::int64 moved;
    } cases[] = {{-1, -span}, {-1, -span}, {1, span}, {-3, -span}};
    for (const auto& c : cases)
    {
        juce::StringArray changed;
        ASSERT_TRUE(studio.SetValue(kNode + ".ScrollLoudnessHistory.ScrollValue", c.step, changed).wasOk());
        EXPECT_EQ(loudness->TakeScroll(), c.moved) << "step " << c.step;
    }
}
