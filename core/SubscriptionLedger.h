#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <set>
#include <unordered_map>

namespace VantorOrvoCore
{

/** What one client did with its subscriptions, kept for tests: per path, the subscribes minus the
    unsubscribes (a client that pairs them comes back to where it started), the subscribed paths
    the studio does not declare, and the paths subscribed again while still subscribed (a client
    keeps one subscription per path however many of its widgets show it), each list in the order
    the paths first came. */
class SubscriptionLedger
{
public:
    /** Counts a subscribe of the path. Gives true when the path is one the studio does not know and
        this client has not subscribed before, so that the caller warns once per path. */
    bool AddSubscribe(const juce::String& path, bool knownToTheStudio);
    void AddUnsubscribe(const juce::String& path);

    int GetBalance(const juce::String& path) const;
    /** The paths whose balance is not 0, with their balance. */
    std::map<juce::String, int> GetUnbalanced() const;
    const juce::StringArray& GetUnknownPaths() const { return m_unknownPaths; }
    const juce::StringArray& GetPathsSubscribedTwice() const { return m_subscribedTwice; }

    /** {"unknownPaths": [...], "subscribedTwice": [...], "balance": {path: n, ...}} with the
        unbalanced paths only. */
    juce::var ToVar() const;

private:
    /** The balance of a path, made 0 when new. */
    int& BalanceOf(const juce::String& path);

    struct Balance
    {
        juce::String path;
        int balance = 0;
    };
    // By the path's id: a page's thousands of paths share their first tens of characters, which
    // an ordered map compares again at every step down. A path whose id another path took first
    // is kept by its text.
    std::unordered_map<juce::int64, Balance> m_balance;
    std::map<juce::String, int> m_balanceOfSharedIds;
    juce::StringArray m_unknownPaths;
    // The same paths for lookup: a client that subscribes many undeclared paths must not make each
    // new one cost a search through all the others.
    std::set<juce::String> m_unknownPathSet;
    juce::StringArray m_subscribedTwice;
    std::set<juce::String> m_subscribedTwiceSet;
};

} // namespace VantorOrvoCore
