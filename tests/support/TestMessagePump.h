#pragma once

// The one message pump of the tests: the framework's own modal loop is compiled
// out of this build, so tests that wait for asynchronous updates run the
// message thread's queue themselves through these.

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
// Runs one message of the message thread's queue; the framework's own modal
// loop is compiled out of this build.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace TestMessagePump
{
/** Runs queued messages until `done` is true or `timeoutMs` of real time passed. */
inline bool RunUntil(const std::function<bool()>& done, int timeoutMs = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32)timeoutMs;
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
    }
    return true;
}

/** Runs whatever messages arrive during `ms` of real time. */
inline void RunFor(int ms)
{
    RunUntil([] { return false; }, ms);
}

/** Runs every message that is already queued. */
inline void RunPending()
{
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}
} // namespace TestMessagePump
