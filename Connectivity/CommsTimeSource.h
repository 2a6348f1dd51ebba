#pragma once

#include <juce_core/juce_core.h>

/** Wall-clock milliseconds and pauses for the connection code.

    The default reads the system clock and sleeps the calling thread; tests
    substitute a clock they drive.
*/
class CommsTimeSource
{
public:
    virtual ~CommsTimeSource() = default;

    /** Milliseconds since 1970. */
    virtual juce::int64 NowMillis() { return juce::Time::currentTimeMillis(); }

    /** Milliseconds since 1970 to within a few milliseconds, cheap enough to
        read around every listener call. By default the same as `NowMillis`. */
    virtual juce::int64 CoarseNowMillis() { return NowMillis(); }

    /** Pauses the calling thread. */
    virtual void Sleep(int milliseconds) { juce::Thread::sleep(milliseconds); }

    /** The shared system clock; its coarse reading is the kernel's coarse
        real-time clock. */
    static CommsTimeSource& System();
};
