#pragma once

// A barrier for end-to-end tests that check that something did NOT change: instead of waiting a
// while, the test waits until the core has dealt with everything sent before. The core answers
// its link in order, so its answer to a subscription made now comes after whatever the earlier
// packets made it send.

#include "CommsManager.h"
#include "PacketListener.h"
#include "TestMessagePump.h"

namespace CoreRoundTrip
{
/** Subscribes `path` (a path of the studio that nothing else in the test follows) and waits for
    the core's answer; false after the time-out. */
inline bool Wait(CommsManager& comms, const juce::String& path, int timeoutMs)
{
    struct Answer : public PacketListener
    {
        void ProcessPayload(const TargetedPayload& payload) override
        {
            if (payload.m_targetId == m_id)
                m_arrived = true;
        }
        juce::int64 m_id = 0;
        bool m_arrived = false;
    } answer;

    answer.m_id = comms.RegisterForNotifications(&answer, path);
    const auto arrived = TestMessagePump::RunUntil([&] { return answer.m_arrived; }, timeoutMs);
    comms.UnregisterForNotifications(&answer);
    return arrived;
}
} // namespace CoreRoundTrip
