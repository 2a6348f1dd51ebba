/*
 * Holds values that clients send for named leaves between a minimum and a maximum, either pulling
 * an outlier to the nearer limit or turning it down. The constructor reads the ranges from the
 * spec, Initialise fails if a leaf they name is missing, and AcceptClientValue applies the first
 * range whose path matches. Limits given as paths are read again for each value, so they follow
 * the studio's data.
 */
#include "ValueRanges.h"

#include "StudioModel.h"

#include <cmath>
#include <limits>

namespace VantorOrvoCore
{

namespace
{
double Limit(const StudioModel& studio, const juce::var& limit, double fallback)
{
    if (limit.isString())
    {
        const auto* leaf = studio.FindLeaf(limit.toString());
        return leaf == nullptr ? fallback : static_cast<double>(leaf->value);
    }
    // A limit left out is void and would convert to 0, a real limit, so that side gets the
    // fallback instead.
    return limit.isVoid() ? fallback : static_cast<double>(limit);
}
} // namespace

ValueRanges::ValueRanges(const juce::var& spec)
{
    if (auto* ranges = spec.getProperty("ranges", {}).getArray())
        for (const auto& entry : *ranges)
            m_ranges.push_back({entry.getProperty("path", "").toString(), entry.getProperty("minimum", {}),
                                entry.getProperty("maximum", {}),
                                entry.getProperty("outside", "clamp").toString() != "refuse"});
}

juce::Result ValueRanges::Initialise(StudioModel& studio)
{
    for (const auto& range : m_ranges)
    {
        if (studio.FindLeaf(range.path) == nullptr)
            return juce::Result::fail("valueRanges: no leaf " + range.path);
        for (const auto& limit : {range.minimum, range.maximum})
            if (limit.isString() && studio.FindLeaf(limit.toString()) == nullptr)
                return juce::Result::fail("valueRanges: no limit leaf " + limit.toString());
    }
    return juce::Result::ok();
}

bool ValueRanges::AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value)
{
    for (const auto& range : m_ranges)
    {
        if (range.path != path)
            continue;

        const auto number = static_cast<double>(value);
        // NaN fails both comparisons below, so it is stopped here before it can reach the clamp.
        if (!std::isfinite(number))
            return false;

        const auto minimum = Limit(studio, range.minimum, std::numeric_limits<double>::lowest());
        const auto maximum = Limit(studio, range.maximum, std::numeric_limits<double>::max());
        if (number >= minimum && number <= maximum)
            return true;
        if (!range.clamp)
            return false;

        const auto clamped = juce::jlimit(minimum, maximum, number);
        // The kind of number is kept: with limits 1 and 5, an integer 9 becomes 5 and a double 9.0
        // becomes 5.0.
        value = value.isDouble() ? juce::var(clamped) : juce::var(static_cast<juce::int64>(clamped));
        return true;
    }
    return true;
}

} // namespace VantorOrvoCore
