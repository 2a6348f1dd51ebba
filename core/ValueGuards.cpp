/*
 * Checks values that clients set against the configured choices and ranges, and keeps display
 * names in step with choice values. TakeClientValue sends a path to TakeChoice or TakeRange, which
 * store the value or refuse it. Either way they work through the list of changed paths, and a
 * refusal is logged. AfterChange then goes through that kind of list and renews the display name
 * of each choice whose value is in it.
 */
#include "ValueGuards.h"

#include <cmath>
#include <limits>

namespace VantorOrvoCore
{

namespace
{
const juce::String kSource = "Values";
const juce::String kEnumValue = ".EnumValue";

// A missing leaf reads as void, which is neither an array nor a limit: a choice without a list of
// valid values refuses everything, while a limit uses its fallback.
juce::var LeafValue(const StudioModel& studio, const juce::String& path)
{
    const auto* leaf = studio.FindLeaf(path);
    return leaf == nullptr ? juce::var() : leaf->value;
}
} // namespace

// Both lists are copied once, here, so the studio's data must be loaded before this object is
// made.
ValueGuards::ValueGuards(StudioModel& studio, CoreLog& log) : m_studio(studio), m_log(log)
{
    for (const auto& node : m_studio.GetSection("choices"))
        m_choiceNodes.addIfNotAlreadyThere(node.toString());

    for (const auto& spec : m_studio.GetSection("ranges"))
    {
        Range range;
        range.path = spec.getProperty("path", "").toString();
        range.minimum = spec.getProperty("minimum", {});
        range.maximum = spec.getProperty("maximum", {});
        // Anything but "refuse" clamps, including a missing entry.
        range.clamp = spec.getProperty("outside", "clamp").toString() != "refuse";
        if (range.path.isNotEmpty())
            m_ranges.push_back(range);
    }

    // Display names start out agreeing with their values, whatever the data file says.
    juce::StringArray ignored;
    for (const auto& node : m_choiceNodes)
        UpdateDisplayName(node, ignored);
}

// True means the path is guarded and the value has been dealt with, even if it was refused or
// could not be stored; false means no guard applies and nothing was touched. Choices are tried
// first, then the first range with this exact path.
bool ValueGuards::TakeClientValue(const juce::String& path, const juce::var& value,
                                  juce::StringArray& changedPaths)
{
    if (path.endsWith(kEnumValue))
    {
        const auto node = path.dropLastCharacters(kEnumValue.length());
        if (m_choiceNodes.contains(node))
            return TakeChoice(node, value, changedPaths);
    }

    for (const auto& range : m_ranges)
        if (range.path == path)
            return TakeRange(range, value, changedPaths);
    return false;
}

bool ValueGuards::TakeChoice(const juce::String& node, const juce::var& value,
                             juce::StringArray& changedPaths)
{
    const auto path = node + kEnumValue;
    const auto valid = LeafValue(m_studio, node + ".ValidEnumValues");
    const bool offered = valid.isArray() && valid.getArray()->contains(static_cast<int>(value));
    if (!offered)
    {
        m_log.Warning(kSource,
                      "Refused " + value.toString() + " for " + path + ": not among its valid values");
        // Nothing was stored, but listing the path as changed is what brings the stored value back
        // to the client.
        changedPaths.addIfNotAlreadyThere(path);
        return true;
    }

    if (auto result = m_studio.SetValue(path, value, changedPaths); result.failed())
        m_log.Warning(kSource, "Value for " + path + " ignored: " + result.getErrorMessage());
    return true;
}

double ValueGuards::Limit(const juce::var& limit, double fallback) const
{
    // Text is always taken as a leaf path and read on each call, so a limit that moves applies
    // from the next value on. Without a value there, that side is unbounded.
    if (limit.isString())
    {
        const auto value = LeafValue(m_studio, limit.toString());
        return value.isVoid() ? fallback : static_cast<double>(value);
    }
    return limit.isVoid() ? fallback : static_cast<double>(limit);
}

bool ValueGuards::TakeRange(const Range& range, const juce::var& value, juce::StringArray& changedPaths)
{
    const auto minimum = Limit(range.minimum, std::numeric_limits<double>::lowest());
    const auto maximum = Limit(range.maximum, std::numeric_limits<double>::max());
    const auto number = static_cast<double>(value);

    // This has to come before the range check: NaN compares false with both limits and would pass
    // as being inside. Infinities are refused too, even where the range clamps.
    if (!std::isfinite(number))
    {
        m_log.Warning(kSource, "Refused a value that is not a number for " + range.path);
        changedPaths.addIfNotAlreadyThere(range.path);
        return true;
    }

    auto stored = value;
    if (number < minimum || number > maximum)
    {
        if (!range.clamp)
        {
            m_log.Warning(kSource, "Refused " + value.toString() + " for " + range.path + ": outside " +
                                       juce::String(minimum) + " to " + juce::String(maximum));
            changedPaths.addIfNotAlreadyThere(range.path);
            return true;
        }
        const auto clamped = juce::jlimit(minimum, maximum, number);
        // Keeps whole numbers whole: with a maximum of 7200000, an integer 8000000 is stored as
        // the integer 7200000, while a floating-point value stays floating-point.
        stored = value.isInt() || value.isInt64() ? juce::var(static_cast<juce::int64>(clamped))
                                                  : juce::var(clamped);
    }

    // Stored or not, the value is echoed: a clamped one tells the client where it landed.
    if (auto result = m_studio.SetValue(range.path, stored, changedPaths); result.failed())
        m_log.Warning(kSource, "Value for " + range.path + " ignored: " + result.getErrorMessage());
    return true;
}

void ValueGuards::AfterChange(juce::StringArray& changedPaths)
{
    // The loop runs over the nodes rather than the changed paths, so the display paths can be
    // added to that list meanwhile.
    for (const auto& node : m_choiceNodes)
        if (changedPaths.contains(node + kEnumValue))
            UpdateDisplayName(node, changedPaths);
}

void ValueGuards::UpdateDisplayName(const juce::String& node, juce::StringArray& changedPaths)
{
    const auto displayPath = node + ".EnumValueDisplayName";
    if (m_studio.FindLeaf(displayPath) == nullptr)
        return;

    const auto value = LeafValue(m_studio, node + kEnumValue);
    const auto values = LeafValue(m_studio, node + ".ValidEnumValues");
    const auto names = LeafValue(m_studio, node + ".ValidEnumEntryNames");
    juce::String name;
    // The two lists run in parallel: with values 1, 4, 7 and names A, B, C, the value 4 is at
    // index 1 and gives B. A value that is not listed gives an empty name.
    if (values.isArray() && names.isArray())
        if (const int index = values.getArray()->indexOf(static_cast<int>(value)); index >= 0)
            name = names[index].toString();

    m_studio.SetValue(displayPath, name, changedPaths);
}

} // namespace VantorOrvoCore
