/*
 * Keeps one client's tally of subscribes minus unsubscribes and turns it into an object for the
 * report. AddSubscribe and AddUnsubscribe change the count through the reference BalanceOf gives;
 * the readers search the same two maps without adding entries. ToVar joins the balances with the
 * two path lists.
 */
#include "SubscriptionLedger.h"

#include "VantorTargetHash.h"

namespace VantorOrvoCore
{

int& SubscriptionLedger::BalanceOf(const juce::String& path)
{
    auto& entry = m_balance[VantorTargetHash(path)];
    // The first path to reach an id owns its entry from then on; a different path with the same
    // hash is counted in the text-keyed map.
    if (entry.path.isEmpty())
        entry.path = path;
    return entry.path == path ? entry.balance : m_balanceOfSharedIds[path];
}

bool SubscriptionLedger::AddSubscribe(const juce::String& path, bool knownToTheStudio)
{
    // A balance of -1 rises to 0 here and is not a double subscribe. The set's insert succeeds
    // once, so a third subscribe does not list the path again.
    if (++BalanceOf(path) > 1 && m_subscribedTwiceSet.insert(path).second)
        m_subscribedTwice.add(path);
    if (knownToTheStudio || !m_unknownPathSet.insert(path).second)
        return false;
    m_unknownPaths.add(path);
    return true;
}

void SubscriptionLedger::AddUnsubscribe(const juce::String& path)
{
    // Not clamped at 0: an unsubscribe without its subscribe is what the ledger is there to show.
    --BalanceOf(path);
}

int SubscriptionLedger::GetBalance(const juce::String& path) const
{
    // The stored path is compared too, since the id's entry may belong to another path.
    if (const auto it = m_balance.find(VantorTargetHash(path));
        it != m_balance.end() && it->second.path == path)
        return it->second.balance;
    const auto it = m_balanceOfSharedIds.find(path);
    return it == m_balanceOfSharedIds.end() ? 0 : it->second;
}

std::map<juce::String, int> SubscriptionLedger::GetUnbalanced() const
{
    std::map<juce::String, int> unbalanced;
    for (const auto& [id, entry] : m_balance)
        if (entry.balance != 0)
            unbalanced.emplace(entry.path, entry.balance);
    for (const auto& [path, balance] : m_balanceOfSharedIds)
        if (balance != 0)
            unbalanced.emplace(path, balance);
    return unbalanced;
}

juce::var SubscriptionLedger::ToVar() const
{
    juce::Array<juce::var> unknown;
    for (const auto& path : m_unknownPaths)
        unknown.add(path);

    juce::Array<juce::var> twice;
    for (const auto& path : m_subscribedTwice)
        twice.add(path);

    auto* balance = new juce::DynamicObject();
    for (const auto& [path, count] : GetUnbalanced())
        balance->setProperty(path, count);

    auto* object = new juce::DynamicObject();
    object->setProperty("unknownPaths", unknown);
    object->setProperty("subscribedTwice", twice);
    object->setProperty("balance", juce::var(balance));
    return juce::var(object);
}

} // namespace VantorOrvoCore
