/*
 * Counts standing subscriptions in one map keyed by target id, where Add makes entries, Remove
 * lowers their count and the getters answer unknown ids without adding any.
 */
#include "SubscriptionTable.h"

namespace VantorOrvoCore
{

int SubscriptionTable::Add(juce::int64 targetId, const juce::String& path)
{
    auto& entry = m_entries[targetId];
    entry.path = path;
    return ++entry.count;
}

int SubscriptionTable::Remove(juce::int64 targetId)
{
    const auto it = m_entries.find(targetId);
    if (it == m_entries.end())
        return 0;
    // The entry stays at 0 instead of being erased, so that GetPath can still name it.
    it->second.count = juce::jmax(0, it->second.count - 1);
    return it->second.count;
}

int SubscriptionTable::GetCount(juce::int64 targetId) const
{
    const auto it = m_entries.find(targetId);
    return it == m_entries.end() ? 0 : it->second.count;
}

juce::String SubscriptionTable::GetPath(juce::int64 targetId) const
{
    const auto it = m_entries.find(targetId);
    return it == m_entries.end() ? juce::String() : it->second.path;
}

void SubscriptionTable::Clear()
{
    m_entries.clear();
}

} // namespace VantorOrvoCore
