#pragma once

// A stand-in for the message clock: time stands still until the test advances
// it, and delayed calls run only then, in the order they fall due.
// Header-only: only tests that link the interface library include it.

#include "MessageClock.h"

#include <algorithm>
#include <vector>

class ManualMessageClock : public Vantor::MessageClock
{
public:
    explicit ManualMessageClock(juce::int64 nowMs = 1'700'000'000'000) : m_nowMs(nowMs) {}

    juce::int64 NowMillis() const override { return m_nowMs; }

    void CallAfter(int milliseconds, std::function<void()> call) override
    {
        m_pending.push_back({m_nowMs + milliseconds, m_nextOrder++, std::move(call)});
    }

    /** Moves time on by `milliseconds`, running every call that falls due meanwhile. */
    void Advance(juce::int64 milliseconds)
    {
        const auto end = m_nowMs + milliseconds;
        for (;;)
        {
            auto due = std::min_element(m_pending.begin(), m_pending.end(),
                                        [](const Pending& a, const Pending& b) {
                                            return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
                                        });
            if (due == m_pending.end() || due->dueMs > end)
                break;
            m_nowMs = std::max(m_nowMs, due->dueMs);
            auto call = std::move(due->call);
            m_pending.erase(due);
            call();
        }
        m_nowMs = end;
    }

    void Set(juce::int64 nowMs) { m_nowMs = nowMs; }
    int CountPending() const { return (int)m_pending.size(); }

private:
    struct Pending
    {
        juce::int64 dueMs;
        int order;
        std::function<void()> call;
    };

    juce::int64 m_nowMs;
    int m_nextOrder = 0;
    std::vector<Pending> m_pending;
};
