#pragma once

#include <juce_core/juce_core.h>

/** Limits the log lines that outside input can cause: the first few lines of
    each interval are written, the rest are only counted, and the count goes
    out with the next line written. A flood of bad packets then grows the log
    by a bounded amount per interval whatever its rate.

    Not thread-safe: each instance belongs to one thread.
*/
class LogLineLimiter
{
public:
    static constexpr int defaultLinesPerInterval = 10;
    static constexpr juce::int64 defaultIntervalMs = 60000;

    explicit LogLineLimiter(int linesPerInterval = defaultLinesPerInterval,
                            juce::int64 intervalMs = defaultIntervalMs);

    /** Whether a line may be written at `nowMs` (any monotonic milliseconds).
        When it may, `text` gets a note of the lines held back before it. */
    bool Allow(juce::int64 nowMs, juce::String& text);

    /** Lines held back and not yet reported. */
    int GetHeldBack() const noexcept { return m_heldBack; }

private:
    const int m_linesPerInterval;
    const juce::int64 m_intervalMs;
    juce::int64 m_intervalStart = 0;
    bool m_started = false;
    int m_linesInInterval = 0;
    int m_heldBack = 0;
};
