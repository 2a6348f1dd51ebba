// The meter display's shared constants: its piecewise scales, the channel groups of the
// speaker formats, the loudness scale marks and the analyser band names.
#include "MeterPluginOrvoGUIConstants.h"

#include <gtest/gtest.h>

namespace Constants = MeterPluginOrvoGUIConstants;
using Groups = std::vector<std::vector<int>>;

// Values inside a scale are checked against computed proportions. Values outside are held at the
// ends, so -130 gives 0 like -120, and 3 gives 1 like 0.
TEST(MeterPluginConstants, BreakpointScalesConvertBetweenTheirBreakpointsAndClampOutside)
{
    struct Case
    {
        const char* name;
        // Refers to the shared constant itself, so the cases test the object the display code
        // would use and not a copy.
        const Vantor::MeterRange& range;
        float value, proportion;
    };
    for (const auto& c : {Case{"non-linear", Constants::NonLinearDBDisplayRange, -120.0f, 0.0f},
                          Case{"non-linear", Constants::NonLinearDBDisplayRange, -25.0f, 0.465945f},
                          Case{"non-linear", Constants::NonLinearDBDisplayRange, -5.0f, 0.864f},
                          Case{"non-linear", Constants::NonLinearDBDisplayRange, 0.0f, 1.0f},
                          Case{"non-linear", Constants::NonLinearDBDisplayRange, -130.0f, 0.0f},
                          Case{"non-linear", Constants::NonLinearDBDisplayRange, 3.0f, 1.0f},
                          Case{"non-linear 2x", Constants::NonLinearDB2xDisplayRange, -30.0f, 0.108f},
                          Case{"non-linear 2x", Constants::NonLinearDB2xDisplayRange, -5.0f, 0.729f}})
        EXPECT_NEAR(c.range.ValueToProportion(c.value), c.proportion, 1e-5f) << c.name << " " << c.value;

    // The way back from proportion to value. 0.54 gives -20, which fits between the -25 at
    // 0.465945 and the -5 at 0.864 checked above.
    EXPECT_NEAR(Constants::NonLinearDBDisplayRange.ProportionToValue(0.54f), -20.0f, 1e-4f);
    EXPECT_NEAR(Constants::VuMeterNeedleValueRange.ProportionToValue(0.5f), -3.0f, 1e-4f);
    EXPECT_NEAR(Constants::VuMeterNeedleValueRange.ProportionToValue(1.0f), 3.0f, 1e-4f);
    EXPECT_NEAR(Constants::PpmMeterNeedleValueRange.ProportionToValue(0.961f), 7.0f, 1e-4f);
}

TEST(MeterPluginConstants, ChannelGroupsOfTheSpeakerFormats)
{
    struct Case
    {
        int format;
        // Each inner list is one group of zero-based channel indices. An empty outer list means
        // the format has no grouping.
        Groups groups;
    };
    // Known formats run from 1 to 26, so 0, -1 and 27 must give an empty list and not fail.
    for (const auto& c : {Case{0, {}}, Case{-1, {}}, Case{27, {}}, Case{3, {{0, 1, 2}}}, Case{4, {{0, 1, 2}}},
                          Case{10, {{0, 1, 2}, {3}, {4, 5}}}, Case{17, {{0, 1, 2, 3, 4}, {5, 6}, {7}}},
                          Case{25, {{0, 1}, {2, 3}, {4}, {5}, {6, 7}, {8, 9}, {10, 11}}}})
        EXPECT_EQ(Constants::GetChannelGrouping(c.format), c.groups) << c.format;
    EXPECT_EQ(Constants::GetChannelGrouping(13), Constants::GetChannelGrouping(14));

    // Every format's groups hold each of its channels once, in order.
    for (int format = 1; format <= 26; ++format)
    {
        // Runs on across the groups of a format. For format 10 the groups {0, 1, 2}, {3} and {4,
        // 5} take it from 0 to 6, and a gap, repeat or swap breaks the match.
        int expected = 0;
        for (const auto& group : Constants::GetChannelGrouping(format))
            for (const auto channel : group)
                EXPECT_EQ(channel, expected++) << format;
        // An empty grouping would skip the loops above without a single comparison, so it has to
        // be caught here.
        EXPECT_GT(expected, 0) << format;
    }
}

TEST(MeterPluginConstants, LoudnessMarksByScaleRange)
{
    using Range = Vantor::ZelProperties::DededIdaLoudnessMeterScaleRange;
    struct Case
    {
        // A plain integer, so that values outside the enumeration can be tried as well.
        int range;
        juce::Array<float> marks;
        juce::Range<float> window;
    };
    // The second row is the first times two and the third is the first times three. For an unknown
    // range both results are empty: no marks, and a window from 0 to 0.
    for (const auto& c : {Case{0, {-18.0f, -12.0f, -6.0f, -3.0f, 0.0f, 3.0f, 6.0f, 9.0f}, {-18.0f, 9.0f}},
                          Case{1, {-36.0f, -24.0f, -12.0f, -6.0f, 0.0f, 6.0f, 12.0f, 18.0f}, {-36.0f, 18.0f}},
                          Case{2, {-54.0f, -36.0f, -18.0f, -9.0f, 0.0f, 9.0f, 18.0f, 27.0f}, {-54.0f, 27.0f}},
                          Case{3, {}, {}}, Case{-1, {}, {}}})
    {
        Vantor::EnumValue<Range> value;
        // The raw number is written straight into the wrapper, which is how 3 and -1 get in.
        value.GetValue() = c.range;
        EXPECT_EQ(Constants::GetRelativeValuesForDisplayMarkings(value), c.marks) << c.range;
        // The window ends on the outer marks, so the scale lines span the whole graph.
        EXPECT_EQ(Constants::GetRelativeRangeForScaleRange(value), c.window) << c.range;
    }
}

TEST(MeterPluginConstants, BandNamesAndLabelsWithoutGrowingTheSharedTable)
{
    EXPECT_EQ(Constants::RTA31BandFreqLabels.size(), 31);
    // The label list starts at the first band, while band number 0 means no selection. The same
    // band is therefore index 17 here and number 18 below.
    EXPECT_EQ(Constants::RTA31BandFreqLabels[17], "1k");
    for (const auto& [band, name] :
         {std::pair{0, "No Band Selected"}, std::pair{1, "20 Hz Band"}, std::pair{18, "1.0 kHz Band"},
          std::pair{31, "20.0 kHz Band"}, std::pair{32, ""}, std::pair{-1, ""}})
        EXPECT_EQ(Constants::GetRtaBandName(band), juce::String(name)) << band;
    // Checked after the lookups of 32 and -1. The table holds the no-selection entry and 31 bands;
    // a lookup that inserted missing keys would have left 34.
    EXPECT_EQ(Constants::RtaSelectedBandLabels.size(), 32u);
}

TEST(MeterPluginConstants, KSystemLabelsAndTheFallbackScale)
{
    EXPECT_EQ(Constants::K14MeterLabelValues.back(), 14.0f);
    EXPECT_EQ(Constants::K14MeterLabelValues[Constants::K14MeterLabelValues.size() - 2], 8.0f);
    EXPECT_EQ(Constants::K12MeterLabelValues.back(), 12.0f);
    EXPECT_EQ(Constants::K12MeterLabelValues[Constants::K12MeterLabelValues.size() - 2], 8.0f);
    // None of these types has a scale of its own, so each gets the non-linear one.
    for (const auto type : {7, -1, 0})
    {
        // Compares addresses, so returning an equal copy would fail: callers must get the shared
        // object.
        EXPECT_EQ(&Constants::DisplayRangeForMeterType(type), &Constants::NonLinearDBDisplayRange) << type;
        EXPECT_EQ(&Constants::LabelValuesForMeterType(type), &Constants::NonLinearDBMeterLabelValues) << type;
    }
    EXPECT_EQ(Constants::DisabledComboTextColour.getARGB(), 0x806a6e73u);
}
