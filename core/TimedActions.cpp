/*
 * Keeps pending actions in an unsorted list and runs the due ones as studio time moves on. After
 * and Every time their entries from the current studio time; Run takes the earliest entry again
 * and again until none is due.
 */
#include "TimedActions.h"

#include <algorithm>

namespace VantorOrvoCore
{

void TimedActions::After(juce::int64 delayMs, Action action)
{
    m_entries.push_back({m_nowMs + juce::jmax<juce::int64>(0, delayMs), 0, m_nextSequence++,
                         [action = std::move(action)](juce::StringArray& changes)
                         {
                             action(changes);
                             return false;
                         }});
}

void TimedActions::Every(juce::int64 periodMs, RepeatedAction action)
{
    // A period of 0 would mark a single action, so it is raised to 1.
    const auto period = juce::jmax<juce::int64>(1, periodMs);
    m_entries.push_back({m_nowMs + period, period, m_nextSequence++, std::move(action)});
}

void TimedActions::Run(juce::int64 nowMs, juce::StringArray& changes)
{
    for (;;)
    {
        const auto next =
            std::min_element(m_entries.begin(), m_entries.end(),
                             [](const Entry& a, const Entry& b)
                             { return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.sequence < b.sequence; });
        if (next == m_entries.end() || next->dueMs > nowMs)
            break;

        // Taken out while it runs: the action may add others.
        auto entry = std::move(*next);
        m_entries.erase(next);
        // Stepping to the entry's own time first lets follow-ups count from it: in Run(100), an
        // action due at 40 that calls After(30) gets 70 and still runs in this call.
        m_nowMs = juce::jmax(m_nowMs, entry.dueMs);
        if (entry.action(changes) && entry.periodMs > 0)
        {
            // Counts from the due time, not from nowMs, so late runs cause no drift: with period
            // 10 from 0, Run(35) runs it at 10, 20 and 30 and leaves 40.
            entry.dueMs += entry.periodMs;
            m_entries.push_back(std::move(entry));
        }
    }
    m_nowMs = juce::jmax(m_nowMs, nowMs);
}

} // namespace VantorOrvoCore
