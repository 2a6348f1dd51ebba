// The stand-in core's analyser: the RTA settings of the selected meter plug-in (declared,
// stored, refused when not offered, the sources following the channel format) and the band
// levels, peaks and held maxima it sends.
#include "DefaultStudioData.h"
#include "MeterPluginSimulator.h"
#include "PropertyTypes.pb.h"
#include "RtaSimulator.h"
#include "StudioModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VantorOrvoCore;
using namespace Vantor::ZelProperties;

namespace
{
// The last part is the slot number: the fixture's helpers prefix each leaf with this node, so the
// tests name leaves relative to the first selected-meter slot.
const juce::String kNode = "DataRoot.PluginMixer.SelectedMeterPluginSlot.1";

// Loads the default studio afresh for each test, so a setting stored by one test cannot become the
// start value another one reads.
class RtaStudio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs on a half-loaded
        // studio.
        ASSERT_TRUE(m_studio.LoadFromJson(GetDefaultStudioData(), ReadDefaultStudioFile).wasOk());
    }

    // A missing leaf is recorded as a non-fatal failure and read as a void var, so the remaining
    // checks of the test still run and report.
    const juce::var& Value(const juce::String& leaf) const
    {
        const auto* found = m_studio.FindLeaf(kNode + "." + leaf);
        EXPECT_NE(found, nullptr) << leaf;
        // The result is a reference, so the fallback has to outlive the call; a plain local would
        // dangle.
        static const juce::var none;
        return found != nullptr ? found->value : none;
    }

    /** Sends a value as the client does: an Int32 body on the node's "EnumValue". */
    bool Send(const juce::String& node, int value)
    {
        // The value travels as a serialised message rather than a var, so the decoding of the body
        // is tested along with the rule for the value.
        ZelProperty_Int32 message;
        message.set_m_value(value);
        const auto body = message.SerializeAsString();
        juce::StringArray changed;
        m_studio.SetValueFromBody(kNode + "." + node + ".EnumValue", body.data(), body.size(), changed);
        // True when the model reports the sent leaf itself as changed. Other leaves it may report
        // are ignored here.
        return changed.contains(kNode + "." + node + ".EnumValue");
    }

    StudioModel m_studio;
};

std::vector<int> Ints(const juce::var& array)
{
    // Anything that is not an array gives an empty vector, so a missing list shows up as a
    // mismatch in the comparison.
    std::vector<int> ints;
    if (const auto* entries = array.getArray())
        for (const auto& entry : *entries)
            ints.push_back(static_cast<int>(entry));
    return ints;
}

// Both ends are included: Range(0, 4) gives five values, and a last below first gives none.
std::vector<int> Range(int first, int last)
{
    std::vector<int> values;
    for (int v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}
} // namespace

TEST_F(RtaStudio, TheSettingsStartAsTheAnalyserDoesAndKeepWhatIsOffered)
{
    struct Case
    {
        const char* node;
        // "offered" is a count, so the highest accepted value is one less: 32 bands mean the
        // values 0 to 31.
        int start, offered;
        const char* legend; // null: no legend
        const char* firstName;
        const char* lastName;
    };
    for (const auto c :
         {Case{"RtaSelectedBand", 0, 32, "Band", "None", "20k"},
          Case{"RtaScaleTop", 1, 12, "Top", "0 dB", "-110 dB"},
          Case{"RtaScaleBottom", 7, 12, "Bottom", "-10 dB", "-120 dB"},
          Case{"RtaPeakHold", 3, 8, "Peak", "Off", "Inf"}, Case{"RtaWeighting", 0, 3, "Weight", "None", "C"},
          Case{"RtaAveraging", 1, 5, nullptr, "Real Time", "Infinite"},
          Case{"RtaSource", 0, 5, nullptr, "L+R", "Side"}})
    {
        const juce::String node(c.node);
        EXPECT_EQ(static_cast<int>(Value(node + ".EnumValue")), c.start) << c.node;
        // The offered values must run from 0 without gaps, which is what lets the test use offered
        // - 1 as the last valid value and offered as the first invalid one.
        EXPECT_EQ(Ints(Value(node + ".ValidEnumValues")), Range(0, c.offered - 1)) << c.node;
        const auto* names = Value(node + ".ValidEnumEntryShortNames").getArray();
        ASSERT_NE(names, nullptr) << c.node;
        // Fatal, because the first and last names are read next and mean nothing when the count is
        // wrong.
        ASSERT_EQ(names->size(), c.offered) << c.node;
        EXPECT_EQ(names->getFirst().toString(), c.firstName);
        EXPECT_EQ(names->getLast().toString(), c.lastName);
        EXPECT_EQ(static_cast<int>(Value(node + ".OutputValid")), 2);
        if (c.legend != nullptr)
        {
            EXPECT_EQ(Value(node + ".FunctionLegends")[0].toString(), c.legend) << c.node;
        }

        // Every offered value is kept and echoed; one beyond them is refused.
        EXPECT_TRUE(Send(node, c.offered - 1)) << c.node;
        EXPECT_EQ(static_cast<int>(Value(node + ".EnumValue")), c.offered - 1) << c.node;
        // The return value is left unchecked on purpose of the next line: a refusal is judged by
        // the stored value, which must still be the one sent before.
        Send(node, c.offered);
        EXPECT_EQ(static_cast<int>(Value(node + ".EnumValue")), c.offered - 1) << "refused: " << c.node;
    }

    // The core keeps a top below the bottom: only the page keeps them apart.
    Send("RtaScaleBottom", 2);
    // With twelve entries in even steps from 0 to -110 dB, top 9 is -90 dB, while bottom 2 is -30
    // dB, so this top really lies below the bottom.
    Send("RtaScaleTop", 9);
    EXPECT_EQ(static_cast<int>(Value("RtaScaleTop.EnumValue")), 9);
}

TEST_F(RtaStudio, TheSourcesFollowTheChannelFormat)
{
    juce::StringArray changed;
    // A fatal assertion inside a lambda leaves the lambda alone, so after a failed set the test
    // goes on with the next step.
    const auto set = [&](const char* leaf, int value)
    { ASSERT_TRUE(m_studio.SetValue(kNode + "." + leaf, value, changed).wasOk()); };

    set("PluginType.EnumValue", 139);
    set("ChannelFormat.EnumValue", 10); // 5.1
    // The 5.1 list has a gap: value 6 is not offered. The channels then take 8 to 13, one for each
    // of the six, which makes 7 + 6 = 13 entries.
    auto fivePointOne = std::vector<int>{0, 1, 2, 3, 4, 5, 7};
    for (int channel = 8; channel <= 13; ++channel)
        fivePointOne.push_back(channel);
    EXPECT_EQ(Ints(Value("RtaSource.ValidEnumValues")), fivePointOne);
    const auto* names = Value("RtaSource.ValidEnumEntryShortNames").getArray();
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(names->size(), 13);
    // Names and values are parallel lists, so index 12, the last name, belongs to value 13, the
    // sixth channel.
    EXPECT_EQ((*names)[12].toString(), "Chan 6");
    EXPECT_TRUE(changed.contains(kNode + ".RtaSource.ValidEnumValues"));

    set("ChannelFormat.EnumValue", 23); // 7.1.4: the heights sum too, and twelve channels
    // Eight entries come before the channels here, against seven for 5.1, and twelve channels
    // follow: 20 in total.
    EXPECT_EQ(Ints(Value("RtaSource.ValidEnumValues")).size(), 8u + 12u);

    set("ChannelFormat.EnumValue", 2); // stereo: no sums, no channels
    EXPECT_EQ(Ints(Value("RtaSource.ValidEnumValues")), Range(0, 4));

    set("ChannelFormat.EnumValue", 10);
    set("PluginType.EnumValue", 105);
    // The format was set back to 5.1 first, so the short list can come from the plug-in type alone
    // and not from a stereo format.
    EXPECT_EQ(Ints(Value("RtaSource.ValidEnumValues")), Range(0, 4));
}

//==============================================================================
TEST(RtaSimulator, BandsWeightingsAndTimes)
{
    // The bands lie a third of an octave apart around band 17: band 0 is 1000 * 2^(-17/3), about
    // 19.7 Hz, and band 30 is 1000 * 2^(13/3), about 20159 Hz.
    EXPECT_NEAR(RtaSimulator::BandFrequency(17), 1000.0, 1.0e-9);
    EXPECT_NEAR(RtaSimulator::BandFrequency(0), 19.7, 0.1);
    EXPECT_NEAR(RtaSimulator::BandFrequency(30), 20159.0, 1.0);

    struct Case
    {
        int weighting;
        double frequency, db, tolerance;
    };
    // Weighting 0 must be flat, hence its tiny tolerance. Weighting 1 follows the A curve and 2
    // the C curve, with wider tolerances where the curves are steep.
    for (const auto c : {Case{0, 20.0, 0.0, 1.0e-9}, Case{1, 1000.0, 0.0, 0.05}, Case{1, 20.0, -50.5, 0.5},
                         Case{1, 100.0, -19.1, 0.2}, Case{2, 1000.0, 0.0, 0.05}, Case{2, 20.0, -6.2, 0.2},
                         Case{1, 10000.0, -2.5, 0.2}})
        EXPECT_NEAR(RtaSimulator::WeightingDb(c.weighting, c.frequency), c.db, c.tolerance)
            << c.weighting << " at " << c.frequency;

    EXPECT_EQ(RtaSimulator::AveragingSeconds(0), 0.0);
    EXPECT_EQ(RtaSimulator::AveragingSeconds(3), 1.0);
    // The sign is a marker, not a duration: a negative time stands for averaging over everything
    // so far, so it must be told apart before it is used as a time.
    EXPECT_LT(RtaSimulator::AveragingSeconds(4), 0.0) << "the running mean";
    EXPECT_EQ(RtaSimulator::PeakHoldSeconds(0), 0.0);
    EXPECT_EQ(RtaSimulator::PeakHoldSeconds(1), 0.5);
    // An endless hold is infinity, so comparing an elapsed time with it never finds the hold
    // expired.
    EXPECT_TRUE(std::isinf(RtaSimulator::PeakHoldSeconds(7)));
}

TEST(RtaSimulator, SendsTiltedLevelsPeaksAndMaximaHeldUntilTheReset)
{
    // The simulator's callback returns a copy of this state whenever it is asked, so the later
    // edits below reach the running simulator without building a new one.
    MeterPluginSimulator::State state;
    state.meterGroup = 9;
    state.rtaAveraging = 0;
    state.rtaPeakHold = 7;
    MeterPluginSimulator simulator([&] { return state; }, false);
    // Moves the simulator on by one 40 ms tick and picks two batches out by their type. The caller
    // owns the pair; the other batches die with the local list.
    const auto advance = [&]
    {
        MeterPluginSimulator::Batches batches;
        simulator.Advance(0.04, batches);
        std::unique_ptr<MeterValuesBatchData> bands, texts;
        for (auto& batch : batches)
            if (batch->meterdatatype() == MeterPluginDataType_Rta31Band)
                bands = std::move(batch);
            else if (batch != nullptr && batch->meterdatatype() == MeterPluginDataType_TextRta)
                texts = std::move(batch);
        // These are non-fatal because gtest's fatal assertions cannot be used in a function that
        // returns a value.
        EXPECT_NE(bands, nullptr);
        EXPECT_NE(texts, nullptr);
        return std::make_pair(std::move(bands), std::move(texts));
    };

    for (int tick = 0; tick < 100; ++tick)
    {
        const auto [bands, texts] = advance();
        ASSERT_EQ(bands->currentmetervalues_size(), 31);
        ASSERT_EQ(bands->peakvalues_size(), 31);
        ASSERT_EQ(texts->peakvalues_size(), 31);
        EXPECT_EQ(bands->metergroup(), 9);
        EXPECT_EQ(bands->chunkoffset(), 0);
        for (int i = 0; i < 31; ++i)
        {
            const auto level = bands->currentmetervalues(i);
            // The middle of the range falls 0.8 dB per band, from -20 dB at band 0 to -44 dB at
            // band 30. A level may stray 3 dB either way, and the small extra is for float
            // rounding.
            EXPECT_NEAR(level, -20.0f - 0.8f * (float)i, 3.0f + 1.0e-4f) << i;
            EXPECT_GE(bands->peakvalues(i), level);
            // Both batches carry the same levels and differ in their peak field: held peaks in the
            // band batch, maxima in the text batch.
            EXPECT_EQ(texts->currentmetervalues(i), level);
            EXPECT_GE(texts->peakvalues(i), level);
        }
    }

    // The reset brings the held peaks and maxima down to the levels.
    ++state.resetCount;
    {
        // The levels compared come from the same tick as the peaks, so exact equality is right:
        // the reset must take effect before this tick's values are sent.
        const auto [bands, texts] = advance();
        for (int i = 0; i < 31; ++i)
        {
            EXPECT_EQ(bands->peakvalues(i), bands->currentmetervalues(i)) << i;
            EXPECT_EQ(texts->peakvalues(i), texts->currentmetervalues(i)) << i;
        }
    }

    // Without hold the peaks are the levels; A weighting pulls the lowest band far down.
    state.rtaPeakHold = 0;
    state.rtaWeighting = 1;
    for (int tick = 0; tick < 10; ++tick)
    {
        const auto [bands, texts] = advance();
        for (int i = 0; i < 31; ++i)
            EXPECT_EQ(bands->peakvalues(i), bands->currentmetervalues(i)) << i;
        // A weighting takes about 50 dB off at 20 Hz, so band 0 sits near -70 dB and at most about
        // 3 dB higher, still below the -65 dB asked for.
        EXPECT_LT(bands->currentmetervalues(0), -20.0f - 45.0f);
        juce::ignoreUnused(texts);
    }
}

TEST(RtaSimulator, LongerAveragingMovesTheLevelsLess)
{
    // Runs a fresh analyser for ten seconds and returns the largest change of any band between two
    // neighbouring ticks.
    const auto largestStep = [](int averaging)
    {
        RtaSimulator rta(false);
        RtaSimulator::Settings settings;
        settings.averaging = averaging;
        auto largest = 0.0f;
        // Plain auto makes a copy here, which is needed because the analyser's levels move on with
        // the next Advance.
        auto previous = rta.GetLevels();
        for (int tick = 0; tick < 250; ++tick)
        {
            rta.Advance(tick * 0.04, 0.04, settings);
            if (tick > 25) // past the running mean's first, large steps
                for (int i = 0; i < RtaSimulator::kNumBands; ++i)
                    largest = juce::jmax(largest, std::abs(rta.GetLevels()[(size_t)i] - previous[(size_t)i]));
            // Updated on the skipped ticks too, so the first step measured, at tick 26, spans one
            // tick and not the whole start.
            previous = rta.GetLevels();
        }
        return largest;
    };
    const auto realTime = largestStep(0);
    const auto slow = largestStep(3);
    const auto infinite = largestStep(4);
    // A real-time analyser that barely moved would make the ratios below say little. At a largest
    // step of 0.3 dB the slower ones must stay under 0.1 dB.
    EXPECT_GT(realTime, 0.3f);
    EXPECT_LT(slow, realTime / 3.0f);
    EXPECT_LT(infinite, realTime / 3.0f);
}
