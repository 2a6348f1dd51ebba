// The loudness scale lines and the bands around the target line, shared by every loudness
// widget: where each mark lies for each scale range and height, and how the bands meet.
#include "LoudnessModule.h"

#include <gtest/gtest.h>

namespace
{
namespace Constants = MeterPluginOrvoGUIConstants;
using Range = Vantor::ZelProperties::DededIdaLoudnessMeterScaleRange;

DededIdaOrvo::LoudnessModule::ScaleRange MakeRange(int range)
{
    DededIdaOrvo::LoudnessModule::ScaleRange value;
    value.GetValue() = range;
    return value;
}
} // namespace

TEST(LoudnessScale, LinesSitAtTheirShareOfTheWindowAndTheTargetLineIsReturned)
{
    struct Case
    {
        int range;
        float height;
        float low, high; // the window in LU around the target
    };
    for (const auto& c :
         {Case{0, 100.0f, -18.0f, 9.0f}, Case{0, 175.0f, -18.0f, 9.0f}, Case{1, 100.0f, -36.0f, 18.0f},
          Case{1, 175.0f, -36.0f, 18.0f}, Case{2, 100.0f, -54.0f, 27.0f}, Case{2, 175.0f, -54.0f, 27.0f}})
    {
        const auto range = MakeRange(c.range);
        juce::Array<juce::Line<float>> lines;
        const float targetY =
            DededIdaOrvo::LoudnessModule::ConfigureHorizontalLines(lines, range, 316.0f, c.height);

        const auto marks = Constants::GetRelativeValuesForDisplayMarkings(range);
        ASSERT_EQ(lines.size(), 8) << c.range;
        for (int i = 0; i < marks.size(); ++i)
        {
            const float y = (c.high - marks[i]) / (c.high - c.low) * c.height;
            EXPECT_NEAR(lines[i].getStartY(), y, 1e-3f) << c.range << " mark " << marks[i];
            EXPECT_EQ(lines[i].getStartY(), lines[i].getEndY());
            EXPECT_EQ(lines[i].getStartX(), 0.0f);
            EXPECT_EQ(lines[i].getEndX(), 316.0f);
        }
        // Bottom mark on the bottom edge, top mark on the top edge, target at a third down.
        EXPECT_NEAR(lines.getFirst().getStartY(), c.height, 1e-3f);
        EXPECT_NEAR(lines.getLast().getStartY(), 0.0f, 1e-3f);
        EXPECT_NEAR(targetY, c.height / 3.0f, 1e-3f) << c.range << " " << c.height;
    }
}

TEST(LoudnessScale, BandsMeetAtTheTargetLineAndReachBeyondEveryEdge)
{
    struct Case
    {
        int range;
        float width, height, targetY;
    };
    // An unknown range (3, -1) has no marks: a 1 px upper band, the lower band over everything.
    for (const auto& c :
         {Case{1, 316.0f, 175.0f, 58.3333f}, Case{0, 200.0f, 100.0f, 33.3333f},
          Case{2, 316.0f, 175.0f, 58.3333f}, Case{3, 316.0f, 175.0f, 0.0f}, Case{-1, 100.0f, 100.0f, 0.0f}})
    {
        juce::Array<juce::Line<float>> lines{juce::Line<float>{}, juce::Line<float>{}};
        juce::Array<Constants::LoudnessFillSegment> bands;
        bands.add({});
        DededIdaOrvo::LoudnessModule::ConfigureHorizontalLinesAndBands(lines, bands, MakeRange(c.range),
                                                                       c.width, c.height);

        EXPECT_EQ(lines.size(), c.range >= 0 && c.range <= 2 ? 8 : 0) << c.range;
        ASSERT_EQ(bands.size(), 2) << c.range;
        const auto& upper = bands[0];
        const auto& lower = bands[1];
        EXPECT_EQ(upper.area.getX(), -1.0f);
        EXPECT_EQ(upper.area.getY(), -1.0f);
        EXPECT_EQ(upper.area.getWidth(), c.width + 2.0f);
        EXPECT_NEAR(upper.area.getHeight(), c.targetY + 1.0f, 1e-3f) << c.range;
        EXPECT_EQ(lower.area.getX(), -1.0f);
        EXPECT_NEAR(lower.area.getY(), c.targetY, 1e-3f) << c.range;
        EXPECT_EQ(lower.area.getWidth(), c.width + 2.0f);
        EXPECT_NEAR(lower.area.getBottom(), c.height + 1.0f, 1e-3f) << c.range;

        EXPECT_EQ(upper.foreground, Constants::UpperLoudnessFgSegmentColour);
        EXPECT_EQ(upper.background, Constants::UpperLoudnessBgSegmentColour);
        EXPECT_EQ(lower.foreground, Constants::LowerLoudnessFgSegmentColour);
        EXPECT_EQ(lower.background, Constants::LowerLoudnessBgSegmentColour);
    }
}
