#pragma once

#include <juce_core/juce_core.h>

namespace Vantor
{
/** The time that animations following the display's refreshes are drawn at.
    The framework's refresh callback gives no time of its own, so animations
    read it here on each refresh; tests substitute a clock they set. */
class HighResolutionClock
{
public:
    virtual ~HighResolutionClock() = default;

    /** Seconds since an arbitrary start, with sub-millisecond resolution. */
    virtual double GetSeconds() const;

    /** The system's high-resolution counter. */
    static HighResolutionClock& System();
};
} // namespace Vantor
