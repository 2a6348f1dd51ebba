#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

namespace VantorOrvoCore
{

/** The paths one client has subscribed, by target id, each with the number of subscriptions
    still standing: a client may subscribe a path several times, and one unsubscribe takes back
    one of them. */
class SubscriptionTable
{
public:
    /** Counts one more subscription; gives the new count. */
    int Add(juce::int64 targetId, const juce::String& path);

    /** Takes one subscription back; gives the remaining count (never below 0). */
    int Remove(juce::int64 targetId);

    int GetCount(juce::int64 targetId) const;
    /** The path last subscribed under the id, also after its count fell to 0; empty if never. */
    juce::String GetPath(juce::int64 targetId) const;
    void Clear();

private:
    struct Entry
    {
        juce::String path;
        int count = 0;
    };
    std::unordered_map<juce::int64, Entry> m_entries;
};

} // namespace VantorOrvoCore
