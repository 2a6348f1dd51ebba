#include "MessageClock.h"

#include <juce_events/juce_events.h>

namespace Vantor
{
namespace
{
/** A one-shot timer that deletes itself when it fires. Pending ones are deleted
    when the framework shuts down, so a call that never came due is not left
    behind at exit (the framework's own delayed call would be). */
class DelayedCall final : private juce::Timer, private juce::DeletedAtShutdown
{
public:
    static void Start(int milliseconds, std::function<void()> call)
    {
        (new DelayedCall(std::move(call)))->startTimer(juce::jmax(1, milliseconds));
    }

private:
    explicit DelayedCall(std::function<void()> call) : m_call(std::move(call)) {}

    void timerCallback() override
    {
        stopTimer();
        // Deleted before the call runs, as the call may start the shutdown itself.
        const auto call = std::move(m_call);
        delete this;
        if (call)
            call();
    }

    std::function<void()> m_call;
};
} // namespace

juce::int64 MessageClock::NowMillis() const
{
    return juce::Time::currentTimeMillis();
}

void MessageClock::CallAfter(int milliseconds, std::function<void()> call)
{
    DelayedCall::Start(milliseconds, std::move(call));
}

MessageClock& MessageClock::System()
{
    static MessageClock clock;
    return clock;
}
} // namespace Vantor
