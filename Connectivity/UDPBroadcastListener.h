#pragma once

#include "CommsTimeSource.h"
#include "ListensForBroadcasters.h"
#include "LogLineLimiter.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

class CommsManager;
class VantorPacket;

/** The discovery thread ("BroadcastListener"): listens for core announcements
    on a loopback UDP port while no connection exists and hands every
    compatible one to its `ListensForBroadcasters`, which connects. */
class UDPBroadcastListener : public juce::Thread
{
public:
    static constexpr int defaultPort = 16008;
    static constexpr int maxDatagramSize = 1024;

    /** Stores its collaborators; the derived class starts the thread once it
        is fully constructed (`StartListening`). */
    UDPBroadcastListener(CommsManager* commsManager, ListensForBroadcasters* broadcasterListener, int port,
                         CommsTimeSource* timeSource = nullptr);
    ~UDPBroadcastListener() override;

    void run() override;

    virtual void OnNoBytesRead();
    virtual void LogInfo(const juce::String& text);
    virtual void LogWarning(const juce::String& text);
    virtual void DoConnectionCheck();

    /** Handles one received datagram as an announcement. */
    void HandleDatagram(const void* data, int size);

    bool IsBound() const noexcept { return m_isBound.load(); }

    /** Makes the loop bind its socket anew on its next pass, releasing the one it
        has first: after the system wakes, a socket bound before may no longer
        receive. Safe from any thread; while connected the loop binds nothing. */
    void RebindOnNextPass() noexcept { m_isBound = false; }

    /** How many times the loop has bound its socket. */
    int GetBindCount() const noexcept { return m_bindCount.load(); }

protected:
    void StartListening();

    /** Stops the loop and waits for it; derived destructors call it first so
        that the thread never runs into a half-destroyed object. */
    void StopListening();

    std::unique_ptr<juce::DatagramSocket> m_socket;
    std::atomic<ListensForBroadcasters*> m_broadcasterListener;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_runFinished{false};
    std::atomic<bool> m_isBound{false};
    std::atomic<int> m_bindCount{0};
    CommsManager* m_commsManager;
    CommsTimeSource& m_timeSource;
    juce::int64 m_creationTime;
    int m_port;
    bool m_versionWarningLogged = false;

    /** Writes a line caused by a datagram, within the limit of lines that
        datagrams may cause (anyone on the machine can send them). */
    void LogDatagramLine(bool warning, juce::String text);

    // Used on the discovery thread only.
    LogLineLimiter m_datagramLines;

private:
    bool BindSocket();
    void ReleaseSocket();
};
