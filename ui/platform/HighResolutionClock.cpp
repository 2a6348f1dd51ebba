/*
 * Reads the framework's high-resolution millisecond counter and hands it out in seconds: 1500
 * becomes 1.5.
 */
#include "HighResolutionClock.h"

namespace Vantor
{
double HighResolutionClock::GetSeconds() const
{
    return juce::Time::getMillisecondCounterHiRes() / 1000.0;
}

HighResolutionClock& HighResolutionClock::System()
{
    static HighResolutionClock clock;
    return clock;
}
} // namespace Vantor
