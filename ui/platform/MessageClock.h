#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace Vantor
{
/** Wall-clock time and delayed calls on the message thread, for flows that wait
    for the core with a time-out. Tests substitute a clock they advance. */
class MessageClock
{
public:
    virtual ~MessageClock() = default;

    /** Milliseconds since 1970. */
    virtual juce::int64 NowMillis() const;

    /** Runs `call` once on the message thread after `milliseconds`. The call is
        not cancelled: callers guard what it may outlive. */
    virtual void CallAfter(int milliseconds, std::function<void()> call);

    /** The system clock and the framework's timers. */
    static MessageClock& System();
};
} // namespace Vantor
