#include "MessageClock.h"

#include <juce_events/juce_events.h>

namespace Vantor
{
juce::int64 MessageClock::NowMillis() const
{
    return juce::Time::currentTimeMillis();
}

void MessageClock::CallAfter(int milliseconds, std::function<void()> call)
{
    juce::Timer::callAfterDelay(milliseconds, std::move(call));
}

MessageClock& MessageClock::System()
{
    static MessageClock clock;
    return clock;
}
} // namespace Vantor
