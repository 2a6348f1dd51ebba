// The selected meter plug-in of the stand-in core: its channel format driving its meter
// configurations, the cycle through its formats, and the simulated meters it sends.
#include "DefaultStudioData.h"
#include "MeterPluginBehaviour.h"
#include "MeterPluginSimulator.h"
#include "MeterPluginViews.h"
#include "PropertyTypes.pb.h"
#include "StudioModel.h"

#include <gtest/gtest.h>

using namespace VantorOrvoCore;

namespace
{
// Has no trailing dot; the helpers and tests add it before the leaf name.
const juce::String kNode = "DataRoot.PluginMixer.SelectedMeterPluginSlot.1";

// Each test gets its own studio loaded from the default data, with the meter plug-in behaviour
// already looked up. Int and Set take leaf names relative to kNode.
class MeterPluginStudio : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can count on a loaded
    // studio and a found behaviour.
    void SetUp() override
    {
        ASSERT_TRUE(m_studio.LoadFromJson(GetDefaultStudioData(), ReadDefaultStudioFile).wasOk());
        // The behaviours are held by base type, so the wanted one is found by its dynamic type.
        // The studio keeps ownership.
        for (const auto& behaviour : m_studio.GetBehaviours())
            if (auto* found = dynamic_cast<MeterPluginBehaviour*>(behaviour.get()))
                m_behaviour = found;
        ASSERT_NE(m_behaviour, nullptr);
    }

    // The leaf must exist, as the found pointer is dereferenced directly. Tests that ask whether a
    // leaf exists call FindLeaf themselves.
    int Int(const juce::String& leaf) const
    {
        return static_cast<int>(m_studio.FindLeaf(kNode + "." + leaf)->value);
    }

    void Set(const juce::String& leaf, int value)
    {
        juce::StringArray changed;
        ASSERT_TRUE(m_studio.SetValue(kNode + "." + leaf, value, changed).wasOk());
    }

    StudioModel m_studio;
    // Borrowed from m_studio and set in SetUp; it must not be deleted here.
    MeterPluginBehaviour* m_behaviour = nullptr;
};
} // namespace

TEST_F(MeterPluginStudio, TheChannelFormatOfTheMultiFormatPluginDrivesItsConfigurations)
{
    Set("PluginType.EnumValue", 105);
    // With type 105, format 2 gives two channels, though the format leaf itself is marked 1, not
    // valid.
    Set("ChannelFormat.EnumValue", 2);
    EXPECT_EQ(Int("ChannelFormat.OutputValid"), 1) << "the stereo plug-in has no channel format";
    EXPECT_EQ(Int("BarPeakConfiguration.NumEnabledValues"), 2);

    Set("PluginType.EnumValue", 139);
    EXPECT_EQ(Int("ChannelFormat.OutputValid"), 2);

    // The format written, then the meter format and the channel count expected from it.
    struct Case
    {
        int format, meterFormat, channels;
    };
    // Format 0 gives the same result as format 10, six channels. The last case leaves the format
    // at 1, which the mono check after the loop relies on.
    for (const auto c : {Case{10, 10, 6}, Case{0, 10, 6}, Case{23, 23, 12}, Case{7, 7, 5}, Case{1, 1, 1}})
    {
        Set("ChannelFormat.EnumValue", c.format);
        EXPECT_EQ(Int("BarPeakConfiguration.MeterChannelFormat"), c.meterFormat) << c.format;
        for (const auto* configuration :
             {"TextPeakConfiguration", "TextRmsConfiguration", "BarPeakConfiguration", "BarRmsConfiguration"})
            EXPECT_EQ(Int(juce::String(configuration) + ".NumEnabledValues"), c.channels) << configuration;
        // These two are capped at two values: twelve channels give 2, while one channel still
        // gives 1.
        for (const auto* configuration : {"VuPpmConfiguration", "TextVuPpmConfiguration"})
            EXPECT_EQ(Int(juce::String(configuration) + ".NumEnabledValues"), juce::jmin(c.channels, 2))
                << "the needles show mono or a pair: " << configuration;
    }

    // The stereo plug-in on a mono track meters one channel, else two.
    Set("PluginType.EnumValue", 105);
    EXPECT_EQ(Int("ChannelFormat.OutputValid"), 1);
    // The format is still 1 from the last case of the loop, so changing the type alone must
    // recount the channels to one.
    EXPECT_EQ(Int("TextRmsConfiguration.NumEnabledValues"), 1);
    Set("ChannelFormat.EnumValue", 2);
    EXPECT_EQ(Int("TextRmsConfiguration.NumEnabledValues"), 2);
}

TEST_F(MeterPluginStudio, CyclingRunsStereoThenFivePointOneThenSevenPointOnePointFour)
{
    // Starts from the stereo type, so that the first step is a visible change to 139.
    Set("PluginType.EnumValue", 105);
    m_behaviour->StartCycling(m_studio);
    juce::StringArray changed;
    // Ticks take a point in time, not a step: the cycle moves on at 15000, 30000 and 45000.
    m_studio.Tick(15000, changed);
    EXPECT_EQ(Int("PluginType.EnumValue"), 139);
    EXPECT_EQ(Int("BarPeakConfiguration.MeterChannelFormat"), 10);
    // Changing the type also changes the validity of the channel format, and the tick has to
    // report that dependent leaf too.
    EXPECT_TRUE(changed.contains(kNode + ".ChannelFormat.OutputValid"));
    m_studio.Tick(30000, changed);
    EXPECT_EQ(Int("BarPeakConfiguration.MeterChannelFormat"), 23);
    EXPECT_EQ(Int("BarPeakConfiguration.NumEnabledValues"), 12);
    // The third step wraps round to the stereo plug-in, where the cycle began.
    m_studio.Tick(45000, changed);
    EXPECT_EQ(Int("PluginType.EnumValue"), 105);
    EXPECT_EQ(Int("ChannelFormat.OutputValid"), 1);
}

TEST(MeterPluginSimulator, SendsEveryMeterAndALissajousFrameInChunks)
{
    MeterPluginSimulator::State state;
    state.meterGroup = 9;
    state.channelCount = 6;
    // The callback captures the state by reference, so the simulator sees the test's values
    // whenever it asks. False asks for moving meters; the still-meters test passes true.
    MeterPluginSimulator simulator([&] { return state; }, false);

    MeterPluginSimulator::Batches batches;
    // Advance takes elapsed seconds. This first 0.04 s yields one batch for each of ten meter data
    // types or fewer, and no Lissajous chunk among them.
    simulator.Advance(0.04, batches);
    ASSERT_EQ(batches.size(), 10u) << "no Lissajous frame before its time";
    for (const auto& batch : batches)
    {
        EXPECT_EQ(batch->metergroup(), 9);
        EXPECT_EQ(batch->slotnumbers(0), 3);
    }
    EXPECT_EQ(batches[0]->meterdatatype(), Vantor::ZelProperties::MeterPluginDataType_BarPeak);
    // One value for each of the six channels set in the state.
    EXPECT_EQ(batches[0]->currentmetervalues_size(), 6);
    for (const auto v : batches[0]->currentmetervalues())
        EXPECT_TRUE(v >= -30.0f && v <= 3.0f);

    // Emptied so that only the second step's batches are looked at. By then 0.09 s have passed in
    // all, enough for a Lissajous frame.
    batches.clear();
    simulator.Advance(0.05, batches);
    std::vector<int> offsets, sizes;
    for (const auto& batch : batches)
        if (batch->meterdatatype() == Vantor::ZelProperties::MeterPluginDataType_Lissajous)
        {
            offsets.push_back(batch->chunkoffset());
            sizes.push_back(batch->currentmetervalues_size());
            // Each chunk carries the size of the whole frame as well as its own, so a receiver can
            // tell how much is still to come.
            EXPECT_EQ(batch->maxvaluecount(), 17113);
            EXPECT_EQ(batch->chunksize(), batch->currentmetervalues_size());
        }
    // Four chunks of 4096 values cover 16384, and the fifth carries the remaining 17113 - 16384 =
    // 729. The chunks must also come in rising order of offset.
    EXPECT_EQ(offsets, (std::vector<int>{0, 4096, 8192, 12288, 16384}));
    EXPECT_EQ(sizes, (std::vector<int>{4096, 4096, 4096, 4096, 729}));

    const auto& frame = simulator.GetLissajousFrame();
    // At least one point must be bright, since a wholly dark frame would also pass the range check
    // that follows.
    EXPECT_TRUE(std::any_of(frame.begin(), frame.end(), [](float v) { return v > 0.1f; }))
        << "the figure shows";
    EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](float v) { return v >= 0.0f && v <= 1.0f; }));
}

TEST(MeterPluginSimulator, StillMetersRepeatTheSameValues)
{
    MeterPluginSimulator simulator([] { return MeterPluginSimulator::State{}; }, true);
    MeterPluginSimulator::Batches first, second;
    simulator.Advance(0.04, first);
    simulator.Advance(0.04, second);
    // Must be fatal, because the loop uses the first list's size to index both.
    ASSERT_EQ(first.size(), second.size());
    // Comparing the serialised messages covers each of their set fields, not just the meter
    // values.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i]->SerializeAsString(), second[i]->SerializeAsString()) << i;
}

TEST_F(MeterPluginStudio, TheKindAndViewDecideTheOfferedViewsAndTheTopBar)
{
    // The views are a behaviour of their own, apart from m_behaviour, and are needed here for
    // their reset count.
    MeterPluginViews* views = nullptr;
    for (const auto& behaviour : m_studio.GetBehaviours())
        if (auto* found = dynamic_cast<MeterPluginViews*>(behaviour.get()))
            views = found;
    ASSERT_NE(views, nullptr);

    // Joins the offered views into one string, so the order counts too. A leaf that holds no array
    // gives an empty string.
    const auto validViews = [this]
    {
        juce::StringArray values;
        if (auto* list = m_studio.FindLeaf(kNode + ".SelectedView.ValidEnumValues")->value.getArray())
            for (const auto& v : *list)
                values.add(v.toString());
        return values.joinIntoString(",");
    };
    // The kind and view are written; the rest is expected: the views offered, the view shown
    // afterwards, and the validities of the reset and of the loudness leaves.
    struct Case
    {
        int kind, view;
        const char* offered;
        int shownView, reset, loudness;
    };
    // View 3 swaps the validities: reset 1 and loudness 2, against 2 and 1 in the other views. It
    // comes twice with view 2 between, so the swap must work both ways. The last case asks type
    // 105 for view 3, which it doesn't offer, and view 0 is shown instead.
    for (const auto c :
         {Case{105, 0, "0,1,2", 0, 2, 1}, Case{105, 1, "0,1,2", 1, 2, 1}, Case{139, 3, "0,1,2,3", 3, 1, 2},
          Case{139, 2, "0,1,2,3", 2, 2, 1}, Case{139, 3, "0,1,2,3", 3, 1, 2}, Case{105, 3, "0,1,2", 0, 2, 1}})
    {
        // The kind goes first because it decides which views are offered. The other way round, the
        // first 139 case would ask for view 3 while the stereo plug-in was still selected.
        Set("PluginType.EnumValue", c.kind);
        Set("SelectedView.EnumValue", c.view);
        EXPECT_EQ(validViews(), c.offered) << c.kind;
        EXPECT_EQ(Int("SelectedView.EnumValue"), c.shownView) << c.kind << "/" << c.view;
        EXPECT_EQ(Int("GlobalResetPeakHoldsAndOverloads.OutputValid"), c.reset) << c.kind << "/" << c.view;
        for (const auto* leaf : {"ResetLoudnessMeasurements", "LoudnessMomentaryOrHistogram",
                                 "LoudnessNumReadouts", "LoudnessPlay"})
            EXPECT_EQ(Int(juce::String(leaf) + ".OutputValid"), c.loudness)
                << leaf << " " << c.kind << "/" << c.view;
    }

    // Goes into format 2, out of it and in again, so the custom meters must become valid, invalid
    // and valid once more.
    for (const auto format : {0, 2, 1, 2})
    {
        Set("AnalogueMetersDualFormat.EnumValue", format);
        EXPECT_EQ(Int("AnalogueCustomMeterLeft.OutputValid"), format == 2 ? 2 : 1) << format;
        EXPECT_EQ(Int("AnalogueCustomMeterRight.OutputValid"), format == 2 ? 2 : 1) << format;
    }

    // Only the difference counts, so earlier resets don't matter. The last case above left view 0
    // showing, where the reset is valid.
    const auto resets = views->GetResetCount();
    const auto outcome = m_studio.InvokeCommand(kNode + ".GlobalResetPeakHoldsAndOverloads.SendPressRelease");
    EXPECT_TRUE(outcome.recognised);
    EXPECT_EQ(views->GetResetCount(), resets + 1);
}

TEST_F(MeterPluginStudio, TheVuPpmSettingsAreDeclaredClampedAndEchoed)
{
    // Only the presence of these leaves is checked, not their values.
    for (const auto* leaf :
         {"HostTrackName.StringDisplay", "Bypass.BoolLedState", "MeterDataSlot.IntValue",
          "SelectedView.EnumValue", "AnalogueMetersVUOffset.FunctionLegends",
          "AnalogueMetersRefLevel.Value.DisplayStringUnits", "AnalogueMetersRefLevel.Value.ControlPosition",
          "AnalogueMetersLedOverload.FunctionLegends", "AnalogueCustomMeterLeft.ValidEnumEntryNames",
          "AnalogueMetersMode.ValidEnumEntryShortNames", "VuPpmConfiguration.NumEnabledValues",
          "TextVuPpmConfiguration.MeterDataType"})
        EXPECT_NE(m_studio.FindLeaf(kNode + "." + leaf), nullptr) << leaf;
    // These pages lie beside the selected slot in the tree, so their paths don't start with kNode.
    for (const auto* page : {"AnalogueMeters", "Rta", "Loudness"})
        EXPECT_NE(
            m_studio.FindLeaf("DataRoot.PluginMixer.MeterPlugin" + juce::String(page) + "ParamPage.MaxVal"),
            nullptr)
            << page;

    struct Case
    {
        const char* typed;
        const char* shown;
    };
    const auto text = kNode + ".AnalogueMetersRefLevel.Value.DisplayString";
    // The cases run on one value in turn. -40 is held to -24.0, +3 to -8.0, and -18.04 is rounded
    // to -18.0. "loud" can't be read, so the -18.0 of the case before it stays.
    for (const auto c : {Case{"-20", "-20.0"}, Case{"-40", "-24.0"}, Case{"+3", "-8.0"},
                         Case{"-18.04", "-18.0"}, Case{"loud", "-18.0"}})
    {
        // The text goes in as a serialised property message, so the test covers the decoding of
        // the body as well as the reading of the number.
        Vantor::ZelProperties::ZelProperty_String typed;
        typed.set_m_value(c.typed);
        const auto body = typed.SerializeAsString();
        juce::StringArray changed;
        m_studio.SetValueFromBody(text, body.data(), body.size(), changed);
        // The path must be reported even when the typed text was refused and the value stayed as
        // it was.
        EXPECT_TRUE(changed.contains(text)) << "always echoed: " << c.typed;
        EXPECT_EQ(m_studio.FindLeaf(text)->value.toString(), c.shown) << c.typed;
    }
}

TEST_F(MeterPluginStudio, TheOverviewSlidersReadTheirValueByTheirLawAndKeepTheUnitsApart)
{
    // Takes the slider and the name below its Value node, and returns the leaf's raw value for the
    // caller to convert.
    const auto leaf = [this](const char* node, const char* name)
    { return m_studio.FindLeaf(kNode + "." + node + ".Value." + name)->value; };
    for (const auto* node : {"DigitalMetersRmsIntegrationTime", "GlobalDelay"})
        EXPECT_EQ(leaf(node, "DisplayStringUnits").toString(), "ms") << node;
    // The text is the bare number, as the unit has a leaf of its own; these are the values before
    // anything is typed.
    EXPECT_EQ(leaf("DigitalMetersRmsIntegrationTime", "DisplayString").toString(), "300");
    EXPECT_DOUBLE_EQ(static_cast<double>(leaf("DigitalMetersRmsIntegrationTime", "InputValue")), 300.0);
    EXPECT_EQ(leaf("GlobalDelay", "DisplayString").toString(), "0");

    // Typed in turn: held to the range, and a text the law cannot read leaves the value alone.
    struct Case
    {
        const char* node;
        const char* typed;
        const char* shown;
        double value;
    };
    // 5000 is held to 3000 and 20 to 50. "80 ms" isn't read as 80, because the unit doesn't belong
    // in the text, so it leaves the 50 of the case before; changing the order would change that
    // result.
    for (const auto c : {Case{"DigitalMetersRmsIntegrationTime", "500", "500", 500.0},
                         Case{"DigitalMetersRmsIntegrationTime", "5000", "3000", 3000.0},
                         Case{"DigitalMetersRmsIntegrationTime", "20", "50", 50.0},
                         Case{"DigitalMetersRmsIntegrationTime", "80 ms", "50", 50.0},
                         Case{"GlobalDelay", "12", "12", 12.0}})
    {
        Vantor::ZelProperties::ZelProperty_String typed;
        typed.set_m_value(c.typed);
        const auto body = typed.SerializeAsString();
        juce::StringArray changed;
        m_studio.SetValueFromBody(kNode + "." + c.node + ".Value.DisplayString", body.data(), body.size(),
                                  changed);
        // The shown text and the number behind it must agree after each entry, also when the entry
        // was held or refused.
        EXPECT_EQ(leaf(c.node, "DisplayString").toString(), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(static_cast<double>(leaf(c.node, "InputValue")), c.value) << c.typed;
    }
}

TEST(MeterPluginSimulator, NeedlesFollowModePeakHoldAndTheReset)
{
    MeterPluginSimulator::State state;
    // The state is captured by reference, so the changes made to it further down reach the same
    // running simulator, with its peaks and holds kept.
    MeterPluginSimulator simulator([&] { return state; }, false);
    // Advances the time and hands over the first VU/PPM batch, dropping the others. Without one it
    // returns an empty pointer, spelt with its full type so that both returns deduce the same
    // type.
    const auto needles = [&](double seconds)
    {
        MeterPluginSimulator::Batches batches;
        simulator.Advance(seconds, batches);
        for (auto& batch : batches)
            if (batch->meterdatatype() == Vantor::ZelProperties::MeterPluginDataType_VuPpm)
                return std::move(batch);
        return std::unique_ptr<Vantor::ZelProperties::MeterValuesBatchData>();
    };

    // Fourteen seconds of VU: readings in range, a transient's overload held after it passed.
    bool sawOverload = false;
    for (int i = 0; i < 350; ++i)
    {
        const auto batch = needles(0.04);
        ASSERT_NE(batch, nullptr);
        ASSERT_EQ(batch->currentmetervalues_size(), 2);
        for (int c = 0; c < 2; ++c)
        {
            const auto v = batch->currentmetervalues(c);
            EXPECT_TRUE(v >= -36.0f && v <= 3.0f) << v;
            // A held peak may stand above the reading but never below it.
            EXPECT_GE(batch->peakvalues(c), v);
            // The overload flag follows the present reading, strictly above 2.0, and so goes out
            // when the needle falls; only the hold remembers it.
            EXPECT_EQ(batch->overloadvalues(c), v > 2.0f);
            if (batch->overloadvalues(c))
                sawOverload = true;
        }
    }
    // Without an overload seen in the run, the check of the hold below would have nothing to hold.
    ASSERT_TRUE(sawOverload);
    auto batch = needles(0.04);
    // Either channel will do, since the run doesn't record which of them was overloaded.
    EXPECT_TRUE(batch->overloadinfholdvalues(0) || batch->overloadinfholdvalues(1)) << "held until reset";

    // A reset is signalled by a changed count, which the simulator picks up on the next step.
    ++state.resetCount;
    batch = needles(0.04);
    for (int c = 0; c < 2; ++c)
    {
        // Compared with the present overload and not with false, because the reading of this very
        // step may be overloaded again.
        EXPECT_EQ(batch->overloadinfholdvalues(c), batch->overloadvalues(c)) << "the reset clears the hold";
        EXPECT_EQ(batch->peakvalues(c), batch->currentmetervalues(c)) << "and the peaks";
    }

    // Mode 1 has its own scale, 0 to 7.5, with the overload above 6.5. One value is asked for
    // instead of two, and peak hold 0 makes the peak equal to the reading.
    state.vuPpmMode = 1;
    state.vuPpmValues = 1;
    state.vuPpmPeakHold = 0;
    for (int i = 0; i < 100; ++i)
    {
        batch = needles(0.04);
        ASSERT_EQ(batch->currentmetervalues_size(), 1) << "mono";
        const auto v = batch->currentmetervalues(0);
        EXPECT_TRUE(v >= 0.0f && v <= 7.5f) << v;
        EXPECT_EQ(batch->peakvalues(0), v) << "no peak hold";
        EXPECT_EQ(batch->overloadvalues(0), v > 6.5f);
    }
}
