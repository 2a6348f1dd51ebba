/*
 * Provides the process's one real clock, with a cheap coarse reading that falls back to NowMillis.
 */
#include "CommsTimeSource.h"

#include <time.h>

namespace
{
class SystemClock final : public CommsTimeSource
{
public:
    juce::int64 CoarseNowMillis() override
    {
        timespec now{};

        if (clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
            return NowMillis();

        // The division drops the remainder: 2 s and 1,999,999 ns give 2001.
        return (juce::int64)now.tv_sec * 1000 + (juce::int64)(now.tv_nsec / 1'000'000);
    }
};
} // namespace

CommsTimeSource& CommsTimeSource::System()
{
    static SystemClock systemClock;
    return systemClock;
}
