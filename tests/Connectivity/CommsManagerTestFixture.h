#pragma once

#include "ConnectionEventListener.h"
#include "ConnectivityTestHelpers.h"

#include <gtest/gtest.h>

namespace ConnectivityTest
{
/** The application's manager with its protected state in view. */
class TestManager : public VantorOrvoCommsManager
{
public:
    using VantorOrvoCommsManager::maxQueuedDatagramBytes;
    using VantorOrvoCommsManager::maxQueuedDatagrams;
    using VantorOrvoCommsManager::QueueDatagram;
    using VantorOrvoCommsManager::VantorOrvoCommsManager;

    juce::int64 LastPacketReceived() const { return m_lastPacketReceived.load(); }
    juce::int64 LastHeartbeatReceived() const { return m_lastHeartbeatReceived.load(); }

    int CountInList(const juce::String& text, const PacketListener* listener) const
    {
        const juce::SpinLock::ScopedLockType sl(m_listenersLock);
        const auto found = m_listeners.find(VantorTargetHash(text));

        return found != m_listeners.end() && found->second.listeners.Contains(listener) ? 1 : 0;
    }

    bool ReceiverIgnoresSocket() const { return m_receiverIgnoresSocket.load(); }

    size_t QueuedDatagrams()
    {
        const juce::SpinLock::ScopedLockType sl(m_queueLock);
        return m_datagramQueue.size();
    }

    void AdoptUnconnectedLink() { AdoptConnection(std::make_unique<TCPClientConnection>(*this)); }
};

/** Records the payloads it receives, in order. */
class RecordingListener : public CommandListener
{
public:
    void ProcessPayload(const TargetedPayload& payload) override
    {
        m_payloads.push_back({payload.m_type, payload.m_targetId});
        if (m_onPayload)
            m_onPayload();
    }

    void ProcessDatagramPayload(const TargetedPayload& payload) override
    {
        m_datagrams.emplace_back(static_cast<const char*>(payload.GetBodyData()),
                                 (size_t)payload.GetBodySize());
    }

    std::vector<std::pair<int, juce::int64>> m_payloads;
    std::vector<std::string> m_datagrams;
    std::function<void()> m_onPayload;
};

/** Writes "<name>:<event>" into a shared journal for every connection event. */
class EventRecorder : public ConnectionEventListener
{
public:
    EventRecorder(CommsManager& manager, juce::StringArray& journal, const juce::String& name)
        : ConnectionEventListener(manager), m_journal(journal), m_name(name)
    {
    }

    void OnConnectionMade() override { Note("made"); }
    void OnConnectionLost() override
    {
        Note("lost");
        if (m_onLost)
            m_onLost();
    }
    void OnLoginSuccess() override { Note("login"); }
    void OnLoginFailed() override { Note("loginFailed"); }
    void OnConnectionAuthorised() override
    {
        Note("authorised");
        if (m_onAuthorised)
            m_onAuthorised();
    }
    void OnServerConfigUpdated() override { Note("config"); }

    std::function<void()> m_onLost, m_onAuthorised;

private:
    void Note(const char* event) { m_journal.add(m_name + ":" + event); }

    juce::StringArray& m_journal;
    juce::String m_name;
};

/** A manager linked to a scripted core over loopback TCP, its timer
    stopped so that each test drives the ticks and the clock itself. */
class LinkedManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_meterPort = FreeUdpPort();
        m_manager = std::make_unique<TestManager>(TestSettings(m_clock, m_alerts, m_meterPort));
        m_manager->stopTimer();
        m_manager->SetExpectedVersion(1, 0);
    }

    void TearDown() override { m_manager.reset(); }

    void LinkToCore()
    {
        ASSERT_TRUE(Link(*m_manager, m_core));
        // connectionMade arrives on the message thread.
        ASSERT_TRUE(PumpUntil([this] { return m_manager->LastPacketReceived() != 0; }));
    }

    /** The core sends a packet; waits until the client has handled it. */
    void CoreSends(int type, const std::string& body = {},
                   juce::int64 target = VantorTargetHash(systemTarget))
    {
        const auto before = m_manager->LastPacketReceived();
        m_clock.Advance(1);
        ASSERT_TRUE(m_core.Send(type, body, target));
        ASSERT_TRUE(PumpUntil([&] { return m_manager->LastPacketReceived() != before; }));
    }

    void Authorise(int clientId = 7) { CoreSends(PayloadAuthorised, Int32Body(clientId)); }

    /** Waits until the core has everything the client sent so far (a
        value for the path "Fence" goes last), and gives it without the fences. */
    std::vector<ReceivedPacket> SentSoFar()
    {
        const auto fence = VantorTargetHash("Fence");
        const auto fences = [&]
        {
            size_t count = 0;
            for (const auto& p : m_core.Packets())
                count += p.target == fence ? 1 : 0;
            return count;
        };
        // A fence of an earlier call is already there: wait for this one.
        const auto earlier = fences();
        m_manager->SendValueChangedMsg("Fence", juce::String("f"));

        EXPECT_TRUE(PumpUntil([&] { return fences() > earlier; }));

        std::vector<ReceivedPacket> packets;

        for (const auto& p : m_core.Packets())
            if (p.target != fence)
                packets.push_back(p);

        return packets;
    }

    static std::vector<int> TypesOf(const std::vector<ReceivedPacket>& packets)
    {
        std::vector<int> types;

        for (const auto& p : packets)
            types.push_back(p.type);

        return types;
    }

    /** Bodies of the packets of `type` that the core has received. */
    std::vector<std::string> BodiesOfType(int type) const
    {
        std::vector<std::string> bodies;

        for (const auto& packet : m_core.PacketsOfType(type))
            bodies.push_back(packet.body);

        return bodies;
    }

    FakeClock m_clock;
    RecordingAlerts m_alerts;
    CapturingLogger m_log;
    ScriptedCore m_core;
    int m_meterPort = 0;
    std::unique_ptr<TestManager> m_manager;
};
} // namespace ConnectivityTest
