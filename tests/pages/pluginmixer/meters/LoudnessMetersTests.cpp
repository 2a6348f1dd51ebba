// The loudness scale's live markers, the momentary bar and the histogram: where values land
// for each scale and display mode, what they skip (equal values, repeated blocks, values that
// are not numbers, empty scales), and what a resize leaves behind.
#include "LoudnessHistogram.h"
#include "LoudnessMomentaryModule.h"
#include "LoudnessRangeMeter.h"
#include "MeterPluginTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace MeterPluginTest;
using namespace Vantor::ZelProperties;
using namespace DededIdaOrvo;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
// NaN compares unequal to every number, itself included. TipY relies on that as its "no triangle"
// answer, and the tests feed it to the meters as a value no equality check can recognise as a
// repeat.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

/** The three values the loudness body shares with its widgets. */
struct Shared
{
    // These defaults give the window most tests compute with: scale range 0 spans 18 below to 9
    // above the target, so a target of -23 shows -41 to -14, 27 units in all.
    juce::Value target{juce::var(-23)};
    juce::Value scaleRange{juce::var(0)};
    juce::Value relative{juce::var(false)};
};

/** The y of the triangle's tip (its first point), or NaN for an empty triangle. */
float TipY(const juce::Path& triangle)
{
    // Returning NaN makes any later EXPECT_NEAR or EXPECT_FLOAT_EQ fail, so a triangle that was
    // never built cannot pass for one whose tip is at 0.
    if (triangle.isEmpty())
        return kNaN;
    juce::Path::Iterator it(triangle);
    it.next();
    return it.y1;
}

// Takes the first two points of the bracket as a line, running from the high limit's end to the
// low limit's. The iterator results go unchecked, so the bracket must hold at least two points.
juce::Line<float> BracketLine(const juce::Path& bracket)
{
    juce::Path::Iterator it(bracket);
    it.next();
    const auto start = juce::Point<float>(it.x1, it.y1);
    it.next();
    return {start, {it.x1, it.y1}};
}
} // namespace

// The expected y is height - (value - low) / (high - low) * height. The window is 27, 54 or 81
// units long for scale ranges 0, 1 and 2, and its low end lies two thirds of that length below the
// target. In relative display the value already counts from the target, so 0 lands where -23 does
// in absolute display.
TEST(LoudnessMarkers, TheShortTermTriangleLandsOnTheScaleOfTargetRangeAndDisplayMode)
{
    struct Case
    {
        int target, scaleRange;
        bool relative;
        float value;
        float y;
    };
    // For target -16 and range 2 the low end is -16 - 54 = -70, so -16 lies 54 of 81 units up. In
    // the last row 0 lies 41 units above -41, more than the 27 the window holds, which puts the
    // tip at about -90.7.
    const Case cases[] = {
        {-23, 0, false, -23.0f, 175.0f - 18.0f / 27.0f * 175.0f}, // 58.33
        {-23, 0, true, 0.0f, 175.0f - 18.0f / 27.0f * 175.0f},
        {-23, 0, false, -14.0f, 0.0f},
        {-23, 0, false, -41.0f, 175.0f},
        {-23, 1, false, -23.0f, 175.0f - 36.0f / 54.0f * 175.0f},
        {-16, 2, false, -16.0f, 175.0f - 54.0f / 81.0f * 175.0f},
        {-23, 0, false, 0.0f, 175.0f - 41.0f / 27.0f * 175.0f}, // not clamped: above the top
    };
    for (const auto& c : cases)
    {
        // Fresh values for each case, set before the meter is constructed, so no change
        // notification has to be delivered first.
        Shared shared;
        shared.target = c.target;
        shared.scaleRange = c.scaleRange;
        shared.relative = c.relative;
        LoudnessShortTermMeter meter(1, shared.target, shared.scaleRange, shared.relative);
        meter.setBounds(0, 0, 8, 175);
        meter.setVisible(true);
        meter.NewValues(Values({c.value}));
        EXPECT_NEAR(c.y, TipY(meter.GetTriangle()), 0.01f)
            << c.target << " " << c.scaleRange << " " << c.value;
        // The shape keeps its size wherever the tip lands, even in the row above the top edge: it
        // is moved, not cut off.
        const auto bounds = meter.GetTriangle().getBounds();
        EXPECT_FLOAT_EQ(0.0f, bounds.getX());
        EXPECT_FLOAT_EQ(6.0f, bounds.getRight());
        EXPECT_FLOAT_EQ(9.0f, bounds.getHeight());
    }
}

TEST(LoudnessMarkers, AMarkerMovesOnlyForANewFiniteValueOnANonEmptyScale)
{
    Shared shared;
    LoudnessShortTermMeter meter(1, shared.target, shared.scaleRange, shared.relative);
    meter.setBounds(0, 0, 8, 175);
    meter.setVisible(true);
    // All steps share one meter, so each result depends on the last value it accepted. Reordering
    // the sends changes what counts as a repeat.
    const auto send = [&](float v)
    {
        meter.NewValues(Values({v}));
        return TipY(meter.GetTriangle());
    };

    const auto at23 = send(-23.0f);
    EXPECT_NEAR(58.33f, at23, 0.01f);
    // The scale changes; an equal value does not move the marker, the next different one does.
    shared.scaleRange = 1;
    // juce::Value tells its listeners asynchronously, so the change has to be delivered before the
    // next value is sent.
    Pump();
    EXPECT_FLOAT_EQ(at23, send(-23.0f));
    EXPECT_FLOAT_EQ(at23, send(std::nextafter(-23.0f, 0.0f))) << "within float rounding";
    // Range 1 puts the low end at -23 - 36 = -59, so -22 lies 37 of 54 units up, at about 55.1.
    EXPECT_NEAR(175.0f - 37.0f / 54.0f * 175.0f, send(-22.0f), 0.01f);

    // Values that are not numbers are ignored; the marker stays.
    const auto before = TipY(meter.GetTriangle());
    // The last value must stay -22 as well as the position, because the next value is compared
    // with it.
    for (const auto v : {kNaN, kInf, -kInf})
    {
        EXPECT_FLOAT_EQ(before, send(v));
        EXPECT_FLOAT_EQ(-22.0f, meter.GetLastValue());
    }

    // An empty scale (relative display with a scale range without marks) places nothing.
    shared.relative = true;
    shared.scaleRange = 7;
    Pump();
    EXPECT_TRUE(meter.GetDisplayRange().isEmpty());
    // The same -5 is sent again once the scale is back. Had it been remembered here, that second
    // send would be skipped as equal and the marker would stay put.
    EXPECT_FLOAT_EQ(before, send(-5.0f));
    shared.scaleRange = 0;
    Pump();
    EXPECT_NEAR(175.0f - 13.0f / 27.0f * 175.0f, send(-5.0f), 0.01f) << "the value was not taken as seen";

    // Hidden or disabled markers take nothing.
    meter.setVisible(false);
    // On this scale 3 would land at 175 - 21 / 27 * 175, about 38.9, so a tip still at 90.7 shows
    // the value was dropped.
    EXPECT_NEAR(175.0f - 13.0f / 27.0f * 175.0f, send(3.0f), 0.01f);
    meter.setVisible(true);
    meter.setEnabled(false);
    EXPECT_NEAR(175.0f - 13.0f / 27.0f * 175.0f, send(3.0f), 0.01f);
}

TEST(LoudnessMarkers, TheRangeBracketRunsBetweenItsLimitsAndWaitsOffScreenForTheOther)
{
    Shared shared;
    LoudnessRangeMeter meter(1, shared.target, shared.scaleRange, shared.relative);
    meter.setBounds(22, 6, 4, 175);
    meter.setVisible(true);

    EXPECT_TRUE(meter.GetBracket().isEmpty());
    // -32 lies 9 units above -41, so the low limit is at about 116.7. The bracket is drawn one
    // pixel inside its limits: the low end is expected at y - 1 and the high end at y + 1.
    meter.GetLowLimit().NewValues(Values({-32.0f}));
    Pump();
    const auto low = 175.0f - 9.0f / 27.0f * 175.0f;
    auto line = BracketLine(meter.GetBracket());
    EXPECT_FLOAT_EQ(1.0f, line.getStartX());
    EXPECT_FLOAT_EQ(10001.0f, line.getStartY()) << "the high limit has not reported";
    EXPECT_NEAR(low - 1.0f, line.getEndY(), 0.01f);

    meter.GetHighLimit().NewValues(Values({-14.0f}));
    // The low limit ignores NaN and keeps its earlier place, so only the high end moves: -14 is
    // the top of the window, y 0, plus the one-pixel inset.
    meter.GetLowLimit().NewValues(Values({kNaN}));
    Pump();
    line = BracketLine(meter.GetBracket());
    EXPECT_NEAR(1.0f, line.getStartY(), 0.01f);
    EXPECT_NEAR(low - 1.0f, line.getEndY(), 0.01f);
    EXPECT_EQ(MeterPluginDataType_Loud_RangeHigh, meter.GetHighLimit().GetMeterDataType());
    EXPECT_EQ(MeterPluginDataType_Loud_RangeLow, meter.GetLowLimit().GetMeterDataType());
    EXPECT_EQ(GMG_VantorDededIdaPlugin, meter.GetLowLimit().GetMeterGroup());
}

TEST(LoudnessMomentary, TheBarSplitsAtTheTargetLineAndKeepsTwoSegments)
{
    RecordingCommsManager comms;
    Shared shared;
    LoudnessMomentaryModule module(comms, VantorOrvoVmPath(kPath), 2, shared.target, shared.scaleRange,
                                   shared.relative);
    module.setBounds(26, 6, 28, 175);
    module.setVisible(true);
    auto& bar = module.GetBar();
    EXPECT_EQ(juce::Rectangle<int>(0, 0, 20, 175), bar.getBounds());
    EXPECT_EQ(juce::Rectangle<int>(20, 0, 8, 175), module.GetShortTerm().getBounds());
    EXPECT_EQ(MeterPluginDataType_Loud_Momentary, bar.GetMeterDataType());
    EXPECT_EQ(2, bar.GetSlot());

    // JUCE reports a resize only when the size really changes, hence the detour through 150.
    // Segments appended on each layout instead of replaced would show up as more than two.
    module.setBounds(26, 6, 28, 150);
    module.setBounds(26, 6, 28, 175);
    ASSERT_EQ(2u, bar.GetSegments().size()) << "two resizes leave two segments";
    const auto targetY = 175.0f - 18.0f / 27.0f * 175.0f;
    EXPECT_NEAR(targetY, bar.GetSegments()[0].to, 0.01f);
    EXPECT_EQ(Constants::UpperMomentaryLoudnessFgSegmentColour, bar.GetSegments()[0].foreground);
    EXPECT_EQ(Constants::LowerLoudnessBgSegmentColour, bar.GetSegments()[1].background);
    EXPECT_EQ(8, bar.GetLines().size());

    // The bar maps the display range linearly; values outside it are held at its ends.
    struct Case
    {
        float value, proportion;
    };
    // -27.5 is 13.5 units above -41, half of 27. It has to stay last, because the NaN check below
    // expects the bar still at 0.5.
    for (const auto c :
         {Case{-23.0f, 18.0f / 27.0f}, Case{-41.0f, 0.0f}, Case{-5.0f, 1.0f}, Case{-27.5f, 0.5f}})
    {
        bar.NewValues(Values({c.value}));
        EXPECT_NEAR(c.proportion, bar.GetLevelProportion(0), 0.0002f) << c.value;
    }
    // Not a number: the bar stays where it was.
    bar.NewValues(Values({kNaN}));
    EXPECT_NEAR(0.5f, bar.GetLevelProportion(0), 0.0002f);

    // Relative display maps -18..+9 whatever the target.
    shared.relative = true;
    Pump();
    bar.NewValues(Values({0.0f}));
    EXPECT_NEAR(18.0f / 27.0f, bar.GetLevelProportion(0), 0.0002f);

    // A narrow column gives the bar all of it and the triangle nothing.
    module.setBounds(0, 0, 10, 175);
    EXPECT_EQ(10, bar.getWidth());
    EXPECT_EQ(0, module.GetShortTerm().getWidth());
}

TEST(LoudnessMomentary, SettingADisplayRangeDropsAPiecewiseMappingAndRepaintsNothing)
{
    VantorOrvoBarMeter meter(GMG_VantorDededIdaPlugin, 11, 1, 1, VantorOrvoBarMeter::Vertical, true, false,
                             true, 0, 0, true, false);
    meter.setBounds(0, 0, 20, 100);
    meter.setVisible(true);
    // The constant 0.25 gives a surviving custom mapping away, since the linear result for -27.5
    // is 0.5.
    meter.m_valueRange.valueToProportion = [](float, float, float) { return 0.25f; };
    meter.m_valueRange.piecewise.values = {0.0f, 1.0f};
    meter.m_valueRange.reversed = true;
    // Counted after the set-up calls, which may request repaints of their own.
    const auto repaints = meter.GetRepaintRequestCount();

    meter.SetDisplayRange({-41.0f, -14.0f});
    EXPECT_EQ(repaints, meter.GetRepaintRequestCount());
    EXPECT_FALSE((bool)meter.m_valueRange.valueToProportion);
    EXPECT_TRUE(meter.m_valueRange.piecewise.values.empty());
    EXPECT_FLOAT_EQ(0.5f, meter.m_valueRange.ValueToProportion(-27.5f));
    EXPECT_FLOAT_EQ(1.0f, meter.m_valueRange.skew);

    meter.SetDisplayRange({});
    EXPECT_FLOAT_EQ(0.0f, meter.m_valueRange.ValueToProportion(-27.5f)) << "an empty range maps to nothing";
}

namespace
{
// GoogleTest builds a new fixture for each test, so the shape build count starts at 0 and no block
// has been seen yet.
class Histogram : public ::testing::Test
{
protected:
    Histogram()
    {
        m_histogram.setBounds(26, 6, 28, 175);
        m_histogram.setVisible(true);
    }
    ~Histogram() override = default;

    // A block holds 120 bins, one unit apart; bin i stands for i - 69.5, so bin 28 is -41.5.
    std::vector<float> Bins(float value = 0.0f) const { return std::vector<float>(120, value); }

    /** The points of the shape between its two ends, as (x, y). */
    std::vector<juce::Point<float>> Points() const
    {
        std::vector<juce::Point<float>> points;
        // The path's starting point is not a lineTo element, so the loop leaves that end out by
        // itself.
        juce::Path::Iterator it(m_histogram.GetShape());
        while (it.next())
            if (it.elementType == juce::Path::Iterator::lineTo)
                points.push_back({it.x1, it.y1});
        // Drop the closing corner at the top right.
        if (!points.empty())
            points.pop_back();
        return points;
    }

    RecordingCommsManager m_comms;
    // Declared before the histogram, which takes these values in its constructor and must be
    // destroyed before them.
    Shared m_shared;
    LoudnessHistogram m_histogram{m_comms, VantorOrvoVmPath(kPath), MeterPluginDataType_Loud_Histogram,
                                  4,       m_shared.target,         m_shared.scaleRange};
};
} // namespace

TEST_F(Histogram, OnlyTheBinsOfTheDisplayedWindowShapeTheColumn)
{
    auto bins = Bins();
    // The margin widens the window to -42 to -13. Bins 27 and 57 also hold a full share, so
    // wrongly including them would change both the point count and the end points.
    bins[28] = 1.0f; // -41.5: the first bin in the window's one-unit margin
    bins[56] = 0.5f; // -13.5: the last
    bins[27] = 1.0f; // -42.5: outside
    bins[57] = 1.0f; // -12.5: outside
    m_histogram.NewValues(Values(bins));

    // Points run from the lowest bin upwards. Here x is 28 * (1 - share), so 0.5 gives 14, and the
    // margin bins lie half a unit, about 3.2 pixels, beyond the bottom and top edges.
    const auto points = Points();
    ASSERT_EQ(29u, points.size()) << "bins 28 to 56";
    EXPECT_FLOAT_EQ(0.0f, points.front().x) << "a share of 1 reaches the left edge";
    EXPECT_NEAR(175.0f + 0.5f / 27.0f * 175.0f, points.front().y, 0.01f);
    EXPECT_FLOAT_EQ(14.0f, points.back().x);
    EXPECT_NEAR(-0.5f / 27.0f * 175.0f, points.back().y, 0.01f);
    EXPECT_FLOAT_EQ(28.0f, points[1].x) << "a share of 0 stays on the right edge";
    EXPECT_EQ(juce::Range<float>(-41.0f, -14.0f), m_histogram.GetDisplayRange());
}

TEST_F(Histogram, RepeatedBlocksAreSkippedAndATargetChangeRedrawsTheNext)
{
    m_histogram.NewValues(Values(Bins(0.25f)));
    EXPECT_EQ(1, m_histogram.GetShapeBuildCount());
    m_histogram.NewValues(Values(Bins(0.25f)));
    EXPECT_EQ(1, m_histogram.GetShapeBuildCount()) << "repeated";

    m_shared.target = -16;
    Pump();
    m_histogram.NewValues(Values(Bins(0.25f)));
    EXPECT_EQ(2, m_histogram.GetShapeBuildCount()) << "the same bins on a new scale";
    EXPECT_EQ(juce::Range<float>(-34.0f, -7.0f), m_histogram.GetDisplayRange());

    // A bin that is not a number counts as empty, so a NaN block repeats like any other.
    auto bins = Bins(0.25f);
    // Bin 40 is -29.5, inside the window of -34 to -7, so the NaN would reach the shape if it were
    // kept. Compared raw it would never equal itself, and the second send would build a fourth
    // shape.
    bins[40] = kNaN;
    m_histogram.NewValues(Values(bins));
    m_histogram.NewValues(Values(bins));
    EXPECT_EQ(3, m_histogram.GetShapeBuildCount());
    for (const auto& p : Points())
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));

    // Blocks of another length are ignored.
    m_histogram.NewValues(Values(std::vector<float>(119, 0.5f)));
    m_histogram.NewValues(Values(std::vector<float>(121, 0.5f)));
    EXPECT_EQ(3, m_histogram.GetShapeBuildCount());
}

TEST_F(Histogram, AnEmptyWindowOrAnEmptyColumnDrawsNothing)
{
    m_shared.scaleRange = 9;
    Pump();
    m_histogram.NewValues(Values(Bins(0.5f)));
    EXPECT_EQ(0, m_histogram.GetShapeBuildCount()) << "no scale to place the bins on";
    EXPECT_EQ(0, m_histogram.GetLines().size());
    ASSERT_EQ(2, m_histogram.GetBands().size());
    // Without marks the target line is at 0, and the upper band, which starts one pixel above the
    // column, keeps just that pixel.
    EXPECT_FLOAT_EQ(1.0f, m_histogram.GetBands()[0].area.getHeight());

    m_shared.scaleRange = 1;
    Pump();
    EXPECT_EQ(8, m_histogram.GetLines().size()) << "a new scale range lays the lines out again";
    m_histogram.setBounds(26, 6, 0, 175);
    m_histogram.NewValues(Values(Bins(0.5f)));
    EXPECT_EQ(0, m_histogram.GetShapeBuildCount()) << "no width yet";
    m_histogram.setBounds(26, 6, 28, 175);
    // The same bins were already sent twice without a shape being built. Neither send may count as
    // seen by now, or this block would be skipped as a repeat and the column would stay empty.
    m_histogram.NewValues(Values(Bins(0.5f)));
    EXPECT_EQ(1, m_histogram.GetShapeBuildCount());
}
