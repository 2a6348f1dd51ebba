#pragma once

// Connects a comms manager to a core that announces itself, the way the root component does,
// for page tests against the real stand-in core; and a core launcher that never launches, since
// those tests start the core themselves.

#include "CoreAnnouncement.h"
#include "CoreLauncher.h"
#include "ListensForBroadcasters.h"
#include "TCPClientConnection.h"
#include "VantorOrvoCommsManager.h"

#include <memory>

/** Connects to an announced core on the discovery thread and sends the client capabilities. */
class AnnouncedCoreConnector : public ListensForBroadcasters
{
public:
    explicit AnnouncedCoreConnector(CommsManager& comms) : m_comms(comms) {}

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

/** A core launcher for tests that start the core themselves. */
class NoCoreLaunch : public CoreLauncher
{
public:
    bool Start(const juce::File&, const juce::StringArray&) override { return false; }
};
