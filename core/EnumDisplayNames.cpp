/*
 * Keeps the display name of enumeration nodes in step with their value. Initialise checks the four
 * leaves of a node and fills the name in once; from then on OnLeavesChanged calls Update when one
 * of the three leaves the name depends on has changed.
 */
#include "EnumDisplayNames.h"

#include "StudioModel.h"

#include <algorithm>

namespace VantorOrvoCore
{

namespace
{
const juce::String kLeaves[] = {".EnumValue", ".ValidEnumValues", ".ValidEnumEntryNames",
                                ".EnumValueDisplayName"};

juce::var ValueOf(const StudioModel& studio, const juce::String& path)
{
    const auto* leaf = studio.FindLeaf(path);
    return leaf == nullptr ? juce::var() : leaf->value;
}
} // namespace

EnumDisplayNames::EnumDisplayNames(const juce::var& spec)
{
    if (auto* nodes = spec.getProperty("nodes", {}).getArray())
        for (const auto& node : *nodes)
            m_nodes.addIfNotAlreadyThere(node.toString());
}

juce::Result EnumDisplayNames::Initialise(StudioModel& studio)
{
    // Update needs a list to report to; what changes while starting up is not passed on.
    juce::StringArray ignored;
    for (const auto& node : m_nodes)
    {
        for (const auto& leaf : kLeaves)
            if (studio.FindLeaf(node + leaf) == nullptr)
                return juce::Result::fail("enumDisplayNames: no leaf " + node + leaf);
        Update(studio, node, ignored);
    }
    return juce::Result::ok();
}

void EnumDisplayNames::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                       juce::StringArray& furtherChanges)
{
    // The prefix test spares untouched nodes the building of three paths. The display name is not
    // among the leaves tested, so Update's own write does not set it off again.
    for (const auto& node : m_nodes)
        if (std::any_of(changedPaths.begin(), changedPaths.end(),
                        [&node](const juce::String& path) { return path.startsWith(node); }) &&
            (changedPaths.contains(node + ".EnumValue") ||
             changedPaths.contains(node + ".ValidEnumEntryNames") ||
             changedPaths.contains(node + ".ValidEnumValues")))
            Update(studio, node, furtherChanges);
}

void EnumDisplayNames::Update(StudioModel& studio, const juce::String& node, juce::StringArray& changes) const
{
    const auto value = ValueOf(studio, node + ".EnumValue");
    const auto values = ValueOf(studio, node + ".ValidEnumValues");
    const auto names = ValueOf(studio, node + ".ValidEnumEntryNames");

    // Stays empty when no value matches. With values 1, 2, 5 and names A, B, C, a value of 5 gives
    // C; pairs end at the shorter list, and of equal values the last one decides.
    juce::String name;
    if (values.isArray() && names.isArray())
        for (int i = 0; i < values.size() && i < names.size(); ++i)
            if (static_cast<int>(values[i]) == static_cast<int>(value))
                name = names[i].toString();

    studio.UpdateValue(node + ".EnumValueDisplayName", name, changes);
}

} // namespace VantorOrvoCore
