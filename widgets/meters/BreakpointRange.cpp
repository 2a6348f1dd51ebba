/*
 * Converts between meter values and proportions along a piecewise-linear scale and packs that
 * scale into a MeterRange. Create puts the breakpoints in ascending order, then installs two
 * functions that call Interpolate with the two lists swapped, so one table serves both directions.
 * Both lists must ascend and have equal length for the result to follow the scale.
 */
#include "BreakpointRange.h"

#include <cmath>

namespace Vantor::PiecewiseNormalisableRange
{
namespace
{
std::vector<float> EvenProportions(size_t n)
{
    std::vector<float> proportions(n, 0.0f);
    // Testing `i + 1 < n` keeps an empty list from wrapping `n - 1`; five entries give 0, 0.25,
    // 0.5, 0.75 and 1.
    for (size_t i = 1; i + 1 < n; ++i)
        proportions[i] = (float)i / (float)(n - 1);
    if (n >= 2)
        proportions.back() = 1.0f;
    return proportions;
}
} // namespace

float Interpolate(const std::vector<float>& from, const std::vector<float>& to, float x)
{
    const auto n = from.size();
    if (n == 0 || to.size() != n)
        return 0.0f;

    const auto k = n - 1;
    double q = 0.0;
    if (x <= from[0])
        q = 0.0;
    else if (x >= from[k])
        q = (double)k;
    else if (n >= 2)
    {
        // A value that is not a number, or a list that does not ascend, finds no segment.
        for (size_t i = 0; i < k; ++i)
        {
            // The half-open test skips a segment of zero width, so the division below has no zero
            // divisor.
            if (from[i] <= x && x < from[i + 1])
            {
                // The whole part of q is the segment, the fraction the place within it: -5 in
                // {-20, -10, 0} gives 1.5.
                q = (double)i + ((double)x - from[i]) / ((double)from[i + 1] - from[i]);
                q = juce::jlimit(0.0, (double)k, q);
                break;
            }
        }
    }

    const auto j = (size_t)q;
    const auto f = (float)(q - (double)j);
    // At the last breakpoint j equals k, so jmin keeps the read inside the list.
    return to[j] + (to[juce::jmin(j + 1, k)] - to[j]) * f;
}

MeterRange Create(const std::vector<float>& givenValues, const std::vector<float>& givenProportions)
{
    jassert(!givenValues.empty());
    auto values = givenValues;
    auto proportions = givenProportions;
    if (proportions.size() != values.size())
    {
        // An empty list asks for even spacing; one of another length would be read past its end.
        jassert(proportions.empty());
        proportions = EvenProportions(values.size());
    }

    MeterRange range;
    if (values.empty())
        return range;

    const auto descending = values.front() > values.back();
    if (descending)
    {
        // Values {10, 0, -10} at {0, 0.25, 1} become {-10, 0, 10} at {0, 0.75, 1}; the reversed
        // flag then turns 0.75 back into 0.25 for the value 0.
        std::vector<float> storedValues(values.rbegin(), values.rend());
        std::vector<float> storedProportions;
        for (auto i = proportions.size(); i-- > 0;)
            storedProportions.push_back(1.0f - proportions[i]);
        values = std::move(storedValues);
        proportions = std::move(storedProportions);
    }

    range.start = values.front();
    range.end = values.back();
    range.interval = 0.0f;
    range.skew = 1.0f;
    range.symmetricSkew = false;
    range.reversed = descending;
    range.valueToProportion = [v = values, p = proportions](float, float, float value)
    { return juce::jlimit(0.0f, 1.0f, Interpolate(v, p, value)); };
    range.proportionToValue = [v = values, p = proportions](float start, float end, float proportion)
    { return juce::jlimit(start, juce::jmax(start, end), Interpolate(p, v, proportion)); };
    range.piecewise.values = values;
    range.piecewise.proportions = proportions;
    return range;
}
} // namespace Vantor::PiecewiseNormalisableRange
