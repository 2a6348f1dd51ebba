#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace VantorOrvoCore
{

/** What the studio does later: an action once after a delay, or an action every period until it
    says it is done. The core's housekeeping timer runs them in studio time (real time times the
    command line's time scale), so tests can let an update take a fraction of its real time. */
class TimedActions
{
public:
    /** Adds to `changes` the paths it changed. */
    using Action = std::function<void(juce::StringArray& changes)>;
    /** As an Action; returns false once it is done. */
    using RepeatedAction = std::function<bool(juce::StringArray& changes)>;

    /** Runs `action` once, `delayMs` after the current studio time. */
    void After(juce::int64 delayMs, Action action);

    /** Runs `action` every `periodMs` from the current studio time on, until it returns false. */
    void Every(juce::int64 periodMs, RepeatedAction action);

    /** Advances the studio time to `nowMs` and runs every action due by then, in order of their
        times (a repeated action as often as its period fits). Actions added meanwhile count from
        the time of the action that added them. */
    void Run(juce::int64 nowMs, juce::StringArray& changes);

    juce::int64 GetNow() const noexcept { return m_nowMs; }
    bool IsEmpty() const noexcept { return m_entries.empty(); }
    void Clear() { m_entries.clear(); }

private:
    struct Entry
    {
        juce::int64 dueMs = 0;
        juce::int64 periodMs = 0; // 0 for a single action
        juce::int64 sequence = 0; // keeps actions due at one time in order of addition
        RepeatedAction action;
    };

    juce::int64 m_nowMs = 0;
    juce::int64 m_nextSequence = 0;
    std::vector<Entry> m_entries;
};

} // namespace VantorOrvoCore
