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
    // No drain runs while the datagrams arrive; the queue keeps the newest.
    for (int i = 0; i < 400; ++i)
    {
        SendDatagram(m_meterPort, MeterPacket("m" + std::to_string(i)));

        if (i % 50 == 49)
            juce::Thread::sleep(20);
    }

    ASSERT_TRUE(
        PumpUntil([&] { return m_listener.m_datagrams.empty() && m_manager->QueuedDatagrams() == 256; }));
    juce::Thread::sleep(100);
    EXPECT_EQ(m_manager->QueuedDatagrams(), 256u);

    ASSERT_TRUE(DrainUntil(256));
    EXPECT_EQ(m_listener.m_datagrams.size(), 256u);
    EXPECT_EQ(m_listener.m_datagrams.back(), "m399");
    ASSERT_EQ(m_log.Count("meter datagrams dropped"), 1) << m_log.Lines().joinIntoString("\n");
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
