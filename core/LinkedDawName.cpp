/*
 * Keeps a node's display name in step with an enumeration value that can point to another node.
 * Initialise checks the needed leaves and works out the name once; OnLeavesChanged then calls
 * Update again when something below the node or a row changes.
 */
#include "LinkedDawName.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{

namespace
{
juce::var ValueOf(const StudioModel& studio, const juce::String& path)
{
    const auto* leaf = studio.FindLeaf(path);
    return leaf == nullptr ? juce::var() : leaf->value;
}

/** The entry name of the node's present enumeration value; empty when it is not offered. */
juce::String EntryNameOf(const StudioModel& studio, const juce::String& node)
{
    const int value = ValueOf(studio, node + ".EnumValue");
    const auto values = ValueOf(studio, node + ".ValidEnumValues");
    const auto names = ValueOf(studio, node + ".ValidEnumEntryNames");
    // The lists run in parallel, so the loop stops at the shorter one. With values 1, 4, 7 and
    // names A, B, C, the value 4 gives B; a missing list has size 0 and gives an empty name.
    for (int i = 0; i < values.size() && i < names.size(); ++i)
        if (static_cast<int>(values[i]) == value)
            return names[i].toString();
    return {};
}
} // namespace

LinkedDawName::LinkedDawName(const juce::var& spec) : m_node(spec.getProperty("node", "").toString())
{
    if (auto* rows = spec.getProperty("rows", {}).getArray())
        for (const auto& row : *rows)
            m_rows.add(row.toString());
}

juce::Result LinkedDawName::Initialise(StudioModel& studio)
{
    juce::StringArray required{m_node + ".EnumValue", m_node + ".EnumValueDisplayName"};
    for (const auto& row : m_rows)
        required.add(row + ".EnumValue");
    if (m_rows.isEmpty())
        return juce::Result::fail("linkedDawName needs DAW rows");
    for (const auto& path : required)
        if (studio.FindLeaf(path) == nullptr)
            return juce::Result::fail("linkedDawName: the studio has no " + path);
    juce::StringArray ignored;
    Update(studio, ignored);
    return juce::Result::ok();
}

void LinkedDawName::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                    juce::StringArray& furtherChanges)
{
    for (const auto& path : changedPaths)
    {
        bool relevant = IsBelowNode(path, m_node);
        for (const auto& row : m_rows)
            relevant = relevant || IsBelowNode(path, row);
        // The display name is what Update writes, so its change must not ask for another update.
        // One update covers the whole batch, hence the return.
        if (relevant && !path.endsWith(".EnumValueDisplayName"))
        {
            Update(studio, furtherChanges);
            return;
        }
    }
}

void LinkedDawName::Update(StudioModel& studio, juce::StringArray& changes) const
{
    const int linked = ValueOf(studio, m_node + ".EnumValue");
    // With two rows, 1 and 2 pick m_rows[0] and m_rows[1], while 0, 3 or a negative value uses the
    // node's own names. The test for above 0 is needed because isPositiveAndNotGreaterThan lets 0
    // pass.
    const auto name = juce::isPositiveAndNotGreaterThan(linked, m_rows.size()) && linked > 0
                          ? EntryNameOf(studio, m_rows[linked - 1])
                          : EntryNameOf(studio, m_node);
    studio.UpdateValue(m_node + ".EnumValueDisplayName", name, changes);
}

} // namespace VantorOrvoCore
