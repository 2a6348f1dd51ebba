// The limit on log lines that outside input can cause.
#include "LogLineLimiter.h"

#include <gtest/gtest.h>

// Runs one limiter of two lines per 1000 ms through a fixed run of times. Each row builds on the
// interval and held-back count left by the rows before it, so moving or removing a row changes
// what later ones must expect.
TEST(LogLineLimiter, WritesTheFirstLinesOfEachIntervalAndCountsTheRestIntoTheNextLine)
{
    LogLineLimiter limiter(2, 1000);

    struct Step
    {
        juce::int64 nowMs;
        bool allowed;
        const char* written;
    };

    const Step steps[] = {
        {0, true, "line"},
        {10, true, "line"},
        {20, false, ""},
        {999, false, ""},
        {1000, true, "line (2 similar lines not logged before this one)"},
        {1001, true, "line"},
        {1002, false, ""},
        {5000, true, "line (1 similar line not logged before this one)"},
        {4000, true, "line"}, // a clock that goes back starts a new interval
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.nowMs);
        juce::String text("line");
        EXPECT_EQ(limiter.Allow(step.nowMs, text), step.allowed);

        if (step.allowed)
        {
            EXPECT_EQ(text, juce::String(step.written));
        }
    }

    // The line held back at 1002 was reported by the one at 5000, which cleared the count.
    EXPECT_EQ(limiter.GetHeldBack(), 0);
}
