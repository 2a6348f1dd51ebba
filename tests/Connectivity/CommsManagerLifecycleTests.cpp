// Login, authorisation, heartbeat and time-out supervision, closing the link.
#include "CommsManagerTestFixture.h"

using namespace ConnectivityTest;

using CommsManagerLifecycle = LinkedManagerTest;

namespace
{
// Both alert texts are compared in full with what RecordingAlerts noted, including the "|" between
// title, message and button, so a change of wording in the manager has to be repeated here.
const char* const bannedText = "Banned|Your device is banned from connecting to this console. Please contact "
                               "the console operator for assistance.|OK";
const char* const deniedText =
    "Connection Denied|The maximum number of connected devices has been reached.|OK";
} // namespace

// Every case builds its own clock, log, core and manager, because a refused login closes the link
// and would spoil the next case.
TEST_F(CommsManagerLifecycle, LoginResultsAreActedOn)
{
    struct Case
    {
        const char* what;
        std::string body;
        EConnectionState state;
        const char* journal; // events, joined by ","
        // Also the number expected in the log line and in the body of the disconnect packet.
        int closeReason;     // 0: stays linked
        const char* alert;
    };

    // An empty body counts as result 0, so it is accepted. Only result 1 raises loginFailed; 2 and
    // 3 show an alert instead. An unknown result or an unreadable body (0x08 is a protobuf tag
    // with its value missing) changes nothing, and the link stays in StateConnecting.
    const std::vector<Case> cases{
        {"accepted", Int32Body(0), StateAwaitingAuthorisation, "r:made,r:login", 0, nullptr},
        {"accepted, empty body", {}, StateAwaitingAuthorisation, "r:made,r:login", 0, nullptr},
        {"refused", Int32Body(1), StateNotConnected, "r:made,r:loginFailed,r:lost", 4, nullptr},
        {"banned", Int32Body(2), StateNotConnected, "r:made,r:lost", 5, bannedText},
        {"too many clients", Int32Body(3), StateNotConnected, "r:made,r:lost", 6, deniedText},
        {"unknown result", Int32Body(9), StateConnecting, "r:made", 0, nullptr},
        {"malformed body", std::string("\x08", 1), StateConnecting, "r:made", 0, nullptr},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeClock clock;
        RecordingAlerts alerts;
        CapturingLogger log;
        ScriptedCore core;
        // Declared after the clock, alerts, log and core, so it is destroyed before them. The
        // recorder comes later still, as it refers to the manager.
        TestManager manager(TestSettings(clock, alerts, FreeUdpPort()));
        manager.stopTimer();
        manager.SetExpectedVersion(1, 0);
        juce::StringArray journal;
        EventRecorder recorder(manager, journal, "r");

        ASSERT_TRUE(Link(manager, core));
        // Waits for "r:made" first, so that the login events are sure to come after it in the
        // journal.
        ASSERT_TRUE(PumpUntil([&] { return journal.size() == 1; }));

        const auto before = manager.LastPacketReceived();
        // The wait below looks for a changed receive time. With the fake clock standing still, the
        // new time could equal the old one and the wait would run out.
        clock.Advance(1);
        ASSERT_TRUE(core.Send(PayloadLoginResult, c.body));
        ASSERT_TRUE(PumpUntil([&] { return manager.LastPacketReceived() != before; }));
        // What the answer sets off may come on later messages: wait for the state it should
        // reach, then run what is still queued, so that a step beyond it shows too.
        PumpUntil(
            [&]
            { return manager.GetConnectionState() == c.state && journal.joinIntoString(",") == c.journal; });
        TestMessagePump::RunPending();

        EXPECT_EQ(manager.GetConnectionState(), c.state);
        EXPECT_EQ(journal.joinIntoString(","), juce::String(c.journal));
        // A case without an alert expects an empty string. A second alert would be joined on with
        // a comma and fail the comparison.
        EXPECT_EQ(alerts.m_alerts.joinIntoString(","), juce::String(c.alert != nullptr ? c.alert : ""));

        if (c.closeReason != 0)
        {
            EXPECT_FALSE(manager.HasActiveConnection());
            EXPECT_EQ(log.Count("| Closing connection because \"" + juce::String(c.closeReason) + "\""), 1);
            // The disconnect crosses a real socket, so the core may get it some time after the
            // manager has closed.
            ASSERT_TRUE(core.WaitForPackets(1));
            const auto disconnects = core.PacketsOfType(PayloadDisconnect);
            ASSERT_EQ(disconnects.size(), 1u);
            EXPECT_EQ(disconnects[0].body, Int32Body(c.closeReason));
        }
        else
        {
            EXPECT_TRUE(manager.HasActiveConnection());
        }
    }
}

// Both recorders write into one journal, which makes the order between listeners visible as well
// as the order of events.
TEST_F(CommsManagerLifecycle, AuthorisationTellsListenersInOrderThenStartsMeterReception)
{
    juce::StringArray journal;
    EventRecorder first(*m_manager, journal, "first");
    EventRecorder second(*m_manager, journal, "second");
    // Starts as true, so the check below also fails if the authorised handler is never called.
    bool receiverRunningDuringListeners = true;
    second.m_onAuthorised = [&] { receiverRunningDuringListeners = m_manager->IsReceivingMeterData(); };

    LinkToCore();
    EXPECT_EQ(m_manager->GetConnectionState(), StateConnecting);

    CoreSends(PayloadLoginResult, Int32Body(0));
    Authorise(12);

    EXPECT_EQ(m_manager->GetConnectionState(), StateConnected);
    EXPECT_EQ(m_manager->GetClientId(), 12);
    // Each event reaches both listeners, in the order they were created, before the next event
    // begins.
    EXPECT_EQ(journal, juce::StringArray({"first:made", "second:made", "first:login", "second:login",
                                          "first:authorised", "second:authorised"}));
    EXPECT_FALSE(receiverRunningDuringListeners);
    EXPECT_TRUE(m_manager->IsReceivingMeterData());

    // A late "accepted" changes nothing.
    CoreSends(PayloadLoginResult, Int32Body(0));
    // The state must not fall back to StateAwaitingAuthorisation.
    EXPECT_EQ(m_manager->GetConnectionState(), StateConnected);
    // Still three events for each of two recorders.
    EXPECT_EQ(journal.size(), 6);
}

// The link counts as connected and listeners are told, but the client id stays 0, and with that id
// the manager sends no commands.
TEST_F(CommsManagerLifecycle, AuthorisationWithAnEmptyBodyGrantsNoClientId)
{
    juce::StringArray journal;
    EventRecorder recorder(*m_manager, journal, "r");
    LinkToCore();

    CoreSends(PayloadAuthorised);

    EXPECT_EQ(m_manager->GetConnectionState(), StateConnected);
    EXPECT_EQ(m_manager->GetClientId(), 0);
    EXPECT_TRUE(journal.contains("r:authorised"));

    m_manager->CallInvokeCommandFor("DataRoot.Anything.SendPressRelease");
    // This check alone could pass because a packet is still on its way. SentSoFar() settles it by
    // waiting for a later packet to arrive.
    EXPECT_TRUE(m_core.PacketsOfType(PayloadInvokeCommand).empty());
    EXPECT_TRUE(SentSoFar().empty());
}

// Unlike an unreadable login result, an unreadable authorisation still moves the state on; only
// the listeners' authorised event is left out.
TEST_F(CommsManagerLifecycle, MalformedAuthorisationStillMarksTheLinkConnected)
{
    juce::StringArray journal;
    EventRecorder recorder(*m_manager, journal, "r");
    LinkToCore();

    CoreSends(PayloadAuthorised, std::string("\x08", 1));

    EXPECT_EQ(m_manager->GetConnectionState(), StateConnected);
    EXPECT_FALSE(journal.contains("r:authorised"));
}

TEST_F(CommsManagerLifecycle, ServerConfigurationAndDisconnectFromTheCore)
{
    juce::StringArray journal;
    EventRecorder recorder(*m_manager, journal, "r");
    LinkToCore();

    CoreSends(PayloadServerConfiguration);
    EXPECT_TRUE(journal.contains("r:config"));

    CoreSends(PayloadDisconnect, StringBody("core going away"));
    EXPECT_FALSE(m_manager->HasActiveConnection());
    // Reason 3 is ReasonServerRequest. The text the core sent with its disconnect is not written
    // to the log.
    EXPECT_EQ(m_log.Count("| Closing connection because \"3\""), 1);
    EXPECT_EQ(m_log.Count("core going away"), 0);
}

TEST_F(CommsManagerLifecycle, LosingTheSocketClosesWithReasonEight)
{
    juce::StringArray journal;
    EventRecorder recorder(*m_manager, journal, "r");
    LinkToCore();

    // No packet announces this loss, so the test waits for the link to go and not for a new
    // receive time.
    m_core.Disconnect();

    ASSERT_TRUE(PumpUntil([&] { return !m_manager->HasActiveConnection(); }));
    EXPECT_EQ(m_log.Count("| Closing connection because \"8\""), 1);
    EXPECT_TRUE(journal.contains("r:lost"));
    EXPECT_EQ(m_manager->GetConnectionState(), StateNotConnected);
}

// Ticks fall at 0, 500, 1001 and 2001 ms. The second is too early, and the fourth comes exactly
// 1000 ms after the last heartbeat, which must be exceeded, not just reached. Four ticks therefore
// give two heartbeats.
TEST_F(CommsManagerLifecycle, HeartbeatGoesOutAtOnceThenOncePerSecond)
{
    LinkToCore();

    m_manager->timerCallback(); // first tick: at once
    m_clock.Advance(500);
    m_manager->timerCallback(); // too early
    m_clock.Advance(501);
    m_manager->timerCallback(); // 1001 ms later
    m_clock.Advance(1000);
    m_manager->timerCallback(); // exactly 1000 ms: not yet

    EXPECT_EQ(TypesOf(SentSoFar()), (std::vector<int>{PayloadHeartbeat, PayloadHeartbeat}));
}

TEST_F(CommsManagerLifecycle, SilentCoreIsTimedOutWhenNoPacketArrivesEither)
{
    LinkToCore();
    Authorise();

    // The core never answers, so silence grows by 1001 ms a round. The loop ends as soon as the
    // link is closed, and eight rounds are the most it may take.
    for (int tick = 0; tick < 8 && m_manager->HasActiveConnection(); ++tick)
    {
        m_manager->timerCallback();
        m_clock.Advance(1001);
    }

    EXPECT_FALSE(m_manager->HasActiveConnection());

    const auto lines = m_log.Lines();
    // If no line matches, [0] gives an empty string and indexOf gives -1, so the comparisons below
    // fail and nothing is read out of range.
    const auto heartbeatWarning = lines.indexOf(m_log.Matching("| Time since last heartbeat: ")[0]);
    const auto packetWarning = lines.indexOf(m_log.Matching("| Time since last packet too long: ")[0]);
    const auto closing = lines.indexOf(m_log.Matching("| Closing connection because \"7\"")[0]);
    EXPECT_GE(heartbeatWarning, 0);
    EXPECT_LT(heartbeatWarning, packetWarning);
    EXPECT_LT(packetWarning, closing);
    EXPECT_TRUE(m_log.Matching("Time since last packet too long: ")[0].endsWith("ms. Timing out on Core."));
    // Reason 7 in the log and ReasonHeartbeatTimeout in the packet are the same number.
    ASSERT_TRUE(PumpUntil([this] { return !m_core.PacketsOfType(PayloadDisconnect).empty(); }));
    EXPECT_EQ(m_core.PacketsOfType(PayloadDisconnect)[0].body,
              Int32Body(CommsManager::ReasonHeartbeatTimeout));
}

// Missing heartbeats lead only to a warning; it takes missing packets of every kind to close the
// link.
TEST_F(CommsManagerLifecycle, CoreThatSendsPacketsButNoHeartbeatsIsWarnedAboutButKept)
{
    LinkToCore();
    Authorise();

    for (int tick = 0; tick < 10; ++tick)
    {
        m_manager->timerCallback();
        m_clock.Advance(1001);
        // Handed straight to the manager, without the socket. It renews the time of the last
        // packet but not that of the last heartbeat.
        m_manager->DispatchPacketMessage(PacketBytes(PayloadValueChanged, 1, ""));
    }

    EXPECT_TRUE(m_manager->HasActiveConnection());
    // A lower bound only: the ten rounds cover about 10 seconds, and how many of them warn depends
    // on the manager's limit.
    EXPECT_GE(m_log.Count("| Time since last heartbeat: "), 4);
    EXPECT_EQ(m_log.Count("Timing out on Core."), 0);
}

TEST_F(CommsManagerLifecycle, HeartbeatsFromTheCoreKeepTheLinkQuiet)
{
    LinkToCore();
    Authorise();

    for (int tick = 0; tick < 10; ++tick)
    {
        m_manager->timerCallback();
        m_clock.Advance(1001);
        // CoreSends moves the clock by 1 ms more, so a round lasts 1002 ms.
        CoreSends(PayloadHeartbeat);
    }

    EXPECT_TRUE(m_manager->HasActiveConnection());
    EXPECT_EQ(m_log.Count("| Time since last heartbeat: "), 0);
}

TEST_F(CommsManagerLifecycle, LateTimerSkipsOneSupervision)
{
    LinkToCore();
    Authorise();
    // Gives the late tick an earlier one to lag behind.
    m_manager->timerCallback();

    // The message thread was blocked for much longer than the time-out.
    m_clock.Advance(7000);
    // A tick this late neither warns nor closes, although the last packet is 7000 ms old: while
    // the thread was blocked, packets could not be handled either.
    m_manager->timerCallback();
    EXPECT_TRUE(m_manager->HasActiveConnection());
    EXPECT_EQ(m_log.Count("| Time since last heartbeat: "), 0);

    // The next regular tick supervises again.
    m_clock.Advance(1001);
    m_manager->timerCallback();
    // One punctual tick is enough, since the silence has now reached 8001 ms.
    EXPECT_FALSE(m_manager->HasActiveConnection());
}

// Close does its whole clean-up with no link present; only the disconnect packet is left out.
TEST_F(CommsManagerLifecycle, CloseWithoutALinkStillResetsTellsAndPauses)
{
    juce::StringArray journal;
    EventRecorder recorder(*m_manager, journal, "r");

    m_manager->Close(CommsManager::ReasonHeartbeatTimeout);

    EXPECT_EQ(journal, juce::StringArray({"r:lost"}));
    EXPECT_EQ(m_manager->GetConnectionState(), StateNotConnected);
    EXPECT_EQ(m_manager->GetClientId(), 0);
    // The pause goes through the clock, so the fake one notes 2000 ms and the test does not have
    // to wait.
    EXPECT_EQ(m_clock.m_sleeps, (std::vector<int>{2000}));
    EXPECT_FALSE(m_manager->IsClosing());
    EXPECT_TRUE(m_core.Packets().empty());
}

// A handler may call Close while a close is running. The inner call must return after logging, or
// it would raise connection lost again and recurse without end.
TEST_F(CommsManagerLifecycle, CloseFromInsideAConnectionLostHandlerOnlySaysSo)
{
    juce::StringArray journal;
    EventRecorder recorder(*m_manager, journal, "r");
    bool closingSeen = false;
    recorder.m_onLost = [&]
    {
        closingSeen = m_manager->IsClosing();
        m_manager->Close(CommsManager::ReasonServerRequest);
    };

    LinkToCore();
    Authorise(4);
    m_manager->Close(CommsManager::ReasonLoginFailed);

    EXPECT_TRUE(closingSeen);
    EXPECT_EQ(m_log.Count("| Asked to close connection because \"3\" but already closing..."), 1);
    // The refused inner call logs "Asked to close", which this text does not match, so only the
    // outer close is counted.
    EXPECT_EQ(m_log.Count("| Closing connection because "), 1);
    EXPECT_EQ(journal.joinIntoString(","), "r:made,r:authorised,r:lost");

    ASSERT_TRUE(m_core.WaitForPackets(1));
    const auto disconnects = m_core.PacketsOfType(PayloadDisconnect);
    ASSERT_EQ(disconnects.size(), 1u);
    // The outer reason, ReasonLoginFailed, is the one sent, not the handler's 3. It happens to
    // equal the client id 4 checked next.
    EXPECT_EQ(disconnects[0].body, Int32Body(4));
    // The disconnect still carries the id granted by Authorise(4).
    EXPECT_EQ(disconnects[0].header.m_clientId, 4);
}

// Closing drops the link but not the listeners, so they need not register again for the next
// connection.
TEST_F(CommsManagerLifecycle, RegistrationsSurviveAClose)
{
    RecordingListener listener;
    m_manager->RegisterForNotifications(&listener, "DataRoot.Value");
    LinkToCore();
    m_manager->Close(CommsManager::ReasonServerRequest);

    EXPECT_EQ(m_manager->CountInList("DataRoot.Value", &listener), 1);
}
