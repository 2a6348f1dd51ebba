/*
 * Checks the range that `Create` builds from a list of values and a list of proportions,
 * converting both ways by straight lines between neighbouring breakpoints. Input outside the list
 * is clamped to its ends. Proportions that don't match the values in number give way to even
 * spacing, and a descending list is stored ascending with its conversions mirrored. A copy has to
 * work without its source.
 */
#include "BreakpointRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using Vantor::PiecewiseNormalisableRange::Create;

// The lists pair up by index. The steps are uneven: -3 to 3 takes the upper half of the travel,
// while -36 to -20 gets only 0.028.
Vantor::MeterRange VuScale()
{
    return Create({-36.0f, -20.0f, -10.0f, -5.0f, -3.0f, 3.0f}, {0.0f, 0.028f, 0.144f, 0.365f, 0.5f, 1.0f});
}
} // namespace

TEST(BreakpointRange, TheVuScaleMapsValuesToItsBreakpointsAndBack)
{
    const auto vu = VuScale();
    struct Case
    {
        float value, proportion;
    };
    // For example, -7 lies 3/5 of the way from -10 to -5, so it gives 0.144 + 0.6 * 0.221 =
    // 0.2766.
    for (const auto c : {Case{0.0f, 0.75f}, Case{-3.0f, 0.5f}, Case{-7.0f, 0.2766f}, Case{-40.0f, 0.0f},
                         Case{5.0f, 1.0f}, Case{3.0f, 1.0f}, Case{-10.0f, 0.144f}})
        EXPECT_NEAR(vu.ValueToProportion(c.value), c.proportion, 1e-4f) << c.value;

    EXPECT_NEAR(vu.ProportionToValue(0.25f), -7.602f, 1e-3f);
    EXPECT_NEAR(vu.ProportionToValue(0.9f), 1.8f, 1e-4f);
    EXPECT_FLOAT_EQ(vu.ProportionToValue(-0.5f), -36.0f) << "below the first proportion: the start";
    EXPECT_FLOAT_EQ(vu.ProportionToValue(2.0f), 3.0f) << "above the last: the end";
    // NaN compares false with every breakpoint, so clamping by comparison alone may miss it.
    EXPECT_FLOAT_EQ(vu.ValueToProportion(std::numeric_limits<float>::quiet_NaN()), 0.0f);

    // Only values inside the range can make the round trip; -40 would come back as -36.
    for (const auto v : {-30.0f, -12.5f, -4.0f, 0.0f, 2.5f})
        EXPECT_NEAR(vu.ProportionToValue(vu.ValueToProportion(v)), v, 1e-3f) << "round trip of " << v;

    EXPECT_FLOAT_EQ(vu.start, -36.0f);
    EXPECT_FLOAT_EQ(vu.end, 3.0f);
    EXPECT_FALSE(vu.reversed);
    EXPECT_EQ(vu.piecewise.values.size(), 6u);
}

TEST(BreakpointRange, MissingOrMismatchedProportionsAreEvenlySpaced)
{
    // Even spacing goes by index, not by value: 6.5 is halfway from 3 to 10, hence 0.75 + 0.125.
    const auto five = Create({0.0f, 1.0f, 2.0f, 3.0f, 10.0f}, {});
    EXPECT_EQ(five.piecewise.proportions, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(five.ValueToProportion(6.5f), 0.875f);

    const auto two = Create({-10.0f, 10.0f}, {});
    EXPECT_EQ(two.piecewise.proportions, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(two.ValueToProportion(0.0f), 0.5f);

    // A list of another length would be read past its end; the even list is used instead.
    const auto mismatched = Create({0.0f, 1.0f, 2.0f}, {0.0f, 1.0f});
    EXPECT_EQ(mismatched.piecewise.proportions, (std::vector<float>{0.0f, 0.5f, 1.0f}));
}

TEST(BreakpointRange, ADescendingListIsStoredAscendingAndMirroredThroughTheRange)
{
    const auto range = Create({0.0f, -10.0f, -20.0f}, {});
    EXPECT_TRUE(range.reversed);
    EXPECT_FLOAT_EQ(range.start, -20.0f);
    EXPECT_FLOAT_EQ(range.end, 0.0f);
    EXPECT_EQ(range.piecewise.values, (std::vector<float>{-20.0f, -10.0f, 0.0f}));
    EXPECT_EQ(range.piecewise.proportions, (std::vector<float>{0.0f, 0.5f, 1.0f}));

    EXPECT_FLOAT_EQ(range.ValueToProportion(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(range.ValueToProportion(-10.0f), 0.5f);
    EXPECT_FLOAT_EQ(range.ValueToProportion(-20.0f), 1.0f);

    // The way back mirrors as well, so the first given proportion gives the first given value.
    EXPECT_FLOAT_EQ(range.ProportionToValue(0.0f), 0.0f);
    // 0.25 is mirrored to 0.75, halfway between the stored -10 and 0.
    EXPECT_FLOAT_EQ(range.ProportionToValue(0.25f), -5.0f);
    EXPECT_FLOAT_EQ(range.ProportionToValue(1.0f), -20.0f);
}

TEST(BreakpointRange, ACopyConvertsLikeItsSourceAfterTheSourceIsGone)
{
    auto source = std::make_unique<Vantor::MeterRange>(VuScale());
    const auto copy = *source;
    // Taken before the reset, after which the source can't be asked.
    const auto expected = source->ValueToProportion(-7.0f);
    source.reset();
    EXPECT_FLOAT_EQ(copy.ValueToProportion(-7.0f), expected);
    EXPECT_NEAR(copy.ProportionToValue(0.5f), -3.0f, 1e-5f);
}
