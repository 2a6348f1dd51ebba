#pragma once

#include "CoreLog.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

namespace VantorOrvoCore
{

/** Tells clients on this machine where the core listens: about once a second, a datagram to
    127.0.0.1 on the discovery port holding the core's address and TCP port. Paused while a
    client is connected. */
class Announcer : private juce::Timer
{
public:
    static constexpr int kPeriodMs = 1000;

    Announcer(CoreLog& log, int targetPort, int tcpPort, int versionMajor, int versionMinor);
    ~Announcer() override;

    /** Starts announcing (the first one at once) or stops. */
    void SetActive(bool shouldAnnounce);
    bool IsActive() const { return isTimerRunning(); }

    /** The datagram as it is sent. */
    juce::MemoryBlock MakeAnnouncement();

private:
    void timerCallback() override;

    CoreLog& m_log;
    const int m_targetPort;
    const int m_tcpPort;
    const int m_versionMajor;
    const int m_versionMinor;
    juce::DatagramSocket m_socket;
    juce::uint32 m_sequence = 0;
    bool m_sendFailureLogged = false;
};

} // namespace VantorOrvoCore
