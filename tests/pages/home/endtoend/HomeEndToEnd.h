#pragma once

// What the home page's end-to-end tests share: the client's own connection code driven the way
// the root component drives it, against a stand-in core on free ports.

#include "CoreAnnouncement.h"
#include "CoreLauncher.h"
#include "ListensForBroadcasters.h"
#include "PageContext.h"
#include "TCPClientConnection.h"
#include "VantorOrvoCommsManager.h"

namespace HomeEndToEnd
{
inline int FreeUdpPort()
{
    juce::DatagramSocket probe(false);
    probe.bindToPort(0, "127.0.0.1");
    return probe.getBoundPort();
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

/** The root component's connection status as the home page follows it: 1 on each
    authorisation, 2 on each loss. */
class ConnectionStatus : public ConnectionEventListener
{
public:
    explicit ConnectionStatus(CommsManager& comms) : ConnectionEventListener(comms) {}
    void OnConnectionAuthorised() override { m_value = VantorOrvo::Authorised; }
    void OnConnectionLost() override { m_value = VantorOrvo::ConnectionLost; }
    juce::Value m_value{juce::var(VantorOrvo::NotYetConnected)};
};

class NoLaunch : public CoreLauncher
{
public:
    bool Start(const juce::File&, const juce::StringArray&) override { return false; }
};

inline CommsManager::Settings TestSettings(int meterPort)
{
    CommsManager::Settings settings;
    settings.meterPort = meterPort;
    settings.shutDownProtobufLibrary = false;
    return settings;
}
} // namespace HomeEndToEnd
