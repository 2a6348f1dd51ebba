// Meter datagrams: the receiver thread queues them, the timer drains them.
#include "CommsManagerTestFixture.h"

using namespace ConnectivityTest;

using MeterDatagrams = LinkedManagerTest;

namespace
{
juce::MemoryBlock MeterPacket(const std::string& body, juce::uint16 major = 1, juce::uint16 minor = 0)
{
    return PacketBytes(3, VantorTargetHash(meterTarget), body, major, minor);
}
} // namespace

class MeterDatagramsLinked : public LinkedManagerTest
{
protected:
    void SetUp() override
    {
        LinkedManagerTest::SetUp();
        LinkToCore();
        Authorise();
        ASSERT_TRUE(m_manager->IsReceivingMeterData());
        m_manager->RegisterForMeterData(&m_listener, meterTarget, Vantor::ZelProperties::GMG_UsbAudioDevice);
    }

    /** Ticks until `count` datagrams have been delivered (bounded). */
    bool DrainUntil(size_t count)
    {
        return PumpUntil(
            [&]
            {
                m_manager->timerCallback();
                return m_listener.m_datagrams.size() >= count;
            });
    }

    bool WaitUntilQueued(size_t count)
    {
        return PumpUntil([&] { return m_manager->QueuedDatagrams() >= count; });
    }

    RecordingListener m_listener;
};

TEST_F(MeterDatagramsLinked, DatagramsReachTheListenerInArrivalOrderWhateverTheirVersion)
{
    SendDatagram(m_meterPort, MeterPacket("first"));
    SendDatagram(m_meterPort, MeterPacket("second", 2, 7));
    ASSERT_TRUE(WaitUntilQueued(2));

    m_manager->timerCallback();

    EXPECT_EQ(m_listener.m_datagrams, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(m_manager->QueuedDatagrams(), 0u);
}

TEST_F(MeterDatagramsLinked, TooShortOrUnreadableDatagramsAreDropped)
{
    SendDatagram(m_meterPort, juce::MemoryBlock(8, true), false);
    SendDatagram(m_meterPort, juce::MemoryBlock(9, true), false);
    SendDatagram(m_meterPort, PacketBytes(PayloadSubscribe, VantorTargetHash(meterTarget), "unread type"));
    SendDatagram(m_meterPort, MeterPacket("last"));

    ASSERT_TRUE(DrainUntil(1));
    EXPECT_EQ(m_listener.m_datagrams, (std::vector<std::string>{"last"}));
}

TEST_F(MeterDatagramsLinked, ListenerRegisteredTwiceReceivesEachDatagramOnce)
{
    m_manager->RegisterForNotifications(&m_listener, meterTarget);
    SendDatagram(m_meterPort, MeterPacket("once"));
    SendDatagram(m_meterPort, MeterPacket("next"));

    ASSERT_TRUE(DrainUntil(2));
    EXPECT_EQ(m_listener.m_datagrams, (std::vector<std::string>{"once", "next"}));
}

TEST_F(MeterDatagramsLinked, QueuedDatagramsWaitForTheNextLink)
{
    SendDatagram(m_meterPort, MeterPacket("kept"));
    ASSERT_TRUE(WaitUntilQueued(1));

    m_manager->Close(CommsManager::ReasonServerRequest);
    ASSERT_TRUE(PumpUntil([&] { return !m_manager->IsReceivingMeterData(); }));

    m_manager->timerCallback();
    EXPECT_TRUE(m_listener.m_datagrams.empty());

    ScriptedCore nextCore;
    ASSERT_TRUE(Link(*m_manager, nextCore));
    m_manager->timerCallback();
    EXPECT_EQ(m_listener.m_datagrams, (std::vector<std::string>{"kept"}));
}

TEST_F(MeterDatagramsLinked, ReceiverRestartsOnTheNextAuthorisation)
{
    m_manager->Close(CommsManager::ReasonServerRequest);
    ASSERT_TRUE(PumpUntil([&] { return !m_manager->IsReceivingMeterData(); }));

    ScriptedCore nextCore;
    ASSERT_TRUE(Link(*m_manager, nextCore));
    ASSERT_TRUE(nextCore.Send(PayloadAuthorised, Int32Body(3)));
    ASSERT_TRUE(PumpUntil([&] { return m_manager->IsReceivingMeterData(); }));

    SendDatagram(m_meterPort, MeterPacket("again"));
    ASSERT_TRUE(DrainUntil(1));
}

TEST_F(MeterDatagrams, TakenMeterPortLeavesTheLinkWorkingWithoutMeterData)
{
    // Another program holds the port, without address reuse.
    PlainUdpSocket squatter;
    ASSERT_TRUE(squatter.Bind(m_meterPort));

    LinkToCore();
    Authorise();

    EXPECT_EQ(m_manager->GetConnectionState(), StateConnected);
    EXPECT_FALSE(m_manager->IsReceivingMeterData());
    ASSERT_EQ(m_log.Lines().size(), 1) << m_log.Lines().joinIntoString("\n");
    EXPECT_TRUE(m_log.Lines()[0].contains("| Warning | ")) << m_log.Lines()[0];
    EXPECT_TRUE(m_log.Lines()[0].contains("Meters are not available: the meter data port " +
                                          juce::String(m_meterPort) + " is in use by another program"))
        << m_log.Lines()[0];
}

TEST_F(MeterDatagramsLinked, AReceivingClientKeepsThePortFromASecondClient)
{
    // A second client binds with the framework's default address reuse, as
    // clients did before; it is refused, and the first keeps its meters.
    juce::DatagramSocket second;
    EXPECT_FALSE(second.bindToPort(m_meterPort, "127.0.0.1"));

    SendDatagram(m_meterPort, MeterPacket("still mine"));
    ASSERT_TRUE(DrainUntil(1));
    EXPECT_EQ(m_listener.m_datagrams.back(), "still mine");
}

TEST_F(MeterDatagramsLinked, AFullQueueDropsTheOldestDatagramsAndSaysHowMany)
{
    // Queued as the receiving thread would while no drain runs (the network may lose datagrams
    // of a burst on its own, which would make the counts unknowable). Small datagrams fill the
    // count bound, large ones the byte bound; either way the oldest quarter goes at once and the
    // newest are kept.
    struct Case
    {
        size_t bodyBytes, sent, kept;
    };
    const auto count = TestManager::maxQueuedDatagrams;
    const auto largeBody = (size_t)60000;
    const auto largeFit = TestManager::maxQueuedDatagramBytes / (largeBody + 40); // prefix and header
    const char datagramPrefix[8] = {'V', 'O', 0, 0, 0, 0, 0, 1};
    for (const auto& c : {Case{8, count + 200, count + 200 - count / 4}, Case{largeBody, largeFit + 1, 0}})
    {
        m_log.Clear();
        m_listener.m_datagrams.clear();
        for (size_t i = 0; i < c.sent; ++i)
        {
            auto body = std::to_string(i);
            body.resize(std::max(body.size(), c.bodyBytes), ' ');
            juce::MemoryBlock datagram(datagramPrefix, sizeof(datagramPrefix));
            const auto packet = MeterPacket(body);
            datagram.append(packet.getData(), packet.getSize());
            m_manager->QueueDatagram(datagram.getData(), datagram.getSize());
        }

        const auto queued = m_manager->QueuedDatagrams();
        if (c.kept != 0)
            EXPECT_EQ(queued, c.kept);
        else // large: a quarter of the bytes made room for, not the whole queue
            EXPECT_TRUE(queued > largeFit / 2 && queued <= largeFit * 3 / 4 + 1) << queued;

        ASSERT_TRUE(DrainUntil(queued)) << c.bodyBytes;
        ASSERT_EQ(m_listener.m_datagrams.size(), queued);
        const auto dropped = c.sent - queued;
        EXPECT_EQ(std::stoul(m_listener.m_datagrams.front()), dropped);
        EXPECT_EQ(std::stoul(m_listener.m_datagrams.back()), c.sent - 1);
        EXPECT_EQ(m_log.Count(juce::String((int)dropped) + " meter datagrams dropped"), 1)
            << m_log.Lines().joinIntoString("\n");
    }
}

TEST_F(MeterDatagramsLinked, ListenerDeregisteredByAnEarlierListenerOfTheDatagramIsNotCalled)
{
    // Leaving from inside a drain neither deadlocks nor reaches the one that left.
    struct Leaver : public PacketListener
    {
        void ProcessPayload(const TargetedPayload&) override {}
        void ProcessDatagramPayload(const TargetedPayload&) override { m_onDatagram(); }
        std::function<void()> m_onDatagram;
    };

    Leaver leaver;
    RecordingListener later;
    m_manager->UnregisterForNotifications(&m_listener);
    m_manager->RegisterForNotifications(&leaver, meterTarget);
    m_manager->RegisterForNotifications(&later, meterTarget);
    leaver.m_onDatagram = [&] { m_manager->UnregisterForNotifications(&later); };

    SendDatagram(m_meterPort, MeterPacket("one"));
    SendDatagram(m_meterPort, MeterPacket("two"));
    ASSERT_TRUE(WaitUntilQueued(2));
    m_manager->timerCallback();

    EXPECT_TRUE(later.m_datagrams.empty());
}

TEST_F(MeterDatagramsLinked, WhileNoValuesAreWantedDatagramsWaitUnreadAndThoseGatheredAreDroppedWhenWanted)
{
    m_manager->SetMeterDataWanted(false);
    ASSERT_TRUE(PumpUntil([&] { return m_manager->ReceiverIgnoresSocket(); }));
    SendDatagram(m_meterPort, MeterPacket("older than any listener"));

    m_manager->SetMeterDataWanted(true);

    // Sent until one arrives: those sent before the receiver looked again are dropped with the old one.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            SendDatagram(m_meterPort, MeterPacket("wanted"));
            m_manager->timerCallback();
            return !m_listener.m_datagrams.empty();
        }));
    EXPECT_EQ(m_listener.m_datagrams.front(), "wanted");

    // Asleep for want of listeners, the receiver still ends with the link and comes back with the next.
    m_manager->SetMeterDataWanted(false);
    ASSERT_TRUE(PumpUntil([&] { return m_manager->ReceiverIgnoresSocket(); }));
    m_manager->Close(CommsManager::ReasonServerRequest);
    ASSERT_TRUE(PumpUntil([&] { return !m_manager->IsReceivingMeterData(); }));

    ScriptedCore nextCore;
    ASSERT_TRUE(Link(*m_manager, nextCore));
    ASSERT_TRUE(nextCore.Send(PayloadAuthorised, Int32Body(3)));
    ASSERT_TRUE(PumpUntil([&] { return m_manager->ReceiverIgnoresSocket(); }));
}

TEST_F(MeterDatagramsLinked, WithNoValuesWantedTheTimerTicksOnlyWhenAHeartbeatIsDue)
{
    constexpr auto drainPeriod = CommsManager::tickPeriodMs;
    constexpr auto heartbeatDue = CommsManager::heartbeatPeriodMs + 1;
    const auto heartbeats = [&] { return BodiesOfType(PayloadHeartbeat).size(); };
    m_manager->startTimer(drainPeriod);

    m_manager->timerCallback();
    EXPECT_EQ(m_manager->getTimerInterval(), drainPeriod);

    m_manager->SetMeterDataWanted(false);
    m_manager->timerCallback();
    EXPECT_EQ(m_manager->getTimerInterval(), heartbeatDue);

    m_clock.Advance(400);
    m_manager->timerCallback();
    EXPECT_EQ(m_manager->getTimerInterval(), heartbeatDue - 400);

    SentSoFar();
    const auto before = heartbeats();
    m_clock.Advance(heartbeatDue - 400);
    m_manager->timerCallback();
    SentSoFar();
    EXPECT_EQ(heartbeats(), before + 1);
    EXPECT_EQ(m_manager->getTimerInterval(), heartbeatDue);

    // Wanted values are drained at the drain's pace again at once.
    m_manager->SetMeterDataWanted(true);
    EXPECT_EQ(m_manager->getTimerInterval(), drainPeriod);

    // So is the next link's first heartbeat after a close.
    m_manager->SetMeterDataWanted(false);
    m_manager->timerCallback();
    ASSERT_NE(m_manager->getTimerInterval(), drainPeriod);
    m_manager->Close(CommsManager::ReasonServerRequest);
    EXPECT_EQ(m_manager->getTimerInterval(), drainPeriod);
    m_manager->stopTimer();
}
