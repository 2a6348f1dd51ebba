#pragma once

// What the home family's end-to-end tests need to reach the real stand-in core from the test
// process with the client's own connection code: free loopback ports, a connector that does what
// the root component does with an announcement, and a launcher that never starts a core.

#include "CommsManager.h"
#include "CoreAnnouncement.h"
#include "CoreLauncher.h"
#include "ListensForBroadcasters.h"
#include "TCPClientConnection.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace LoopbackConnection
{
inline int FreeUdpPort()
{
    juce::DatagramSocket probe(false);
    probe.bindToPort(0, "127.0.0.1");
    return probe.getBoundPort();
}

/** A comms manager's settings for a test: meter data on `meterPort`, and the protocol-buffer
    library left alive for the next test. */
inline CommsManager::Settings TestSettings(int meterPort)
{
    CommsManager::Settings settings;
    settings.meterPort = meterPort;
    settings.shutDownProtobufLibrary = false;
    return settings;
}

/** Connects to an announced core the way the root component does, on the discovery thread. */
class Connector : public ListensForBroadcasters
{
public:
    explicit Connector(CommsManager& comms) : m_comms(comms) {}

    void OnNewBroadcaster(const TargetedPayload& announcement) override
    {
        if (m_comms.HasActiveConnection())
            return;
        const auto core = CoreAnnouncement::FromPayload(announcement);
        if (!core.has_value())
            return;
        m_comms.BeginConnectAttempt();
        auto connection = std::make_unique<TCPClientConnection>(m_comms);
        if (connection->connectToSocket(core->m_host, core->m_port, 200))
            m_comms.AdoptConnection(std::move(connection));
        else
            m_comms.ConnectAttemptFailed();
        if (m_comms.HasActiveConnection())
            m_comms.SendClientCapabilities(1);
    }

private:
    CommsManager& m_comms;
};

/** The test starts the core itself: the discovery listener never launches one. */
class NoLaunch : public CoreLauncher
{
public:
    bool Start(const juce::File&, const juce::StringArray&) override { return false; }
};
} // namespace LoopbackConnection
