#pragma once

#include "CommsTimeSource.h"

/** The system clock, except that a pause returns at once. A comms manager
    pauses when it closes, so that a core sees the link go before the next one
    comes; a test program's managers mostly never link to a core, and each
    would otherwise spend that pause doing nothing when it is destroyed. The
    common test main makes the process-wide manager with it. */
class PauseFreeClock final : public CommsTimeSource
{
public:
    juce::int64 CoarseNowMillis() override { return CommsTimeSource::System().CoarseNowMillis(); }
    void Sleep(int) override {}

    /** The one of the test program. */
    static PauseFreeClock& Shared()
    {
        static PauseFreeClock clock;
        return clock;
    }
};
