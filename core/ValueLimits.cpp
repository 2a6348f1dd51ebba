/*
 * Holds client values below the configured paths to the limits that neighbouring leaves state.
 * AcceptClientValue decides by the path's ending: an enumeration value must be in its node's list,
 * while option indices and plain integers are moved into range in place. It stores nothing itself;
 * the caller gets the verdict and the possibly altered value.
 */
#include "ValueLimits.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{

namespace
{
const juce::String kEnumValue = ".EnumValue";
const juce::String kSelectedOption = ".SelectedOption.IntValue";
const juce::String kIntValue = ".IntValue";

// A leaf with an empty message type counts as missing, just like no leaf at all.
const juce::var* FindValue(const StudioModel& studio, const juce::String& path)
{
    const auto* leaf = studio.FindLeaf(path);
    return leaf == nullptr || leaf->messageType.isEmpty() ? nullptr : &leaf->value;
}
} // namespace

ValueLimits::ValueLimits(const juce::var& spec)
{
    if (auto* below = spec.getProperty("below", {}).getArray())
        for (const auto& prefix : *below)
            m_prefixes.add(prefix.toString() + ".");
    m_unsetValue = spec.getProperty("unsetValue", {});
}

juce::Result ValueLimits::Initialise(StudioModel&)
{
    return m_prefixes.isEmpty() ? juce::Result::fail("valueLimits needs the paths it applies \"below\"")
                                : juce::Result::ok();
}

// False comes back only for an enumeration value outside its list; other values are accepted,
// adjusted where needed.
bool ValueLimits::AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value)
{
    bool applies = false;
    for (const auto& prefix : m_prefixes)
        applies = applies || path.startsWith(prefix);
    if (!applies)
        return true;

    if (path.endsWith(kEnumValue))
    {
        const auto* valid =
            FindValue(studio, path.dropLastCharacters(kEnumValue.length()) + ".ValidEnumValues");
        // Without a list there is nothing to check against, so the value passes.
        if (valid == nullptr || !valid->isArray())
            return true;
        for (const auto& entry : *valid->getArray())
            if (static_cast<int>(entry) == static_cast<int>(value))
                return true;
        return false;
    }

    // Must be tested before the plain ".IntValue" ending, which these paths have as well.
    if (path.endsWith(kSelectedOption))
    {
        const auto selector = path.dropLastCharacters(kSelectedOption.length());
        const auto* first = FindValue(studio, selector + ".SelectedOption.MinVal");
        const auto* options = FindValue(studio, selector + ".Options.ItemString");
        if (first != nullptr && options != nullptr && options->isArray() && !options->getArray()->isEmpty())
        {
            const int minimum = static_cast<int>(*first);
            // The range follows from the first index and the number of options: a minimum of 1
            // with 4 options allows 1 to 4, so 9 becomes 4. An empty list was ruled out above, as
            // it would put the upper end below the lower.
            value = juce::jlimit(minimum, minimum + options->getArray()->size() - 1, static_cast<int>(value));
        }
        return true;
    }

    if (path.endsWith(kIntValue))
    {
        // The unset value may lie outside the range, so it is let through before any clamping.
        if (!m_unsetValue.isVoid() && static_cast<int>(value) == static_cast<int>(m_unsetValue))
            return true;
        const auto node = path.dropLastCharacters(kIntValue.length());
        const auto* minimum = FindValue(studio, node + ".MinVal");
        const auto* maximum = FindValue(studio, node + ".MaxVal");
        // Clamping needs both limits, in order; otherwise the value passes unchanged.
        if (minimum != nullptr && maximum != nullptr &&
            static_cast<int>(*minimum) <= static_cast<int>(*maximum))
            value =
                juce::jlimit(static_cast<int>(*minimum), static_cast<int>(*maximum), static_cast<int>(value));
    }
    return true;
}

} // namespace VantorOrvoCore
