#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

#include <functional>
#include <vector>

namespace Vantor
{
/** The breakpoints of a piecewise-linear range, both lists ascending; kept with
    the range so that its scale can be inspected. */
struct PiecewiseDetails
{
    std::vector<float> values;
    std::vector<float> proportions;
    bool firstFlag = false;
    bool secondFlag = false;
};

/** The value range of a meter: the framework's normalisable range (start, end,
    skew, symmetric skew) with a reversed flag that mirrors the proportion and
    optional conversion functions between value and proportion, which replace
    the linear mapping when set (the meter pages install piecewise-linear ones). */
class MeterRange : public juce::NormalisableRange<float>
{
public:
    using ConversionFunction = std::function<float(float start, float end, float valueOrProportion)>;

    MeterRange() : juce::NormalisableRange<float>(0.0f, 1.0f) {}
    MeterRange(float startValue, float endValue, float skewFactor = 1.0f, bool symmetric = false,
               bool isReversed = false)
        : juce::NormalisableRange<float>(startValue, endValue, 0.0f, skewFactor, symmetric),
          reversed(isReversed)
    {
    }

    /** Value to a proportion 0..1: clamped to the range, mapped by the
        conversion function or linearly with the skew, then mirrored when
        reversed. An empty range (end not above start) gives 0 before mirroring,
        never a division by zero; NaN gives 0. */
    float ValueToProportion(float value) const
    {
        return reversed ? 1.0f - UnmirroredProportion(value) : UnmirroredProportion(value);
    }

    /** Proportion 0..1 to a value: mirrored first when reversed (so it inverts
        `ValueToProportion`), then the conversion function, or the inverse of
        the skewed linear mapping. */
    float ProportionToValue(float proportion) const
    {
        auto q = juce::jlimit(0.0f, 1.0f, reversed ? 1.0f - proportion : proportion);
        if (proportionToValue)
            return proportionToValue(start, end, q);

        if (symmetricSkew)
        {
            auto d = 2.0f * q - 1.0f;
            if (!juce::approximatelyEqual(skew, 1.0f) && d != 0.0f && skew > 0.0f)
                d = (d < 0.0f ? -1.0f : 1.0f) * std::pow(std::abs(d), 1.0f / skew);
            return start + (end - start) / 2.0f * (1.0f + d);
        }

        if (!juce::approximatelyEqual(skew, 1.0f) && q > 0.0f && skew > 0.0f)
            q = std::pow(q, 1.0f / skew);
        return start + (end - start) * q;
    }

    bool reversed = false;
    ConversionFunction valueToProportion;
    ConversionFunction proportionToValue;
    PiecewiseDetails piecewise;
    std::vector<float> furtherValues;

private:
    float UnmirroredProportion(float value) const
    {
        if (std::isnan(value))
            return 0.0f;

        const auto lo = juce::jmin(start, end);
        const auto hi = juce::jmax(start, end);
        const auto x = juce::jlimit(lo, hi, value);

        if (valueToProportion)
        {
            const auto p = valueToProportion(start, end, x);
            return std::isnan(p) ? 0.0f : juce::jlimit(0.0f, 1.0f, p);
        }

        if (!(end > start))
            return 0.0f;

        auto p = juce::jlimit(0.0f, 1.0f, (x - start) / (end - start));
        if (juce::approximatelyEqual(skew, 1.0f))
            return p;
        if (!symmetricSkew)
            return std::pow(p, skew);

        const auto d = 2.0f * p - 1.0f;
        return ((d < 0.0f ? -1.0f : 1.0f) * std::pow(std::abs(d), skew) + 1.0f) * 0.5f;
    }
};
} // namespace Vantor
