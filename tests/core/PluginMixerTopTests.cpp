// The stand-in core's leaves and meters for the top part of the plug-in mixer's
// strips: names, track numbers, meter configurations, routing values clamped to
// their ranges, the generic strip's switches, the collapsed plug-in lists (a
// chosen plug-in shown a moment later) and the strip meters of every kind with
// meters, playing programme material.
#include "DefaultStudioTest.h"
#include "MeterSimulator.h"
#include "PropertyTypes.pb.h"
#include "TimedActions.h"

#include <algorithm>
#include <map>
#include <set>

namespace
{
// Root of the paths the tests build. It has no trailing dot, so each leaf name is appended as
// ".Name".
const juce::String kMixer = "DataRoot.PluginMixer";

// Slot numbers count from 1, so Slot(3) gives "DataRoot.PluginMixer.ChannelStripSlot.3".
juce::String Slot(int number)
{
    return kMixer + ".ChannelStripSlot." + juce::String(number);
}

// The eight kinds repeat along the strips: slots 1 and 9 both give 89, and slot 12 gives index 11
// % 8 = 3, which is 120. The slot must be at least 1, as 0 would read before the table.
int KindOf(int slot)
{
    const int kinds[] = {89, 104, 113, 120, 142, 151, 148, 105};
    return kinds[(slot - 1) % 8];
}

class PluginMixerTopTest : public DefaultStudioTest
{
protected:
    // Writes a leaf and reads it back, so the result is what the core stored, which may differ
    // from what was sent. The write itself must succeed even when the value is out of range.
    juce::var Sent(const juce::String& path, const juce::var& value)
    {
        juce::StringArray changed;
        EXPECT_TRUE(studio.SetValue(path, value, changed).wasOk()) << path;
        return Value(path);
    }
};
} // namespace

TEST_F(PluginMixerTopTest, EverySlotServesItsTopPartsLeaves)
{
    // These are start values, so they are read before anything is written to the studio.
    EXPECT_FALSE((bool)Value(kMixer + ".ShowChannelStripOutputMeters.BoolLedState"));
    EXPECT_TRUE((bool)Value(kMixer + ".PluginMixerShowPluginLists.BoolLedState"));
    EXPECT_FALSE((bool)Value(kMixer + ".PluginsAreCollapsed.BoolLedState"));

    // 24 strips are three rounds of the eight kinds, so each kind is checked in three places.
    for (int n = 1; n <= 24; ++n)
    {
        SCOPED_TRACE(n);
        const int kind = KindOf(n);
        const auto slot = Slot(n);
        EXPECT_EQ((int)Value(slot + ".HostTrackIndex.IntValue"), n);
        EXPECT_TRUE(Value(slot + ".PluginName.StringDisplay").toString().isNotEmpty());
        // In this test a validity of 2 is expected where a strip's kind uses the leaf and 1 where
        // it does not.
        EXPECT_EQ((int)Value(slot + ".PluginName.OutputValid"), 2);
        // Slot 1 is the only mono strip. The others have two enabled values at both the input and
        // the output.
        const int channels = n == 1 ? 1 : 2;
        EXPECT_EQ((int)Value(slot + ".InputMeterConfiguration.NumEnabledValues"), channels);
        EXPECT_EQ((int)Value(slot + ".OutputMeterConfiguration.NumEnabledValues"), channels);
        // Every strip's routing views listen to both orders; only the kind's own is shown.
        EXPECT_EQ((int)Value(slot + ".Routing.EnumValue"), 0);
        EXPECT_EQ((int)Value(slot + ".DuvavevuRouting.EnumValue"), 0);
        // Kind 151 sits at slots 6, 14 and 22, so these three alone have the leaf valid.
        EXPECT_EQ((int)Value(slot + ".EqSectionIn.OutputValid"), kind == 151 ? 2 : 1);
        for (int s = 1; s <= 6; ++s)
            EXPECT_EQ((int)Value(slot + ".MultiPurposeSwitch" + juce::String(s) + ".OutputValid"),
                      kind == 120 ? 2 : 1);

        const auto list = slot + ".CollapsedTrackPluginsList.";
        EXPECT_EQ((int)Value(list + "OutputValid"), 2);
        // -1 means that nothing has been chosen. The list still shows a plug-in, because the shown
        // index is a leaf of its own.
        EXPECT_EQ((int)Value(list + "SelectedIndexValue"), -1);
        EXPECT_EQ((int)Value(list + "TrackPrimaryIndex.IntValue"), 0);
        const auto strings = Value(list + "DisplayStringsList");
        const int visible = Value(list + "VisibleIndexValue");
        // Guards the indexing below, and fails for an empty list too, since no index is below 0
        // entries.
        ASSERT_TRUE(juce::isPositiveAndBelow(visible, strings.size()));
        EXPECT_EQ(strings[visible].toString(), Value(slot + ".PluginName.StringDisplay").toString());
    }
    // The clamping and choosing tests rely on these three entries: they make 2 the highest index
    // slot 3 can store.
    EXPECT_EQ(Value(Slot(3) + ".CollapsedTrackPluginsList.DisplayStringsList").size(), 3);
    EXPECT_EQ((int)Value(Slot(2) + ".Routing.EnumValue"), 0);
    EXPECT_EQ((int)Value(Slot(6) + ".DuvavevuRouting.EnumValue"), 0);
    EXPECT_TRUE((bool)Value(Slot(6) + ".GateIn.BoolLedState"));
    EXPECT_EQ(Value(Slot(4) + ".MultiPurposeSwitch1.FunctionLegends")[0].toString(), "Drive");
    EXPECT_EQ(Value(Slot(4) + ".MultiPurposeSwitch6.FunctionLegends")[0].toString(), "Width+");
    EXPECT_EQ((int)Value(Slot(4) + ".MultiPurposeSwitch5.NumberOfSelectableItems"), 4);
}

// The rows run in order on one studio, so each write starts from the value the row before it left
// behind.
TEST_F(PluginMixerTopTest, RoutingValuesAndListIndexesAreClampedToTheirRanges)
{
    struct Case
    {
        juce::String path;
        int sent, stored;
    };
    // The first value of each routing leaf lies in range and must come back unchanged. The next
    // ones show the ends: 25 becomes 19 and -4 becomes 0 for one order, 9 becomes 5 for the other.
    // A list index stops at the last entry, so 7 becomes 2 for three entries.
    const Case cases[] = {
        {Slot(2) + ".Routing.EnumValue", 13, 13},
        {Slot(2) + ".Routing.EnumValue", 25, 19},
        {Slot(2) + ".Routing.EnumValue", -4, 0},
        {Slot(6) + ".DuvavevuRouting.EnumValue", 3, 3},
        {Slot(6) + ".DuvavevuRouting.EnumValue", 9, 5},
        {Slot(3) + ".CollapsedTrackPluginsList.SelectedIndexValue", 2, 2},
        {Slot(3) + ".CollapsedTrackPluginsList.SelectedIndexValue", 7, 2},
        {Slot(3) + ".CollapsedTrackPluginsList.TrackPrimaryIndex.IntValue", -1, -1},
        {Slot(1) + ".CollapsedTrackPluginsList.TrackPrimaryIndex.IntValue", 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ((int)Sent(c.path, c.sent), c.stored) << c.path << " " << c.sent;
}

// The chosen index is stored at once, but the shown index follows only when the core's timed
// actions run, so the test drives the clock itself through Tick.
TEST_F(PluginMixerTopTest, AChosenPluginBecomesTheShownOneAMomentLater)
{
    const auto list = Slot(3) + ".CollapsedTrackPluginsList.";
    struct Case
    {
        // What the core is sent, what the chosen index reads straight afterwards, and what the
        // shown index is once the delay has passed.
        int sent, stored, shown;
    };
    // The list of slot 3 holds three plug-ins and shows the second; "none chosen" leaves it.
    const Case cases[] = {{2, 2, 2}, {0, 0, 0}, {7, 2, 2}, {-1, -1, 2}, {-5, -1, 2}};
    // The rows build on each other: the shown index starts at 1 and goes to 2, 0, 2, 2 and 2.
    // Reordering them changes what each row proves.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sent);
        // Read before the choice, as it is needed twice: to show that nothing moves too early, and
        // to tell whether a change should be reported.
        const auto shownBefore = (int)Value(list + "VisibleIndexValue");
        juce::StringArray changed;
        ASSERT_TRUE(studio.SetValue(list + "SelectedIndexValue", c.sent, changed).wasOk());
        // The path must be reported even if the stored value stays the same. The last row sends -5
        // while -1 is already stored, and the client still has to learn that its -5 was not kept.
        EXPECT_TRUE(changed.contains(list + "SelectedIndexValue")) << "answered with the stored value";
        EXPECT_EQ((int)Value(list + "SelectedIndexValue"), c.stored);

        // The delay is measured on the core's own clock, which keeps running on from row to row,
        // so the ticks below are offsets from its present time.
        const auto now = studio.GetTimedActions().GetNow();
        juce::StringArray later;
        // One millisecond short of the delay. Together with the tick at 50 this pins the delay to
        // exactly 50 ms.
        studio.Tick(now + 49, later);
        EXPECT_EQ((int)Value(list + "VisibleIndexValue"), shownBefore);
        studio.Tick(now + 50, later);
        EXPECT_EQ((int)Value(list + "VisibleIndexValue"), c.shown);
        // `later` gathers the changes of both ticks. The shown index is in it only if it really
        // moved: the first row goes from 1 to 2 and is reported, the row with -1 stays at 2 and is
        // not.
        EXPECT_EQ(later.contains(list + "VisibleIndexValue"), c.shown != shownBefore);
    }
}

namespace
{
/** The studio's simulated meters of a group and data type that carry a slot. */
std::vector<VantorOrvoCore::MeterSource> SourcesOf(const VantorOrvoCore::StudioModel& studio, int group,
                                                   int type, int slot)
{
    // All matches are returned instead of the first, so that a test can tell a missing source from
    // a doubled one.
    std::vector<VantorOrvoCore::MeterSource> found;
    for (const auto& source : studio.GetMeterSources())
        if (source.meterGroup == group && source.meterDataType == type && source.slots.contains(slot))
            found.push_back(source);
    return found;
}

// Looks for data type 0 only. Without a match it returns a default source, so the tests first
// assert a property of the result before they play it.
VantorOrvoCore::MeterSource StripSource(const VantorOrvoCore::StudioModel& studio, int group, int slot)
{
    const auto sources = SourcesOf(studio, group, 0, slot);
    return sources.empty() ? VantorOrvoCore::MeterSource{} : sources.front();
}
} // namespace

TEST_F(PluginMixerTopTest, EveryStripWithMetersHasItsKindsMetersAtItsSlot)
{
    // Plug-in kind to meter group. Kinds 148 and 105 are left out, so slots 7, 8, 15, 16, 23 and
    // 24 take the branch without meters.
    const std::map<int, int> groups = {{89, 1}, {104, 4}, {113, 6}, {120, 7}, {142, 10}, {151, 11}};
    for (int n = 1; n <= 24; ++n)
    {
        SCOPED_TRACE(n);
        const int kind = Value(Slot(n) + ".PluginType.EnumValue");
        // The meters are found by this number and not by the strip's own, which is why it is read
        // for each strip.
        const int meterSlot = Value(Slot(n) + ".MeterDataSlot.IntValue");
        const int channels = Value(Slot(n) + ".InputMeterConfiguration.NumEnabledValues");
        const auto group = groups.find(kind);
        if (group == groups.end())
        {
            // A stub or unknown kind has no meter group: nothing is sent for it.
            EXPECT_TRUE(SourcesOf(studio, 0, 0, meterSlot).empty());
            EXPECT_TRUE(SourcesOf(studio, 0, 2, meterSlot).empty());
            continue;
        }
        for (int type : {0, 2})
        {
            const auto sources = SourcesOf(studio, group->second, type, meterSlot);
            // Exactly one source may serve a slot. The assert also protects the call to front()
            // from an empty vector.
            ASSERT_EQ(sources.size(), 1u) << "type " << type;
            const auto& source = sources.front();
            // The source must carry as many values as the strip has channels: one for the mono
            // slot 1, two for the others.
            EXPECT_EQ(source.valuesPerSlot, channels);
            EXPECT_EQ(source.minimum, -62.0f);
            EXPECT_EQ(source.maximum, 3.0f);
            EXPECT_TRUE(source.hasPeaks);
            EXPECT_TRUE(source.hasOverloads);
            // Has to be an assert, because the lines below read through the optional.
            ASSERT_TRUE(source.programme.has_value());
            // A level of -18 with a swing of 6 gives -24 to -12, the limits the playing tests
            // below check against.
            EXPECT_EQ(source.programme->level, -18.0f);
            EXPECT_EQ(source.programme->swing, 6.0f);
            EXPECT_EQ(source.programme->transientLevel, 1.0f);
            EXPECT_EQ(source.programme->transientSeconds, 7.0);
        }
    }
}

TEST_F(PluginMixerTopTest, StripMetersPlayAroundMinus18WithAHeldOverloadEverySevenSeconds)
{
    const auto source = StripSource(studio, 4, 1);
    ASSERT_EQ(source.slots.size(), 3);
    // Two simulators with the same source and seed, advanced in step, must stay equal. This is
    // what makes the counts below repeatable.
    VantorOrvoCore::MeterSimulator simulator(source, 5), twin(source, 5);

    int transients = 0;
    std::set<int> hitSlots;
    bool held = false;
    double lastTransient = 0.0, longestGap = 0.0;
    // 0.04 s a tick, so the 2250 ticks below make 90 s.
    constexpr double kTick = 0.04;
    // A simulated minute and a half at the sending rate.
    for (int tick = 1; tick <= 2250; ++tick)
    {
        simulator.Advance(kTick);
        twin.Advance(kTick);
        ASSERT_EQ(simulator.GetValues(), twin.GetValues()) << "a fixed seed plays the same";
        const auto& values = simulator.GetValues();
        const auto& peaks = simulator.GetPeaks();
        // Holds positions within the source, counted from 0, and not meter slot numbers. The
        // values lie slot after slot: with two per slot, indexes 4 and 5 both give position 2.
        std::set<int> slotsHit;
        for (size_t i = 0; i < values.size(); ++i)
        {
            // A peak may equal its value but never lie below it, even on the tick of a transient.
            ASSERT_GE(peaks[i], values[i]);
            if (values[i] == 1.0f)
                slotsHit.insert((int)i / source.valuesPerSlot);
            else
            {
                ASSERT_GE(values[i], -24.0f);
                ASSERT_LE(values[i], -12.0f);
            }
        }
        // Ticks without a transient end here; what follows looks at hits only.
        if (slotsHit.empty())
            continue;
        ASSERT_EQ(slotsHit.size(), 1u) << "a transient hits one slot";
        const int slot = *slotsHit.begin();
        for (int k = 0; k < source.valuesPerSlot; ++k)
            EXPECT_EQ(values[(size_t)(slot * source.valuesPerSlot + k)], 1.0f) << "on both sides";
        // The batch is what would be sent for this tick. Both the overload and its held form must
        // already be set on the tick of the hit.
        const auto batch = simulator.MakeBatch();
        EXPECT_TRUE(batch->overloadvalues(slot * source.valuesPerSlot));
        EXPECT_TRUE(batch->overloadinfholdvalues(slot * source.valuesPerSlot));
        held = true;
        hitSlots.insert(slot);
        // Counts ticks with a hit, so a transient that lasted for several ticks would be counted
        // several times and soon pass the upper limit.
        ++transients;
        // The first gap is measured from the start at 0 s, so a late first transient counts as
        // well.
        longestGap = std::max(longestGap, tick * kTick - lastTransient);
        lastTransient = tick * kTick;
    }
    // 90 s at one transient every 7 s gives about 13. The limits of 9 and 18 leave room for uneven
    // spacing.
    EXPECT_GE(transients, 9);
    EXPECT_LE(transients, 18);
    EXPECT_LE(longestGap, 9.0);
    EXPECT_GT(hitSlots.size(), 1u) << "not always the same slot";
    EXPECT_TRUE(held);
    // Indexes 0, 2 and 4 are the first values of the three slots, at two values each. At least one
    // of them must still be held when the run ends.
    EXPECT_TRUE(simulator.GetOverloadHolds()[0] || simulator.GetOverloadHolds()[2] ||
                simulator.GetOverloadHolds()[4])
        << "the overload stays held";
}

TEST_F(PluginMixerTopTest, StillStripMetersRepeatOneLivelyMoment)
{
    const auto source = StripSource(studio, 1, 2);
    ASSERT_EQ(source.valuesPerSlot, 2);
    VantorOrvoCore::MeterSimulator simulator(source, 2);
    // Set before the first Advance, so that this one step already produces the moment that is then
    // repeated.
    simulator.HoldStill();
    simulator.Advance(0.04);
    // Copies and not references, so that the steps below cannot alter what they are compared with.
    const auto values = simulator.GetValues();
    const auto peaks = simulator.GetPeaks();
    // 500 ticks are 20 s, well beyond the 7 s between transients, so a simulator that went on
    // playing would be noticed.
    for (int tick = 0; tick < 500; ++tick)
    {
        simulator.Advance(0.04);
        ASSERT_EQ(simulator.GetValues(), values);
        ASSERT_EQ(simulator.GetPeaks(), peaks);
    }
    EXPECT_NE(values.front(), values.back()) << "each meter at its own level";
    for (size_t i = 0; i < values.size(); ++i)
    {
        EXPECT_GE(values[i], -24.0f);
        EXPECT_LE(values[i], -12.0f);
        // Stricter than in the playing test: here each peak must stand visibly above its value.
        EXPECT_GT(peaks[i], values[i]);
    }
    // The held moment contains no transient, so no overload flag may be set, neither the momentary
    // nor the held one.
    const auto batch = simulator.MakeBatch();
    for (int i = 0; i < batch->overloadvalues_size(); ++i)
        EXPECT_FALSE(batch->overloadvalues(i) || batch->overloadinfholdvalues(i));
}

TEST_F(PluginMixerTopTest, EveryStripWithMetersHasItsSectionsMetersPlayingAsTheSectionsDo)
{
    struct Kind
    {
        int kind, group;
        // The lower end of the type 6 range, the one range that differs between kinds.
        float saturationMinimum;
    };
    const Kind kinds[] = {{89, 1, -24.0f},  {104, 4, -24.0f},  {113, 6, -18.0f},
                          {120, 7, -24.0f}, {142, 10, -18.0f}, {151, 11, -18.0f}};
    for (int n = 1; n <= 24; ++n)
    {
        SCOPED_TRACE(n);
        const int meterSlot = Value(Slot(n) + ".MeterDataSlot.IntValue");
        // Searches by the expected kind from KindOf; a kind without meters yields the end of the
        // table.
        const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                       [&](const Kind& k) { return k.kind == KindOf(n); });
        if (kind == std::end(kinds))
        {
            for (int type : {4, 5, 6})
                EXPECT_TRUE(SourcesOf(studio, 0, type, meterSlot).empty());
            continue;
        }
        for (int type : {4, 5, 6})
        {
            SCOPED_TRACE(type);
            const auto sources = SourcesOf(studio, kind->group, type, meterSlot);
            ASSERT_EQ(sources.size(), 1u);
            const auto& source = sources.front();
            // These meters have a single value per slot even on strips with two channels.
            EXPECT_EQ(source.valuesPerSlot, 1);
            // All of them play, so that a still core holds them at one moment.
            EXPECT_TRUE(source.PlaysProgramme());
            EXPECT_EQ(source.gate.has_value(), type == 5);
            // Type 4 runs from -20 to 0, type 5 from -80 to 0, and type 6 from the kind's own
            // minimum to 6.
            const std::pair<float, float> range = type == 4   ? std::make_pair(-20.0f, 0.0f)
                                                  : type == 5 ? std::make_pair(-80.0f, 0.0f)
                                                              : std::make_pair(kind->saturationMinimum, 6.0f);
            EXPECT_EQ(std::make_pair(source.minimum, source.maximum), range);
        }
    }

    // A minute of the compressor's and the saturation's meters at the sending rate.
    for (int type : {4, 6})
    {
        SCOPED_TRACE(type);
        // Group 6 is the one whose type 6 range starts at -18, which is the lower limit checked at
        // the end.
        VantorOrvoCore::MeterSimulator simulator(SourcesOf(studio, 6, type, 1).front(), 3);
        int values = 0, usual = 0;
        // The start values lie at or beyond the far end of what is measured, so the first value
        // played replaces them as needed.
        float lowest = 0.0f, highest = -100.0f;
        for (int tick = 0; tick < 1500; ++tick)
        {
            simulator.Advance(0.04);
            for (const auto value : simulator.GetValues())
            {
                ++values;
                // Counts the values in the usual band: -8 to -1 for type 4, -14 to -6 for type 6.
                usual += (type == 4 ? value >= -8.0f && value <= -1.0f : value >= -14.0f && value <= -6.0f)
                             ? 1
                             : 0;
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            }
        }
        // For every 1500 values more than 1455 must lie in the band, which leaves under 3 % for
        // the bursts.
        EXPECT_GT(usual, values * 97 / 100) << "mostly at the section's working level";
        if (type == 4)
        {
            // An exact match: the bursts must occur within the minute and reach -14, but go no
            // deeper.
            EXPECT_EQ(lowest, -14.0f) << "with bursts of gain reduction";
            EXPECT_LE(highest, 0.0f);
        }
        else
        {
            EXPECT_EQ(highest, -3.0f) << "and now and then driven harder";
            EXPECT_GE(lowest, -18.0f);
        }
    }
}
