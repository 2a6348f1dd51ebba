// The real VantorOrvoCore program over loopback, driven by a small client made of the packet
// classes. Each test gives the core its own discovery and meter ports.
#include "ClientSession.h"
#include "CorePackets.h"
#include "CoreProcess.h"
#include "FrameReader.h"
#include "PropertyTypes.pb.h"
#include "TestCoreClient.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Messages = Vantor::ZelProperties;

namespace
{
// The limit for things that should happen. Such a wait ends as soon as the message or log line
// arrives, so only a failing test takes this long. Where a test expects nothing to arrive, the
// whole time is spent, and those waits use shorter numbers of their own.
constexpr int kWaitMs = 5000;

// What an announcement datagram says, copied out so that it stays usable after the datagram and
// the packet are gone.
struct Announcement
{
    PacketHeader header;
    int payloadType = -1;
    juce::int64 targetId = 0;
    Messages::ZelPropertyConnectionAnnouncementData data;
};

// Decodes in three steps: skip the 8-byte prefix, read the packet, parse the body. A failure at
// any step gives nothing. The payload's type and target are handed on unchecked, so a caller that
// cares about them has to compare them itself.
std::optional<Announcement> ReadAnnouncement(const juce::MemoryBlock& datagram)
{
    // This also protects the subtraction below: sizes are unsigned, so a datagram of 5 bytes would
    // otherwise give a huge length.
    if (datagram.getSize() <= 8)
        return std::nullopt;
    VantorPacket packet;
    if (!packet.Read(
            juce::MemoryBlock(static_cast<const char*>(datagram.getData()) + 8, datagram.getSize() - 8)))
        return std::nullopt;
    const auto* payload = packet.GetTargetedPayload();
    if (payload == nullptr)
        return std::nullopt;

    Announcement announcement;
    announcement.header = packet.m_header;
    announcement.payloadType = payload->m_type;
    announcement.targetId = payload->m_targetId;
    if (!announcement.data.ParseFromArray(payload->GetBodyData(), payload->GetBodySize()))
        return std::nullopt;
    return announcement;
}

// Also serves for enum leaves, because protobuf writes an enum as the same kind of number as an
// int32: Daw3 reads as 3.
int Int32Of(const TestCoreClient::Received& r)
{
    return r.As<Messages::ZelProperty_Int32>().m_value();
}

bool BoolOf(const TestCoreClient::Received& r)
{
    return r.As<Messages::ZelProperty_Boolean>().m_value();
}

// Returns an owning pointer because Send takes over the message it is given.
std::unique_ptr<Messages::ZelProperty_Int32> Int32(int value)
{
    auto message = std::make_unique<Messages::ZelProperty_Int32>();
    message->set_m_value(value);
    return message;
}

// Gives each test a core and two sockets of its own; googletest builds a new fixture for every
// test. The sockets are declared before the core, so they are bound when StartCore asks for their
// ports and are closed only after the core's destructor has killed it.
class CoreProcessTest : public ::testing::Test
{
protected:
    // Tells the core which ports to send to, then adds the test's own arguments behind them. The
    // ports are free ones picked by the system, so cores running side by side do not receive each
    // other's datagrams.
    bool StartCore(const juce::StringArray& extra = {})
    {
        juce::StringArray arguments{"--announce-port", juce::String(m_announcements.GetPort()),
                                    "--meter-port", juce::String(m_meters.GetPort())};
        arguments.addArray(extra);
        return m_core.Start(arguments);
    }

    // Takes the next datagram waiting on the socket, which may have been sent some time ago. No
    // datagram and one that does not decode both give nothing.
    std::optional<Announcement> WaitForAnnouncement(int timeoutMs = kWaitMs)
    {
        if (auto datagram = m_announcements.Receive(timeoutMs))
            return ReadAnnouncement(*datagram);
        return std::nullopt;
    }

    /** Finds the core by its announcement and connects, as the client does. */
    bool Connect(TestCoreClient& client)
    {
        // This uses up an announcement, and the core stops announcing while a client is connected.
        // A test that needs several clients therefore reads the announcement once and connects
        // them all to its port.
        const auto announcement = WaitForAnnouncement();
        return announcement && client.Connect(static_cast<int>(announcement->data.port()));
    }

    bool ConnectAndLogIn(TestCoreClient& client)
    {
        if (!Connect(client))
            return false;
        client.LogIn();
        // Being authorised is the last step waited for. Other messages of the login, such as the
        // result and the feature set, are not looked at here.
        return client.WaitFor(TestCoreClient::OfType(PayloadAuthorised), kWaitMs).has_value();
    }

    DatagramReceiver m_announcements;
    DatagramReceiver m_meters;
    CoreProcess m_core;
};
} // namespace

TEST_F(CoreProcessTest, AnnouncesItselfUntilAClientConnectsAndAgainWhenItLeaves)
{
    ASSERT_TRUE(StartCore());
    const auto first = WaitForAnnouncement();
    ASSERT_TRUE(first.has_value());
    // Version 1.0 is what the core announces when no version is given on its command line.
    EXPECT_EQ(first->header.m_protocolMajor, 1);
    EXPECT_EQ(first->header.m_protocolMinor, 0);
    EXPECT_EQ(first->targetId, VantorTargetHash(systemTarget));
    EXPECT_EQ(first->data.ipaddress(), "127.0.0.1");
    EXPECT_GT(first->data.port(), 0u);
    ASSERT_TRUE(WaitForAnnouncement(2500).has_value()) << "announcements repeat about once a second";

    {
        TestCoreClient client;
        ASSERT_TRUE(client.Connect(static_cast<int>(first->data.port())));
        // The order matters: first the log shows that announcing has paused, then Drain removes
        // what was sent before that. Without either step an older datagram could pass for one sent
        // while the client was connected.
        ASSERT_TRUE(m_core.WaitForLog("Announcements paused", kWaitMs));
        m_announcements.Drain();
        // Announcements come about once a second, so 1.5 seconds of quiet is longer than the usual
        // gap between two.
        EXPECT_FALSE(WaitForAnnouncement(1500).has_value()) << "no announcements while a client is connected";

        // The client gives its reason as a number, and the same number has to appear in the core's
        // log.
        client.Send(PayloadDisconnect, VantorTargetHash(systemTarget), Int32(1));
        EXPECT_TRUE(m_core.WaitForLog("the client disconnected with reason 1", kWaitMs));
    }
    EXPECT_TRUE(WaitForAnnouncement().has_value()) << "announcing again once the client has gone";
}

TEST_F(CoreProcessTest, LogsTheClientInAndKeepsTheLinkAlive)
{
    // This is one single argument, with its leading space and the space in the middle. The core
    // has to find the log file's name inside it, which the last check of this test looks for.
    ASSERT_TRUE(StartCore({" -noArchive VantorOrvo_test.log"}));
    TestCoreClient client;
    ASSERT_TRUE(Connect(client));
    client.LogIn();

    const auto result = client.WaitFor(TestCoreClient::OfType(PayloadLoginResult), kWaitMs);
    ASSERT_TRUE(result.has_value());
    // Zero is the result for a client that is let in; the refusals tested further down are 1, 2
    // and 3.
    EXPECT_EQ(Int32Of(*result), 0);
    EXPECT_EQ(result->targetId, VantorTargetHash(systemTarget));

    const auto authorised = client.WaitFor(TestCoreClient::OfType(PayloadAuthorised), kWaitMs);
    ASSERT_TRUE(authorised.has_value());
    EXPECT_NE(Int32Of(*authorised), 0);

    const auto features = client.WaitFor(TestCoreClient::OfType(PayloadFeatureSet), kWaitMs);
    ASSERT_TRUE(features.has_value());
    const auto names = features->As<Messages::ZelPropertyStringArray>();
    EXPECT_GT(names.m_value_size(), 0);
    EXPECT_TRUE(client.WaitFor(TestCoreClient::OfType(PayloadServerConfiguration), kWaitMs).has_value());

    // Two heartbeats are awaited one after the other, since a single one would not show that they
    // repeat.
    ASSERT_TRUE(client.WaitFor(TestCoreClient::OfType(PayloadHeartbeat), 2500).has_value());
    ASSERT_TRUE(client.WaitFor(TestCoreClient::OfType(PayloadHeartbeat), 2500).has_value());

    const auto log = m_core.ReadLog();
    EXPECT_TRUE(log.contains("connection name \"test client\"")) << log;
    EXPECT_TRUE(log.contains("launched by the client logging to VantorOrvo_test.log")) << log;
}

TEST_F(CoreProcessTest, GivesTheLoginResultItWasToldTo)
{
    const std::pair<const char*, int> cases[] = {{"refused", 1}, {"banned", 2}, {"too-many-clients", 3}};
    for (const auto& [name, value] : cases)
    {
        SCOPED_TRACE(name);
        // The login result is fixed when a core starts, so each case needs a new one. This core
        // and its receiver are used instead of the fixture's, which is never started here, and
        // they end with the round.
        CoreProcess core;
        DatagramReceiver announcements;
        ASSERT_TRUE(
            core.Start({"--announce-port", juce::String(announcements.GetPort()), "--login-result", name}));
        const auto datagram = announcements.Receive(kWaitMs);
        ASSERT_TRUE(datagram.has_value());
        const auto announcement = ReadAnnouncement(*datagram);
        ASSERT_TRUE(announcement.has_value());

        TestCoreClient client;
        ASSERT_TRUE(client.Connect(static_cast<int>(announcement->data.port())));
        client.LogIn();
        const auto result = client.WaitFor(TestCoreClient::OfType(PayloadLoginResult), kWaitMs);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(Int32Of(*result), value);
        // A refused client gets its result and nothing that authorises it. The result has already
        // arrived, so a short wait is enough.
        EXPECT_FALSE(client.WaitFor(TestCoreClient::OfType(PayloadAuthorised), 300).has_value());
    }
}

TEST_F(CoreProcessTest, AnswersEverySubscriptionAndLogsPathsItDoesNotHold)
{
    ASSERT_TRUE(StartCore());
    TestCoreClient client;
    ASSERT_TRUE(ConnectAndLogIn(client));

    const juce::String devices = "DataRoot.HomePage.NumDevices";
    client.Subscribe(devices);
    auto value = client.WaitForValue(devices, kWaitMs);
    ASSERT_TRUE(value.has_value());
    // The default studio's data has 5 devices.
    EXPECT_EQ(Int32Of(*value), 5);

    // The path is already subscribed and its value has not changed, so an answer can only come
    // from the repeated subscription itself.
    client.Subscribe(devices);
    EXPECT_TRUE(client.WaitForValue(devices, kWaitMs).has_value())
        << "a repeated subscription is answered too";

    // An unknown path gets no answer that the client could see; the warning in the log is the only
    // trace. The log is awaited first, so the core has dealt with the subscription before the
    // silence is measured.
    client.Subscribe("DataRoot.Nowhere.BoolLedState");
    EXPECT_TRUE(
        m_core.WaitForLog("Subscribed path is not in the studio: DataRoot.Nowhere.BoolLedState", kWaitMs));
    EXPECT_FALSE(client.WaitForValue("DataRoot.Nowhere.BoolLedState", 300).has_value());
}

TEST_F(CoreProcessTest, EchoesAValueWhileThePathIsSubscribed)
{
    ASSERT_TRUE(StartCore());
    TestCoreClient client;
    ASSERT_TRUE(ConnectAndLogIn(client));

    const juce::String marking = "DataRoot.HomePage.CalibrationPopup.SelectedMarkingIndex.IntValue";
    client.Subscribe(marking);
    client.Subscribe(marking);
    // Both subscriptions are answered, and both answers have to be taken here. One left over would
    // be mistaken for the echo of the value sent next.
    ASSERT_TRUE(client.WaitForValue(marking, kWaitMs).has_value());
    ASSERT_TRUE(client.WaitForValue(marking, kWaitMs).has_value());

    client.Send(PayloadValueChanged, VantorTargetHash(marking), Int32(5));
    auto echo = client.WaitForValue(marking, kWaitMs);
    ASSERT_TRUE(echo.has_value());
    EXPECT_EQ(Int32Of(*echo), 5);

    // Two subscriptions need two unsubscribes.
    client.Unsubscribe(marking);
    // The count of subscriptions went from 2 to 1, so the echo still comes.
    client.Send(PayloadValueChanged, VantorTargetHash(marking), Int32(2));
    echo = client.WaitForValue(marking, kWaitMs);
    ASSERT_TRUE(echo.has_value());
    EXPECT_EQ(Int32Of(*echo), 2);

    client.Unsubscribe(marking);
    // Now the count is 0. The value 4 is taken in without an echo, and half a second of quiet
    // shows that.
    client.Send(PayloadValueChanged, VantorTargetHash(marking), Int32(4));
    EXPECT_FALSE(client.WaitForValue(marking, 500).has_value());

    // The value was stored all the same.
    client.Subscribe(marking);
    echo = client.WaitForValue(marking, kWaitMs);
    ASSERT_TRUE(echo.has_value());
    EXPECT_EQ(Int32Of(*echo), 4);
}

TEST_F(CoreProcessTest, CommandsChangeTheStudioAndEverySubscriberSeesIt)
{
    ASSERT_TRUE(StartCore());
    TestCoreClient client;
    ASSERT_TRUE(ConnectAndLogIn(client));

    const juce::String calibration = "DataRoot.HomePage.CalibrationPopup.CalibrationActive";
    client.Subscribe(calibration + ".BoolLedState");
    auto led = client.WaitForValue(calibration + ".BoolLedState", kWaitMs);
    ASSERT_TRUE(led.has_value());
    // The LED has to start unlit, or seeing it lit after SendOn would prove nothing.
    EXPECT_FALSE(BoolOf(*led));

    client.Invoke(calibration + ".SendOn");
    led = client.WaitForValue(calibration + ".BoolLedState", kWaitMs);
    ASSERT_TRUE(led.has_value());
    EXPECT_TRUE(BoolOf(*led));

    const juce::String talons = "DataRoot.HomePage.NumTalonDevices";
    client.Subscribe(talons);
    client.Subscribe("DataRoot.HomePage.TileOrder");
    // The first answers are taken before anything is pressed, so that the values read afterwards
    // are the ones the command caused.
    ASSERT_TRUE(client.WaitForValue(talons, kWaitMs).has_value());
    ASSERT_TRUE(client.WaitForValue("DataRoot.HomePage.TileOrder", kWaitMs).has_value());

    // A press reaches the core as two commands, one for going down and one for letting go. Both
    // are sent, in the order a button would send them.
    client.Invoke("DataRoot.HomePage.AddNewVirtualTalon.SendPrePress");
    client.Invoke("DataRoot.HomePage.AddNewVirtualTalon.SendPressRelease");
    const auto count = client.WaitForValue(talons, kWaitMs);
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(Int32Of(*count), 2);
    const auto order = client.WaitForValue("DataRoot.HomePage.TileOrder", kWaitMs);
    ASSERT_TRUE(order.has_value());
    // The order list has to grow together with the number of devices: two Talons, two entries.
    EXPECT_EQ(order->As<Messages::ZelPropertyIntArray>().m_value_size(), 2);

    client.Invoke("DataRoot.HomePage.Nothing.SendPressRelease");
    EXPECT_TRUE(m_core.WaitForLog(
        "Command the studio does not know: DataRoot.HomePage.Nothing.SendPressRelease", kWaitMs));
}

TEST_F(CoreProcessTest, SendsMeterDatagramsForTheRequestedGroup)
{
    ASSERT_TRUE(StartCore());
    TestCoreClient client;
    ASSERT_TRUE(ConnectAndLogIn(client));
    // Logging in alone must not start the meters. This has to be checked before the request, since
    // datagrams flow from then on.
    EXPECT_FALSE(m_meters.Receive(300).has_value()) << "no meter data before a request";

    auto request = std::make_unique<Messages::UdpMeterDataRequest>();
    request->set_metergroup(Messages::GuiMeterGroup(3));
    client.Send(PayloadMeterDataRequest, VantorTargetHash(meterTarget), std::move(request));

    std::set<int> dataTypes;
    // Each datagram carries one data type, and their order is not relied on. The loop collects
    // until three different types have been seen and gives up after 20 datagrams, so a core that
    // repeats one type fails instead of looping on.
    for (int i = 0; i < 20 && dataTypes.size() < 3; ++i)
    {
        const auto datagram = m_meters.Receive(kWaitMs);
        ASSERT_TRUE(datagram.has_value());
        ASSERT_GT(datagram->getSize(), 8u);
        VantorPacket packet;
        ASSERT_TRUE(packet.Read(
            juce::MemoryBlock(static_cast<const char*>(datagram->getData()) + 8, datagram->getSize() - 8)));
        const auto* payload = packet.GetTargetedPayload();
        ASSERT_NE(payload, nullptr);
        EXPECT_EQ(payload->m_targetId, VantorTargetHash(meterTarget));

        Messages::MeterValuesBatchData batch;
        ASSERT_TRUE(batch.ParseFromArray(payload->GetBodyData(), payload->GetBodySize()));
        EXPECT_EQ(batch.metergroup(), 3);
        EXPECT_GT(batch.slotnumbers_size(), 0);
        // A batch has to hold at least one whole chunk of values.
        EXPECT_GE(batch.currentmetervalues_size(), batch.chunksize());
        dataTypes.insert(batch.meterdatatype());
    }
    // The loop stops at three different types; this makes sure that they are exactly 0, 1 and 2.
    EXPECT_EQ(dataTypes, (std::set<int>{0, 1, 2}));
}

TEST_F(CoreProcessTest, AStripsDynamicsMetersReadZeroWhileItsDynamicsAreOutAndItsGateFallsByItsRange)
{
    // Group 1 meters strips 1, 9 and 17 at slots 1, 2 and 3; strip 9's dynamics are out, and
    // strip 1's gate closes by 2 dB (strip 17's by the data's 40 dB).
    const juce::String strip = "DataRoot.PluginMixer.ChannelStripSlot.";
    // Both settings are made on the command line, so they already hold when the first batch is
    // computed. The control position of 0.25 is what gives strip 1 its gate range of 2 dB.
    ASSERT_TRUE(StartCore({"--start-value", strip + "9.DynamicsIn.BoolLedState=false", "--start-value",
                           strip + "1.GateRange.Value.ControlPosition=0.25"}));
    TestCoreClient client;
    client.AnswerHeartbeats(); // kept for longer than a silent client is
    ASSERT_TRUE(ConnectAndLogIn(client));
    auto request = std::make_unique<Messages::UdpMeterDataRequest>();
    request->set_metergroup(Messages::GuiMeterGroup(1));
    client.Send(PayloadMeterDataRequest, VantorTargetHash(meterTarget), std::move(request));

    // The lowest and highest value of each slot by data type, over seven seconds of batches:
    // long enough for every gate to close once.
    std::map<int, std::vector<std::pair<float, float>>> seen;
    // The loop runs for a fixed time instead of a number of datagrams, because the gates open and
    // close over time and a quick run might see only one of the two states.
    const auto until = juce::Time::getMillisecondCounter() + 7000;
    while (juce::Time::getMillisecondCounter() < until)
    {
        const auto datagram = m_meters.Receive(kWaitMs);
        ASSERT_TRUE(datagram.has_value());
        VantorPacket packet;
        ASSERT_TRUE(packet.Read(
            juce::MemoryBlock(static_cast<const char*>(datagram->getData()) + 8, datagram->getSize() - 8)));
        Messages::MeterValuesBatchData batch;
        const auto* payload = packet.GetTargetedPayload();
        ASSERT_TRUE(payload != nullptr &&
                    batch.ParseFromArray(payload->GetBodyData(), payload->GetBodySize()));
        // Only the dynamics meters matter here: type 4 holds the compressors and type 5 the gates,
        // as the checks below use them. Batches of other types are skipped.
        if (batch.meterdatatype() != 4 && batch.meterdatatype() != 5)
            continue;
        ASSERT_EQ(batch.currentmetervalues_size(), 3);
        auto& slots = seen[batch.meterdatatype()];
        // The start values give way to the first reading: the lowest starts at 0 and the highest
        // at -100. Readings of -2 and then 0 turn (0, -100) into (-2, -2) and then (-2, 0). Later
        // calls of resize change nothing, because the three slots are already there.
        slots.resize(3, {0.0f, -100.0f});
        for (int i = 0; i < 3; ++i)
            slots[(size_t)i] = {std::min(slots[(size_t)i].first, batch.currentmetervalues(i)),
                                std::max(slots[(size_t)i].second, batch.currentmetervalues(i))};
    }
    // Indexing the map below would create a missing type, so both are required to have been
    // received first.
    ASSERT_EQ(seen.size(), 2u);
    for (const int type : {4, 5})
    {
        SCOPED_TRACE(type);
        // Lowest and highest are both exactly 0, so strip 9 never left 0 in the whole time.
        EXPECT_EQ(seen[type][1], std::make_pair(0.0f, 0.0f)) << "strip 9 changes nothing";
        EXPECT_LT(seen[type][2].first, -1.0f) << "strip 17 works";
    }
    // The highest reading is still below 0, so there was no batch in which this compressor rested.
    EXPECT_LT(seen[4][0].second, 0.0f) << "strip 1's compressor always works a little";
    EXPECT_NEAR(seen[5][0].first, -2.0f, 1e-3f) << "strip 1's gate closes by its range";
    EXPECT_NEAR(seen[5][2].first, -40.0f, 1e-3f);
    // The highest reading is exactly 0, so the gate was seen fully open at least once. With the
    // lowest reading at -2 dB it has gone through both states.
    EXPECT_EQ(seen[5][0].second, 0.0f) << "and opens";
}

TEST_F(CoreProcessTest, DropsAClientThatFallsSilent)
{
    ASSERT_TRUE(StartCore());
    TestCoreClient client;
    ASSERT_TRUE(ConnectAndLogIn(client));
    // The test client sends no heartbeats.
    EXPECT_TRUE(client.WaitForDisconnection(9000));
    EXPECT_TRUE(m_core.WaitForLog("dropping the client", kWaitMs));
}

TEST_F(CoreProcessTest, SendsItsOwnDisconnectWhenToldTo)
{
    ASSERT_TRUE(StartCore({"--disconnect-after", "0.3"}));
    TestCoreClient client;
    ASSERT_TRUE(ConnectAndLogIn(client));

    const auto disconnect = client.WaitFor(TestCoreClient::OfType(PayloadDisconnect), kWaitMs);
    ASSERT_TRUE(disconnect.has_value());
    EXPECT_EQ(disconnect->targetId, VantorTargetHash(systemTarget));
    // The core gives its reason as text, where a client's own disconnect carries a number. The
    // wording is left open, but it must not be empty.
    EXPECT_FALSE(disconnect->As<Messages::ZelProperty_String>().m_value().empty());
    // The message alone is not enough: the core has to close the link as well.
    EXPECT_TRUE(client.WaitForDisconnection(kWaitMs));
}

TEST_F(CoreProcessTest, GoesSilentWhenToldTo)
{
    ASSERT_TRUE(StartCore({"--silent-after", "0.2"}));
    TestCoreClient client;
    ASSERT_TRUE(ConnectAndLogIn(client));
    ASSERT_TRUE(m_core.WaitForLog("Going silent", kWaitMs));

    // The count is taken only after the log says that the core went silent. Any heartbeat after
    // that would raise it, so the equal counts below prove the silence.
    const int heartbeats = client.Count(TestCoreClient::OfType(PayloadHeartbeat));
    client.Subscribe("DataRoot.HomePage.NumDevices");
    // Other tests expect a heartbeat within 2.5 seconds, so this one wait covers both the missing
    // answer and the missing heartbeats.
    EXPECT_FALSE(client.WaitForValue("DataRoot.HomePage.NumDevices", 2500).has_value());
    EXPECT_EQ(client.Count(TestCoreClient::OfType(PayloadHeartbeat)), heartbeats);

    // Silent, not deaf: a client that goes on sending is never dropped by the core itself, so
    // that what the client does about the silence is what shows.
    const auto until = juce::Time::getMillisecondCounter() + 7000;
    // Seven seconds is more than the 5 after which a silent client is dropped, and a heartbeat
    // goes out every half second. If the core stopped listening too, it would close the link
    // within this time and the loop would end early.
    while (juce::Time::getMillisecondCounter() < until && !client.WasDisconnected())
    {
        client.Send(PayloadHeartbeat, VantorTargetHash(systemTarget));
        juce::Thread::sleep(500);
    }
    EXPECT_FALSE(client.WasDisconnected());
    EXPECT_FALSE(m_core.ReadLog().contains("dropping the client")) << m_core.ReadLog();
    EXPECT_EQ(client.Count(TestCoreClient::OfType(PayloadHeartbeat)), heartbeats);
}

TEST_F(CoreProcessTest, LinksThatNeverLogInCannotKeepAClientOut)
{
    ASSERT_TRUE(StartCore());
    // Read once and kept, because the core stops announcing as soon as the first of the many links
    // below is made.
    const auto announcement = WaitForAnnouncement();
    ASSERT_TRUE(announcement.has_value());
    const auto port = static_cast<int>(announcement->data.port());
    // The vector keeps the sockets open to the end of the test; a destroyed socket would free its
    // place and leave nothing to prove.
    std::vector<std::unique_ptr<juce::StreamingSocket>> idle;
    // As many links as the core serves at once.
    for (int i = 0; i < 64; ++i)
    {
        auto socket = std::make_unique<juce::StreamingSocket>();
        ASSERT_TRUE(socket->connect("127.0.0.1", port, 2000));
        idle.push_back(std::move(socket));
    }

    // Well within the 5 s after which the idle links would be dropped for their silence.
    const auto start = juce::Time::getMillisecondCounter();
    TestCoreClient client;
    ASSERT_TRUE(client.Connect(port));
    client.AnswerHeartbeats();
    client.LogIn();
    EXPECT_TRUE(client.WaitFor(TestCoreClient::OfType(PayloadAuthorised), 2000).has_value())
        << m_core.ReadLog().getLastCharacters(3000);
    // Under 3 seconds the idle links cannot have timed out yet, so the client got in only because
    // one of them had to make room.
    EXPECT_LT(juce::Time::getMillisecondCounter() - start, 3000u);
    EXPECT_TRUE(m_core.WaitForLog("a newer connection took its place before it logged in", kWaitMs));

    // The next one takes the place of another idle link, not of the client that logged in.
    TestCoreClient other;
    // All places are taken again, now by one logged-in client and idle links. The core has to pick
    // an idle one once more.
    ASSERT_TRUE(other.Connect(port));
    other.AnswerHeartbeats();
    other.LogIn();
    EXPECT_TRUE(other.WaitFor(TestCoreClient::OfType(PayloadAuthorised), 2000).has_value());
    EXPECT_FALSE(client.WasDisconnected());
}

TEST_F(CoreProcessTest, AnnouncesAnotherProtocolVersionWhenToldTo)
{
    // The version travels in the header of the announcement packet, not in its body, so the checks
    // look at the header.
    ASSERT_TRUE(StartCore({"--announce-version", "2.0"}));
    const auto announcement = WaitForAnnouncement();
    ASSERT_TRUE(announcement.has_value());
    EXPECT_EQ(announcement->header.m_protocolMajor, 2);
    EXPECT_EQ(announcement->header.m_protocolMinor, 0);
}

TEST_F(CoreProcessTest, SendsAPageCommandWhenToldTo)
{
    ASSERT_TRUE(StartCore({"--page-command", "GoToHome", "--page-command-after", "0.2"}));
    TestCoreClient client;
    ASSERT_TRUE(ConnectAndLogIn(client));

    // The core sends a page command the way a client sends its own commands. The target is the
    // hash of the name, and the body repeats the name as text, since a hash cannot be turned back.
    const auto command = client.WaitFor(TestCoreClient::OfType(PayloadInvokeCommand), kWaitMs);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->targetId, VantorTargetHash("GoToHome"));
    EXPECT_EQ(command->As<Messages::ZelProperty_String>().m_value(), "GoToHome");
}

TEST_F(CoreProcessTest, ServesTheStudioOfTheDataFileItIsGiven)
{
    juce::TemporaryFile studio(".json");
    // A leaf is given as its message type and its value. Its full path is the node's path, a dot
    // and the leaf's name, here DataRoot.Test.Name, which the client subscribes below.
    ASSERT_TRUE(studio.getFile().replaceWithText(
        R"({"nodes": [{"path": "DataRoot.Test", "leaves": {"Name": ["ZelProperty_String", "from a file"]}}]})"));
    ASSERT_TRUE(StartCore({"--data", studio.getFile().getFullPathName()}));
    TestCoreClient client;
    ASSERT_TRUE(ConnectAndLogIn(client));

    client.Subscribe("DataRoot.Test.Name");
    const auto name = client.WaitForValue("DataRoot.Test.Name", kWaitMs);
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(name->As<Messages::ZelProperty_String>().m_value(), "from a file");
}

TEST_F(CoreProcessTest, EndsWhenNoClientHasBeenConnectedForTheIdleTime)
{
    ASSERT_TRUE(StartCore({"--idle-exit", "1"}));
    {
        TestCoreClient client;
        ASSERT_TRUE(ConnectAndLogIn(client));
        // Eight rounds of 250 ms make 2 seconds, twice the idle time of 1 second. The heartbeats
        // keep the core from dropping the client for its silence.
        for (int i = 0; i < 8; ++i)
        {
            client.Send(PayloadHeartbeat, VantorTargetHash(systemTarget));
            juce::Thread::sleep(250);
        }
        EXPECT_TRUE(m_core.IsRunning()) << "a connected client keeps the core running";
    }
    EXPECT_TRUE(m_core.WaitForLog("exiting", kWaitMs));
    // The log line is written while the program still runs, so its end is awaited separately.
    const auto end = juce::Time::getMillisecondCounter() + kWaitMs;
    while (m_core.IsRunning() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep(20);
    EXPECT_FALSE(m_core.IsRunning());
}

TEST(CoreProgram, RefusesBadArgumentsAndBadDataFiles)
{
    juce::TemporaryFile broken(".json");
    ASSERT_TRUE(broken.getFile().replaceWithText("{ broken"));

    // The exit codes tell the two kinds of mistake apart: 2 for an argument the core does not
    // know, 1 for a data file that is missing or does not parse.
    const std::pair<juce::StringArray, int> cases[] = {
        {{"--bogus", "1"}, 2},
        {{"--data", broken.getFile().getFullPathName(), "--announce-port", "9"}, 1},
        {{"--data", "/nonexistent/studio.json", "--announce-port", "9"}, 1},
    };
    for (const auto& [arguments, exitCode] : cases)
    {
        SCOPED_TRACE(arguments.joinIntoString(" "));
        juce::TemporaryFile log(".log");
        // Started directly and not through CoreProcess, which has no way to ask for the exit code.
        juce::ChildProcess process;
        juce::StringArray command{CoreProcess::Executable().getFullPathName(), "--log",
                                  log.getFile().getFullPathName()};
        command.addArray(arguments);
        ASSERT_TRUE(process.start(command));
        // The program has to end by itself, and only then does it have an exit code to read.
        ASSERT_TRUE(process.waitForProcessToFinish(kWaitMs));
        EXPECT_EQ(static_cast<int>(process.getExitCode()), exitCode);
    }
}

TEST_F(CoreProcessTest, RefusesChoicesNotOfferedAndClampsTheSleepTimeout)
{
    ASSERT_TRUE(StartCore());
    TestCoreClient client;
    ASSERT_TRUE(ConnectAndLogIn(client));

    const juce::String transport = "DataRoot.ControlSetupPage.PluginMixerTransportSetup";
    client.Subscribe(transport + ".EnumValue");
    client.Subscribe(transport + ".EnumValueDisplayName");
    // Both first answers are taken here, so that the next value of each leaf is the one the choice
    // brings.
    ASSERT_TRUE(client.WaitForValue(transport + ".EnumValue", kWaitMs).has_value());
    ASSERT_TRUE(client.WaitForValue(transport + ".EnumValueDisplayName", kWaitMs).has_value());

    auto choice = std::make_unique<Messages::ZelProperty_ConfiguredDawInstance>();
    choice->set_m_value(Messages::Daw3);
    client.Send(PayloadValueChanged, VantorTargetHash(transport + ".EnumValue"), std::move(choice));
    auto echo = client.WaitForValue(transport + ".EnumValue", kWaitMs);
    ASSERT_TRUE(echo.has_value());
    EXPECT_EQ(Int32Of(*echo), 3);
    // The client sent only the number. The display name is a leaf of its own that the core
    // updates, and it arrives as a separate value.
    const auto name = client.WaitForValue(transport + ".EnumValueDisplayName", kWaitMs);
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(name->As<Messages::ZelProperty_String>().m_value(), "None")
        << "named after the linked DAW row's type, and the demo studio's DAW 3 is not set";

    // An enumerator the schema does not have is refused; the core answers with what it keeps.
    client.Send(PayloadValueChanged, VantorTargetHash(transport + ".EnumValue"), Int32(7));
    echo = client.WaitForValue(transport + ".EnumValue", kWaitMs);
    ASSERT_TRUE(echo.has_value());
    EXPECT_EQ(Int32Of(*echo), 3);

    const juce::String timeout = "DataRoot.HomePage.ScreenSaverTime.Value.InputValue";
    client.Subscribe(timeout);
    ASSERT_TRUE(client.WaitForValue(timeout, kWaitMs).has_value());
    // 300000 lies within the allowed range and comes back as sent; 1 lies below it and comes back
    // as the lower bound, 60000. The echo carries the stored value, so the client learns of the
    // change.
    for (const auto& [sent, stored] : {std::pair<double, double>{300000.0, 300000.0}, {1.0, 60000.0}})
    {
        auto message = std::make_unique<Messages::ZelProperty_Double>();
        message->set_m_value(sent);
        client.Send(PayloadValueChanged, VantorTargetHash(timeout), std::move(message));
        const auto answer = client.WaitForValue(timeout, kWaitMs);
        ASSERT_TRUE(answer.has_value());
        EXPECT_DOUBLE_EQ(answer->As<Messages::ZelProperty_Double>().m_value(), stored);
    }
}

TEST_F(CoreProcessTest, ConfirmsADumpRequestAfterWritingTheDumpOrNeverWhenToldTo)
{
    const juce::String dump = "DataRoot.HomePage.ExportReport.DumpInfoToLogFile";
    // With 300 the confirmation comes late but does come; with never only the dump is written.
    for (const juce::String delay : {"300", "never"})
    {
        SCOPED_TRACE(delay);
        // This only reserves a name and makes no folder. The log checked below can exist only if
        // the core makes the folder itself.
        const juce::TemporaryFile folder;
        CoreProcess core;
        juce::StringArray arguments{"--announce-port",   juce::String(m_announcements.GetPort()),
                                    "--meter-port",      juce::String(m_meters.GetPort()),
                                    "--dump-folder",     folder.getFile().getFullPathName(),
                                    "--dump-echo-delay", delay};
        ASSERT_TRUE(core.Start(arguments));
        TestCoreClient client;
        ASSERT_TRUE(ConnectAndLogIn(client));
        client.Subscribe(dump);
        ASSERT_TRUE(client.WaitForValue(dump, kWaitMs).has_value());

        client.Send(PayloadValueChanged, VantorTargetHash(dump), Int32(-123456));
        // The round without a confirmation has to sit out its wait, so that wait is shorter. It
        // also gives the core time to write the dump before the log is read.
        const auto echo = client.WaitForValue(dump, delay == "never" ? 1500 : kWaitMs);
        EXPECT_EQ(echo.has_value(), delay != "never");
        if (echo.has_value())
        {
            EXPECT_EQ(Int32Of(*echo), -123456);
        }
        // Read without any further waiting: a confirmation must not arrive before the dump is in
        // the file. The line carries the number that was sent, sign included.
        EXPECT_TRUE(folder.getFile()
                        .getChildFile("VantorOrvoCore.log")
                        .loadFileAsString()
                        .contains("Diagnostic dump for export report -123456"));
        core.Kill();
    }
}

TEST(CoreProcessReport, ReportsEachClientsUnknownPathsAndBalanceOnRequestAndAtExit)
{
    CoreProcess core(true);
    DatagramReceiver announcements;
    // The 2 seconds of idle time are used at the end of the test, where the core has to leave by
    // itself and write its last report.
    ASSERT_TRUE(core.Start({"--announce-port", juce::String(announcements.GetPort()), "--idle-exit", "2"}));
    const auto datagram = announcements.Receive(kWaitMs);
    ASSERT_TRUE(datagram.has_value());
    const auto announcement = ReadAnnouncement(*datagram);
    ASSERT_TRUE(announcement.has_value());

    // Read without asking. The report written at start has to be there by the time the core
    // announces itself.
    const auto start = core.ReadReport();
    EXPECT_EQ(start["request"].toString(), "start");
    EXPECT_EQ(start["clients"].size(), 0);

    {
        TestCoreClient client;
        ASSERT_TRUE(client.Connect(static_cast<int>(announcement->data.port())));
        client.LogIn();
        ASSERT_TRUE(client.WaitFor(TestCoreClient::OfType(PayloadAuthorised), kWaitMs).has_value());

        const juce::String devices = "DataRoot.HomePage.NumDevices";
        const juce::String nowhere = "DataRoot.Nowhere.BoolLedState";
        // The balance is subscriptions less unsubscribes. The known path gets 2 - 1 = 1, the
        // unknown one 2 - 0 = 2, and the one that was never subscribed 0 - 1 = -1.
        client.Subscribe(devices);
        client.Subscribe(devices);
        client.Subscribe(nowhere);
        client.Subscribe(nowhere);
        client.Unsubscribe(devices);
        client.Unsubscribe("DataRoot.NeverSubscribed.Value");
        client.Send(PayloadHeartbeat, VantorTargetHash(systemTarget));
        client.Send(PayloadHeartbeat, VantorTargetHash(systemTarget));

        // The instruction comes by another road than the packets: wait until both heartbeats count.
        juce::var report;
        // The heartbeats were sent last, and packets of one link arrive in order, so once both are
        // counted the subscriptions have been handled too. A report that has no client yet reads
        // as 0 heartbeats and is asked for again.
        const auto end = juce::Time::getMillisecondCounter() + kWaitMs;
        do
            report = core.RequestReport(kWaitMs);
        while (static_cast<int>(report["clients"][0]["heartbeats"]) < 2 &&
               juce::Time::getMillisecondCounter() < end);

        const auto entry = report["clients"][0];
        EXPECT_EQ(report["clients"].size(), 1);
        EXPECT_TRUE(static_cast<bool>(entry["connected"]));
        EXPECT_EQ(entry["connectionName"].toString(), "test client");
        EXPECT_EQ(static_cast<int>(entry["heartbeats"]), 2);
        // Listed once, although the path was subscribed twice.
        EXPECT_EQ(entry["unknownPaths"], juce::var(juce::Array<juce::var>{nowhere}));
        EXPECT_EQ(static_cast<int>(entry["balance"][devices.toRawUTF8()]), 1);
        EXPECT_EQ(static_cast<int>(entry["balance"][nowhere.toRawUTF8()]), 2);
        // An unsubscribe carries only the hash. The core never saw this path's name, so the report
        // can name it only by its number.
        const auto never = "target " + juce::String(VantorTargetHash("DataRoot.NeverSubscribed.Value"));
        EXPECT_EQ(static_cast<int>(entry["balance"][never.toRawUTF8()]), -1);

        // The first and the last place of the line are the same only when it is not repeated.
        EXPECT_EQ(core.ReadLog().indexOf("Subscribed path is not in the studio: " + nowhere),
                  core.ReadLog().lastIndexOf("Subscribed path is not in the studio: " + nowhere))
            << "one warning per unknown path";

        client.Send(PayloadDisconnect, VantorTargetHash(systemTarget), Int32(1));
        ASSERT_TRUE(core.WaitForLog("the client disconnected", kWaitMs));
    }

    // Without a client the core ends, and its last report still lists the client that left.
    const auto end = juce::Time::getMillisecondCounter() + kWaitMs;
    // The limit of 5 seconds is well above the idle time of 2, so a core that works as told ends
    // within it.
    while (core.IsRunning() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep(20);
    ASSERT_FALSE(core.IsRunning());
    const auto last = core.ReadReport();
    EXPECT_EQ(last["request"].toString(), "exit");
    ASSERT_EQ(last["clients"].size(), 1);
    EXPECT_FALSE(static_cast<bool>(last["clients"][0]["connected"]));
    // Leaving does not clear the balance: the one subscription that was never undone still shows.
    EXPECT_EQ(static_cast<int>(last["clients"][0]["balance"]["DataRoot.HomePage.NumDevices"]), 1);
}

namespace
{
/** Starts `core` and logs `client` in at the port its announcement gives. */
::testing::AssertionResult StartWithClientLoggedIn(CoreProcess& core, TestCoreClient& client)
{
    // The socket is needed only until the port is known and closes on return. The core and the
    // client belong to the caller, because they have to outlive this function. Each step that
    // fails returns a message of its own, which ASSERT_TRUE prints.
    DatagramReceiver announcements;
    if (!core.Start({"--announce-port", juce::String(announcements.GetPort())}))
        return ::testing::AssertionFailure() << "the core did not start";
    const auto datagram = announcements.Receive(kWaitMs);
    if (!datagram.has_value())
        return ::testing::AssertionFailure() << "the core announced nothing";
    const auto announcement = ReadAnnouncement(*datagram);
    if (!announcement.has_value())
        return ::testing::AssertionFailure() << "the announcement does not read";
    if (!client.Connect(static_cast<int>(announcement->data.port())))
        return ::testing::AssertionFailure() << "no connection to the announced port";
    client.LogIn();
    if (!client.WaitFor(TestCoreClient::OfType(PayloadAuthorised), kWaitMs).has_value())
        return ::testing::AssertionFailure() << "the client was not authorised";
    return ::testing::AssertionSuccess();
}
} // namespace

TEST(CoreProcessReport, SendsPageCommandsAndRefusesUnknownInstructionsFromTheControlPipe)
{
    CoreProcess core(true);
    TestCoreClient client;
    ASSERT_TRUE(StartWithClientLoggedIn(core, client));

    // The surfaces' scroll keys reach the client as commands of the plug-in mixer.
    for (const auto* name :
         {"GoToPluginMixer", "GoToHome", "DataRoot.PluginMixer.ScrollUp.Press",
          "DataRoot.PluginMixer.ScrollUp.Release", "DataRoot.PluginMixer.ScrollDown.Press",
          "DataRoot.PluginMixer.ScrollDown.Release", "DataRoot.PluginMixer.ScrollLeft.Press",
          "DataRoot.PluginMixer.ScrollLeft.Release", "DataRoot.PluginMixer.ScrollRight.Press",
          "DataRoot.PluginMixer.ScrollRight.Release"})
    {
        ASSERT_TRUE(core.Instruct(juce::String("page-command ") + name));
        // Each command is awaited before the next is sent, so the name compared is the one just
        // asked for.
        const auto command = client.WaitFor(TestCoreClient::OfType(PayloadInvokeCommand), kWaitMs);
        ASSERT_TRUE(command.has_value()) << name;
        EXPECT_EQ(command->targetId, VantorTargetHash(name));
        EXPECT_EQ(command->As<Messages::ZelProperty_String>().m_value(), name);
    }

    // Instruct reports only that the line was written, so it succeeds for an unknown word as well.
    // The refusal shows in the log.
    ASSERT_TRUE(core.Instruct("dance"));
    EXPECT_TRUE(core.WaitForLog("Unknown instruction on the control pipe: \"dance\"", kWaitMs));
}

TEST(CoreProcessReport, SetsALeafFromTheControlPipeAndTellsItsSubscribers)
{
    CoreProcess core(true);
    TestCoreClient client;
    ASSERT_TRUE(StartWithClientLoggedIn(core, client));

    const juce::String slots = "DataRoot.PluginMixer.NumChannelStripSlots";
    client.Subscribe(slots);
    ASSERT_TRUE(client.WaitForValue(slots, kWaitMs).has_value());
    ASSERT_TRUE(core.Instruct("set " + slots + "=512"));
    // Counts such as 16 or 24 may arrive before 512 and are passed over. The loop ends with the
    // wanted count or, when nothing more comes in time, with no value, and the check behind it
    // tells the two apart.
    std::optional<TestCoreClient::Received> value;
    // The host may still be handing its first banks over: wait for the count that was set.
    while ((value = client.WaitForValue(slots, kWaitMs)).has_value() && Int32Of(*value) != 512)
    {
    }
    ASSERT_TRUE(value.has_value());

    ASSERT_TRUE(core.Instruct("set DataRoot.Nowhere.IntValue=2"));
    EXPECT_TRUE(core.WaitForLog("Cannot set DataRoot.Nowhere.IntValue=2 from the control pipe", kWaitMs));
}

namespace
{
/** A client that logs in and then only writes: it subscribes one path over and over and never
    reads an answer, until the core drops it or it is told to stop. */
class NonReadingClient
{
public:
    // The order matters. The writer may be blocked in send, where it cannot see m_stop; shutting
    // the socket down makes send return so that the join can finish. The socket is closed only
    // after that, since a closed number could be given to another file while the thread still uses
    // it.
    ~NonReadingClient()
    {
        m_stop = true;
        if (m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
        if (m_writer.joinable())
            m_writer.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }

    bool Connect(int port)
    {
        // The buffer size has to be set before connecting to have its full effect, because the
        // connection's window is agreed on from it.
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // A small receive buffer: the core's side fills up soon.
        const int small = 4096;
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons((uint16_t)port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }

    void StartFlooding(const juce::String& path)
    {
        auto subscribe = std::make_unique<Messages::ZelProperty_String>();
        subscribe->set_m_value(path.toStdString());
        // The login body is empty: this client only needs to get far enough for its subscriptions
        // to be answered.
        const auto login = Frame(VantorOrvoCore::CorePackets::Build(
            PayloadLoginRequest, VantorTargetHash(systemTarget), juce::MemoryBlock()));
        const auto one = Frame(VantorOrvoCore::CorePackets::Build(PayloadSubscribe, VantorTargetHash(path),
                                                                  std::move(subscribe)));

        // The thread gets its own copies of the two frames, since the locals end with this
        // function. It also uses this object, so the destructor has to join it.
        m_writer = std::thread(
            [this, login, one]
            {
                // For "DataRoot.HomePage.NumDevices", 28 letters long, one packet is 28 + 30 = 58
                // bytes. A burst of 500 is thus at least 29,000 bytes, and each of its
                // subscriptions asks for an answer.
                juce::MemoryBlock burst;
                for (int i = 0; i < 500; ++i)
                    burst.append(one.getData(), one.getSize());

                // Paced, so that the core keeps up with reading: what piles up is its answers.
                if (!WriteAll(login))
                    return;
                while (!m_stop && WriteAll(burst))
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            });
    }

private:
    static juce::MemoryBlock Frame(const juce::MemoryBlock& packet) { return FrameReader::Frame(packet); }

    // Sends the whole block or returns false when the link is gone, which ends the writer.
    bool WriteAll(const juce::MemoryBlock& block)
    {
        const auto* data = static_cast<const char*>(block.getData());
        size_t done = 0;
        while (done < block.getSize())
        {
            // One call may take only part of the data, so the rest is sent from where it stopped.
            // The flag turns a link closed by the core into an error result; without it the signal
            // would end the whole test program.
            const auto written = ::send(m_socket, data + done, block.getSize() - done, MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            done += (size_t)written;
        }
        return true;
    }

    int m_socket = -1;
    // Set by the thread that destroys the object and read by the writer, hence atomic.
    std::atomic<bool> m_stop{false};
    std::thread m_writer;
};
} // namespace

TEST_F(CoreProcessTest, AClientThatStopsReadingIsDroppedWithoutStallingTheOthers)
{
    ASSERT_TRUE(StartCore());
    // The core stops announcing once a client is linked: both use the first announcement.
    const auto announcement = WaitForAnnouncement();
    ASSERT_TRUE(announcement.has_value());
    const auto port = static_cast<int>(announcement->data.port());

    TestCoreClient reader;
    ASSERT_TRUE(reader.Connect(port));
    reader.LogIn();
    ASSERT_TRUE(reader.WaitFor(TestCoreClient::OfType(PayloadAuthorised), kWaitMs).has_value());

    NonReadingClient stalled;
    ASSERT_TRUE(stalled.Connect(port));
    stalled.StartFlooding("DataRoot.HomePage.NumDevices");

    // While answers pile up for the stalled client, the other one is still served.
    const juce::String devices = "DataRoot.HomePage.NumDevices";
    // Each round needs a heartbeat and a fresh answer within 2.5 seconds. If the core blocked
    // while writing to the stalled client, one of the two would be missing.
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(reader.WaitFor(TestCoreClient::OfType(PayloadHeartbeat), 2500).has_value()) << round;
        reader.Subscribe(devices);
        ASSERT_TRUE(reader.WaitForValue(devices, 2500).has_value()) << round;
    }

    // This wait is much longer than the others, because the answers first have to fill the buffers
    // on both sides before the core can notice that nobody reads.
    EXPECT_TRUE(m_core.WaitForLog("it does not read: dropping the client", 30000)) << m_core.ReadLog();
    EXPECT_TRUE(m_core.WaitForLog("Session ended: the client stopped reading", kWaitMs)) << m_core.ReadLog();

    // Checked after the other client was dropped, so it shows that the core goes on serving this
    // link.
    ASSERT_TRUE(reader.WaitFor(TestCoreClient::OfType(PayloadHeartbeat), 2500).has_value());
    EXPECT_FALSE(reader.WasDisconnected());
}

TEST_F(CoreProcessTest, TheMixersStripsArriveABankAtATimeAfterTheirCountIsSubscribed)
{
    const juce::String count = "DataRoot.PluginMixer.NumChannelStripSlots";
    ASSERT_TRUE(StartCore());
    TestCoreClient client;
    ASSERT_TRUE(ConnectAndLogIn(client));
    client.Subscribe(count);
    const auto first = client.WaitForValue(count, kWaitMs);
    ASSERT_TRUE(first.has_value());
    // One bank is 8 strips, and the first answer has just that one.
    EXPECT_EQ(Int32Of(*first), 8);
    // Then whole banks (a slow housekeeping tick may bring two at once) up to the data's count.
    for (int shown = 8; shown < 24;)
    {
        // The usual course is 8, 16, 24, but 8 and then 24 passes as well. A count has to be
        // larger than the one before and a multiple of 8; the loop ends at 24, the count in the
        // data.
        const auto value = client.WaitForValue(count, kWaitMs);
        ASSERT_TRUE(value.has_value()) << shown;
        const int next = Int32Of(*value);
        EXPECT_GT(next, shown);
        EXPECT_EQ(next % 8, 0);
        shown = next;
    }
}

TEST_F(CoreProcessTest, ACoreWithItsProjectLoadedAnswersTheFullStripCount)
{
    const juce::String count = "DataRoot.PluginMixer.NumChannelStripSlots";
    ASSERT_TRUE(StartCore({"--project-loaded"}));
    TestCoreClient client;
    ASSERT_TRUE(ConnectAndLogIn(client));
    client.Subscribe(count);
    const auto value = client.WaitForValue(count, kWaitMs);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(Int32Of(*value), 24);
    // The full count has to come as one answer. A second of quiet shows that no bank follows it.
    EXPECT_FALSE(client.WaitForValue(count, 1000).has_value()) << "nothing more arrives";
}
