/*
 * Counts lines in an interval that starts with the first call after the last one ran out, not at
 * fixed times.
 */
#include "LogLineLimiter.h"

LogLineLimiter::LogLineLimiter(int linesPerInterval, juce::int64 intervalMs)
    : m_linesPerInterval(linesPerInterval), m_intervalMs(intervalMs)
{
}

bool LogLineLimiter::Allow(juce::int64 nowMs, juce::String& text)
{
    // A clock that steps back also opens a new interval; otherwise a full one could last far
    // beyond its length.
    if (!m_started || nowMs - m_intervalStart >= m_intervalMs || nowMs < m_intervalStart)
    {
        m_started = true;
        m_intervalStart = nowMs;
        m_linesInInterval = 0;
    }

    if (m_linesInInterval >= m_linesPerInterval)
    {
        ++m_heldBack;
        return false;
    }

    ++m_linesInInterval;

    if (m_heldBack > 0)
    {
        text << " (" << m_heldBack << " similar line" << (m_heldBack == 1 ? "" : "s")
             << " not logged before this one)";
        m_heldBack = 0;
    }

    return true;
}
