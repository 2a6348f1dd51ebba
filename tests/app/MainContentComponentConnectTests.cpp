// The root component's part in bringing the link up: connecting to an
// announced core, and one real-time run from announcement to authorisation.
#include "ConnectivityTestHelpers.h"
#include "CoreLauncher.h"
#include "MainContentComponent.h"
#include "MeterDataDistributor.h"
#include "VarnixGUICommon.h"

#include <gtest/gtest.h>

using namespace ConnectivityTest;

namespace
{
std::string AnnouncementBody(const std::string& host, juce::uint32 port)
{
    Vantor::ZelProperties::ZelPropertyConnectionAnnouncementData data;
    data.set_ipaddress(host);
    data.set_port(port);
    return data.SerializeAsString();
}

// The body is passed by pointer and size because serialised message bytes may contain zeros, which
// a C string would cut short. Type 3 is also what the end-to-end test puts in its datagram, so
// both routes deliver the same kind of payload.
std::unique_ptr<TargetedPayload> AnnouncementPayload(const std::string& body)
{
    auto payload = std::make_unique<TargetedPayload>(VantorTargetHash(systemTarget));
    payload->m_type = 3;
    payload->m_body.replaceAll(body.data(), body.size());
    return payload;
}

/** Never starts anything: these tests bring their own core. */
class NoLauncher : public CoreLauncher
{
public:
    // Returning false reports that nothing was launched, so a core is present only where a test
    // creates a ScriptedCore.
    bool Start(const juce::File&, const juce::StringArray&) override { return false; }
};

// Calls OnNewBroadcaster directly, so announcements here skip the discovery socket and thread. The
// comms manager comes from a static accessor and outlives each root, which is why the link has to
// be taken down between tests.
class MainContentComponentConnect : public ::testing::Test
{
protected:
    void SetUp() override { m_root = std::make_unique<MainContentComponent>(FreeUdpPort(), &m_launcher); }

    void TearDown() override
    {
        // A link left open would still be active in the shared manager when the next test starts,
        // and its announcement would then be ignored as a second one. Tests that never connected
        // skip the close.
        if (Comms().HasActiveConnection())
            Comms().Close(CommsManager::ReasonShuttingDown);

        m_root.reset();
    }

    static VantorOrvoCommsManager& Comms() { return VantorOrvoCommsManagerInstance::Get(); }

    // Declared first and so destroyed last: the log covers the root's construction and
    // destruction, and the launcher outlives the root that holds a pointer to it.
    CapturingLogger m_log;
    NoLauncher m_launcher;
    std::unique_ptr<MainContentComponent> m_root;
};
} // namespace

TEST_F(MainContentComponentConnect, ConstructionPreparesTheLink)
{
    EXPECT_EQ(Comms().GetExpectedVersionMajor(), 1);
    EXPECT_EQ(Comms().GetExpectedVersionMinor(), 0);
    // getInstance would create the distributor itself and the check could never fail; this
    // accessor returns null unless something has already made one.
    EXPECT_NE(MeterDataDistributor::getInstanceWithoutCreating(), nullptr);

    auto* capabilities = VantorOrvoClientCapabilities::getInstance();
    EXPECT_EQ(capabilities->m_capability1, 1);
    EXPECT_EQ(capabilities->m_capability2, 0);
    EXPECT_EQ(capabilities->m_capability3, 1);
    EXPECT_EQ(capabilities->m_capability4, 0);
    EXPECT_EQ(capabilities->m_targetBridgeName, "VantorCore");
}

TEST_F(MainContentComponentConnect, ConnectsToAnAnnouncedLoopbackCoreAndLogsIn)
{
    ScriptedCore core;
    m_root->OnNewBroadcaster(
        *AnnouncementPayload(AnnouncementBody("127.0.0.1", (juce::uint32)core.GetPort())));

    EXPECT_TRUE(Comms().HasActiveConnection());
    EXPECT_EQ(Comms().GetConnectionState(), StateConnecting);
    // Fatal on failure, because the two packets are indexed below. The script sends no reply, so
    // the link stays in the connecting state.
    ASSERT_TRUE(core.WaitForPackets(2));

    const auto packets = core.Packets();
    EXPECT_EQ(packets[0].type, PayloadClientCapabilities);
    EXPECT_EQ(packets[1].type, PayloadLoginRequest);

    // A second announcement while linked changes nothing.
    m_root->OnNewBroadcaster(*AnnouncementPayload(AnnouncementBody("127.0.0.1", 1)));
    EXPECT_TRUE(Comms().HasActiveConnection());
    // The second announcement names port 1, where the scripted core does not listen. A fresh
    // attempt to connect there would be expected to fail and log an error, so a count of zero
    // supports that none was made.
    EXPECT_EQ(m_log.Count("| Error |"), 0);
}

TEST_F(MainContentComponentConnect, RefusesCoresAnnouncedElsewhere)
{
    // The name "localhost" is refused as well: the announced text has to be a loopback address,
    // and a name that would resolve to one is not enough.
    for (const char* host : {"192.168.1.20", "", "localhost"})
    {
        // Cleared for each host, so that the counts of exactly one below belong to this
        // announcement alone.
        m_log.Clear();
        m_root->OnNewBroadcaster(*AnnouncementPayload(AnnouncementBody(host, 16009)));

        EXPECT_FALSE(Comms().HasActiveConnection()) << host;
        EXPECT_EQ(m_log.Count("| Warning | Comms Manager "), 1) << host;
        EXPECT_EQ(m_log.Count("Ignoring Core announced at non-loopback address " + juce::String(host)), 1)
            << host;
    }
}

TEST_F(MainContentComponentConnect, FailedConnectIsLoggedAndResetsTheState)
{
    const auto closedPort = []
    {
        // Binding to port 0 lets the system pick a free port. The probe closes when the lambda
        // returns, leaving a port number with no listener behind it, so the connection attempt is
        // refused.
        juce::StreamingSocket probe;
        probe.createListener(0, "127.0.0.1");
        return probe.getBoundPort();
    }();

    m_root->OnNewBroadcaster(*AnnouncementPayload(AnnouncementBody("127.0.0.1", (juce::uint32)closedPort)));

    EXPECT_FALSE(Comms().HasActiveConnection());
    EXPECT_EQ(Comms().GetConnectionState(), StateNotConnected);
    EXPECT_EQ(m_log.Count("| Error | Comms Manager "), 1);
    EXPECT_EQ(
        m_log.Count("| Attempt to connect to Core at 127.0.0.1:" + juce::String(closedPort) + " failed"), 1);
}

TEST_F(MainContentComponentConnect, MalformedAnnouncementIsIgnored)
{
    m_root->OnNewBroadcaster(*AnnouncementPayload(std::string("\x1a\x05\xff\xfe", 4)));

    EXPECT_FALSE(Comms().HasActiveConnection());
    // Counts lines of every level: unlike a non-loopback host, an unreadable body does not even
    // produce a warning.
    EXPECT_EQ(m_log.Count("| Comms Manager "), 0) << m_log.Lines().joinIntoString("\n");
}

// Real time and real threads: the discovery thread hears the announcement,
// the link comes up, the core authorises, and the client asks for meter data,
// listens for page commands and sends heartbeats; a disconnect from the core
// ends it all again.
TEST(MainContentComponentEndToEnd, FromAnnouncementToAuthorisedAndBack)
{
    CapturingLogger log;
    NoLauncher launcher;
    ScriptedCore core;
    const auto discoveryPort = FreeUdpPort();
    auto root = std::make_unique<MainContentComponent>(discoveryPort, &launcher);
    auto& comms = VantorOrvoCommsManagerInstance::Get();

    Vantor::ZelProperties::ZelPropertyConnectionAnnouncementData data;
    data.set_ipaddress("127.0.0.1");
    data.set_port((juce::uint32)core.GetPort());
    // This announcement travels through a real socket, so it needs the whole packet with type and
    // target hash, not just the payload object the fixture tests hand over.
    const auto announcement = PacketBytes(3, VantorTargetHash(systemTarget), data.SerializeAsString());

    // The listener may not have bound its socket yet: announce until heard,
    // as a core does.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            SendDatagram(discoveryPort, announcement);
            return core.WaitForPackets(2, 50);
        },
        30000));

    ASSERT_TRUE(core.Send(PayloadLoginResult, Int32Body(0)));
    // The 5 sent here is the client id read back from the manager below.
    ASSERT_TRUE(core.Send(PayloadAuthorised, Int32Body(5)));
    ASSERT_TRUE(PumpUntil([&] { return core.PacketsOfType(PayloadMeterDataRequest).size() == 11; }));

    EXPECT_EQ(comms.GetConnectionState(), StateConnected);
    EXPECT_EQ(comms.GetClientId(), 5);
    EXPECT_EQ(root->GetPageCommandListener().m_commandIds.size(), 7u);
    EXPECT_EQ(log.Count("Compatible Core found"), 1);

    // Two heartbeats are needed to show that they repeat; one alone could be just the first sent
    // on connecting.
    ASSERT_TRUE(PumpUntil([&] { return core.PacketsOfType(PayloadHeartbeat).size() >= 2; }));

    ASSERT_TRUE(core.Send(PayloadDisconnect, StringBody("bye")));
    ASSERT_TRUE(PumpUntil([&] { return !comms.HasActiveConnection(); }));
    EXPECT_EQ(log.Count("| Closing connection because \"3\""), 1);

    root.reset();
}
