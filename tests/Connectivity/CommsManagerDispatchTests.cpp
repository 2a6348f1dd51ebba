// Subscriptions, sending and dispatch of the comms manager.
#include "CommsManagerTestFixture.h"

using namespace ConnectivityTest;

namespace
{
const juce::String valuePath("DataRoot.HomePage.Brightness.Value");

// Value-changed packet for a path, with the Int32 body of 3. The version defaults to 1.0, which
// the manager must accept for the dispatching tests to see a payload; pass another one to provoke
// a refusal.
juce::MemoryBlock ValuePacket(const juce::String& path, juce::uint16 major = 1, juce::uint16 minor = 0)
{
    return PacketBytes(PayloadValueChanged, VantorTargetHash(path), Int32Body(3), major, minor);
}
} // namespace

using CommsManagerDispatch = LinkedManagerTest;

// The table holds a listener and path pair once, so the second registration returns the same id,
// the hash of the path, and sends no second subscribe. One unregister call is then enough to
// remove the pair and send the single unsubscribe.
TEST_F(CommsManagerDispatch, ListenerRegisteredTwiceStandsOnceAndIsSubscribedAndUnsubscribedOnce)
{
    LinkToCore();
    RecordingListener listener;

    const auto id = m_manager->RegisterForNotifications(&listener, valuePath);
    EXPECT_EQ(m_manager->RegisterForNotifications(&listener, valuePath), id);
    EXPECT_EQ(id, VantorTargetHash(valuePath));

    m_manager->DispatchPacketMessage(ValuePacket(valuePath));
    EXPECT_EQ(listener.m_payloads.size(), 1u);

    m_manager->UnregisterForNotifications(static_cast<PacketListener*>(&listener));
    EXPECT_EQ(m_manager->CountInList(valuePath, &listener), 0);
    // The same packet again: the count staying at 1 shows that the entry is really gone from the
    // dispatch, not just from CountInList.
    m_manager->DispatchPacketMessage(ValuePacket(valuePath));
    EXPECT_EQ(listener.m_payloads.size(), 1u);

    const auto sent = SentSoFar();
    EXPECT_EQ(TypesOf(sent), (std::vector<int>{PayloadSubscribe, PayloadUnsubscribe}));

    for (const auto& packet : sent)
        EXPECT_EQ(packet.target, id);

    EXPECT_EQ(sent[0].body, StringBody(valuePath.toStdString()));
    EXPECT_EQ(sent[1].body, std::string("\x08\x01", 2)); // ZelProperty_Boolean true
    // The listener is told of its path on both calls, although the second one adds no entry and
    // sends nothing.
    EXPECT_EQ(listener.m_registeredPaths.joinIntoString("|"), valuePath + "|" + valuePath);
}

// The subscription belongs to the path, not to a listener: while the second one remains, no
// unsubscribe may go out, or the core would stop sending values that are still wanted.
TEST_F(CommsManagerDispatch, UnregisteringOneOfTwoListenersLeavesTheOtherReceivingAndThePathSubscribed)
{
    LinkToCore();
    RecordingListener first, second;
    m_manager->RegisterForNotifications(&first, valuePath);
    m_manager->RegisterForNotifications(&second, valuePath);

    m_manager->UnregisterForNotifications(static_cast<PacketListener*>(&first));
    m_manager->DispatchPacketMessage(ValuePacket(valuePath));

    EXPECT_TRUE(first.m_payloads.empty());
    EXPECT_EQ(second.m_payloads.size(), 1u);
    EXPECT_EQ(TypesOf(SentSoFar()), (std::vector<int>{PayloadSubscribe}));
}

TEST_F(CommsManagerDispatch, RemovingTheLastListenerOfOnePathUnsubscribesItOnceThenOrLater)
{
    LinkToCore();
    RecordingListener listener;
    m_manager->RegisterForNotifications(&listener, valuePath);
    m_manager->RegisterForNotifications(&listener, "DataRoot.Other");

    // The listener is the only one on this path, so the unsubscribe goes out here, while its other
    // path stays registered.
    m_manager->UnRegisterSpecificPropertyForNotifications(&listener, valuePath);
    // Removing a path that was never registered must send nothing; a stray packet would show up in
    // the exact list of four checked below.
    m_manager->UnRegisterSpecificPropertyForNotifications(&listener, "DataRoot.NeverRegistered");
    m_manager->DispatchPacketMessage(ValuePacket(valuePath));
    EXPECT_TRUE(listener.m_payloads.empty());

    // Only DataRoot.Other is left by now, so this adds one unsubscribe and does not repeat the one
    // for valuePath.
    m_manager->UnregisterForNotifications(static_cast<PacketListener*>(&listener));

    const auto sent = SentSoFar();
    EXPECT_EQ(TypesOf(sent),
              (std::vector<int>{PayloadSubscribe, PayloadSubscribe, PayloadUnsubscribe, PayloadUnsubscribe}));
    EXPECT_EQ(sent[2].target, VantorTargetHash(valuePath));
    EXPECT_EQ(sent[3].target, VantorTargetHash("DataRoot.Other"));
}

// A command needs the client id that comes with the authorisation, and one invoked earlier puts
// nothing on the wire. A changed value is sent as soon as there is a link.
TEST_F(CommsManagerDispatch, CommandsWaitForAClientIdValuesDoNot)
{
    LinkToCore();

    m_manager->CallInvokeCommandFor("DataRoot.HomePage.Refresh.SendPressRelease");
    m_manager->SendValueChangedMsg(valuePath, juce::String("42"));
    EXPECT_EQ(TypesOf(SentSoFar()), (std::vector<int>{PayloadValueChanged}));

    Authorise(9);
    // Drops the value packet from above and whatever arrived during the authorisation, so that the
    // next list holds just the second command.
    m_core.ClearPackets();
    m_manager->CallInvokeCommandFor("DataRoot.HomePage.Refresh.SendPressRelease");

    const auto sent = SentSoFar();
    ASSERT_EQ(TypesOf(sent), (std::vector<int>{PayloadInvokeCommand}));
    // A command is addressed to the system target and carries its own path in the body, unlike a
    // value, whose target is the hash of its path.
    EXPECT_EQ(sent[0].target, VantorTargetHash(systemTarget));
    EXPECT_EQ(sent[0].header.m_clientId, 9);
    EXPECT_EQ(sent[0].body, StringBody("DataRoot.HomePage.Refresh.SendPressRelease"));
}

// Without a link the registration is still entered in the table, while the value and the command
// are dropped. None of the three counts as a write failure, so the log stays free of socket
// errors.
TEST_F(CommsManagerDispatch, WithoutALinkNothingIsSentButTheTableChanges)
{
    RecordingListener listener;
    m_manager->RegisterForNotifications(&listener, valuePath);
    m_manager->SendValueChangedMsg(valuePath, juce::String("x"));
    m_manager->CallInvokeCommandFor("Anything");
    EXPECT_EQ(m_manager->CountInList(valuePath, &listener), 1);
    EXPECT_EQ(m_log.Count("Could not write to socket"), 0);

    // Linking alone does not make up for the earlier calls. The registered path is subscribed only
    // once the core authorises the client, which does not happen in this test.
    LinkToCore();
    EXPECT_TRUE(SentSoFar().empty());
}

// Runs packets of different versions and shapes through one manager and one listener, checking
// three effects of each: whether the listener is called, whether the time of the last packet moves
// and what is logged.
TEST_F(CommsManagerDispatch, ReceivedPacketsAreCheckedForTheirProtocolVersion)
{
    RecordingListener listener;
    m_manager->RegisterForNotifications(&listener, valuePath);

    struct Case
    {
        const char* what;
        juce::MemoryBlock packet;
        int expectedMajor, expectedMinor;
        const char* warning; // null: no warning
        bool refreshesTime;
        size_t calls;
    };

    // The version must match exactly: 1.1 is refused where 1.0 is expected, although only the
    // minor number is newer. A refused packet warns and leaves the time alone. The header size of
    // 15 passes the version check, so it refreshes the time, yet it delivers nothing and logs
    // nothing. Four bytes are too few to hold a version and are reported as 0.0.
    const std::vector<Case> cases{
        {"matching", ValuePacket(valuePath), 1, 0, nullptr, true, 1},
        {"newer minor", ValuePacket(valuePath, 1, 1), 1, 0, "expected version [1,0] - received version [1,1]",
         false, 0},
        {"header size 15", PacketBytes(PayloadValueChanged, VantorTargetHash(valuePath), "", 1, 0, 15), 1, 0,
         nullptr, true, 0},
        {"four bytes", juce::MemoryBlock("\x10\0\0\0", 4), 1, 0,
         "expected version [1,0] - received version [0,0]", false, 0},
        {"still expecting 0.0", ValuePacket(valuePath), 0, 0,
         "expected version [0,0] - received version [1,0]", false, 0},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Log and payloads are shared by all cases and must be emptied here, or the counts below
        // would include those of the case before.
        m_log.Clear();
        listener.m_payloads.clear();
        m_manager->SetExpectedVersion(c.expectedMajor, c.expectedMinor);
        // The fake clock moves only when told to. Without this step a refreshed time could equal
        // the old one, and the comparison with before would miss the refresh.
        m_clock.Advance(10);
        const auto before = m_manager->LastPacketReceived();

        m_manager->DispatchPacketMessage(c.packet);

        EXPECT_EQ(listener.m_payloads.size(), c.calls);
        EXPECT_EQ(m_manager->LastPacketReceived() != before, c.refreshesTime);

        if (c.warning != nullptr)
        {
            // Asserted rather than expected, because the lines below index the first entry.
            ASSERT_EQ(m_log.Lines().size(), 1);
            EXPECT_TRUE(m_log.Lines()[0].contains("| Warning | Comms Manager "));
            EXPECT_TRUE(
                m_log.Lines()[0].endsWith("| Incompatible packet received - " + juce::String(c.warning)));
        }
        else
        {
            EXPECT_TRUE(m_log.Lines().isEmpty());
        }
    }
}

TEST_F(CommsManagerDispatch, PayloadWithoutListenerIsDroppedSilently)
{
    m_manager->DispatchPacketMessage(ValuePacket("DataRoot.Nobody"));
    EXPECT_TRUE(m_log.Lines().isEmpty());
}

// The numbers belong to the listeners, not to their turns: registering b, a, c must give 2, 1, 3.
// An order by declaration would give 1, 2, 3 instead.
TEST_F(CommsManagerDispatch, ListenersAreCalledInRegistrationOrder)
{
    std::vector<int> order;
    RecordingListener a, b, c;
    a.m_onPayload = [&] { order.push_back(1); };
    b.m_onPayload = [&] { order.push_back(2); };
    c.m_onPayload = [&] { order.push_back(3); };

    m_manager->RegisterForNotifications(&b, valuePath);
    m_manager->RegisterForNotifications(&a, valuePath);
    m_manager->RegisterForNotifications(&c, valuePath);
    m_manager->DispatchPacketMessage(ValuePacket(valuePath));

    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(CommsManagerDispatch, SlowListenerAndSlowPacketAreWarnedAbout)
{
    RecordingListener slow;
    // The listener takes its time by moving the fake clock 1500 ms forward, so both measurements
    // see exactly that span and the test itself does not wait.
    slow.m_onPayload = [this] { m_clock.Advance(1500); };
    m_manager->RegisterForNotifications(&slow, valuePath);

    m_manager->DispatchPacketMessage(ValuePacket(valuePath));

    const auto lines = m_log.Lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains("| Warning | Comms Manager "));
    // The class is named as the source spells it, not in the compiler's encoding.
    EXPECT_TRUE(lines[0].endsWith("| ProcessPayload for ConnectivityTest::RecordingListener took longer than "
                                  "the heartbeat period: 1500ms"))
        << lines[0];
    // The whole packet is timed around its listeners, so its warning follows the listener's and
    // reports the same 1500 ms.
    EXPECT_TRUE(lines[1].endsWith("| PacketReceived took longer than the heartbeat period: 1500ms"));
}

// A run of failures is logged at its first write only, so that a dead link does not fill the log.
// Three failed sends give one line.
TEST_F(CommsManagerDispatch, WriteFailuresAreLoggedOncePerRun)
{
    m_manager->AdoptUnconnectedLink();

    for (int i = 0; i < 3; ++i)
        m_manager->SendValueChangedMsg(valuePath, juce::String("fails"));

    EXPECT_EQ(m_log.Count("| Error | Comms Manager "), 1);

    LinkToCore();
    // A write that gets through ends the run. The next failure is therefore logged again, and the
    // log, which is not cleared in between, holds two lines at the end.
    m_manager->SendValueChangedMsg(valuePath, juce::String("works"));

    m_manager->AdoptUnconnectedLink();
    m_manager->SendValueChangedMsg(valuePath, juce::String("fails again"));

    EXPECT_EQ(m_log.Count("| Could not write to socket"), 2);
}

TEST_F(CommsManagerDispatch, IntegerArraysAreSentUnpacked)
{
    LinkToCore();
    const int values[] = {3, 1, 2};
    m_manager->SendValueChangedMsg("DataRoot.HomePage.TileOrder", values, 3);
    // A count of zero still sends a packet, with an empty body, so that the core learns of an
    // array that has become empty.
    m_manager->SendValueChangedMsg("DataRoot.HomePage.TileOrder", values, 0);

    const auto sent = SentSoFar();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, PayloadValueChanged);
    EXPECT_EQ(sent[0].target, VantorTargetHash("DataRoot.HomePage.TileOrder"));
    // Unpacked means that the tag 0x08 (field 1, varint) stands before each value: 08 03, 08 01,
    // 08 02. The packed form of the same array would be 0A 03 03 01 02.
    EXPECT_EQ(sent[0].body, std::string("\x08\x03\x08\x01\x08\x02", 6));
    EXPECT_EQ(sent[1].body, std::string());
}

// Commands use the same table and the same dispatch as values but involve no subscription: neither
// listening nor leaving sends a packet. Registering twice again leaves one entry, so one packet
// means one call.
TEST_F(CommsManagerDispatch, CommandListenersListenOnceWithoutSendingAndLeave)
{
    LinkToCore();
    RecordingListener listener;
    const auto id = m_manager->ListenForCommand(&listener, "GoToHome");
    EXPECT_EQ(m_manager->ListenForCommand(&listener, "GoToHome"), id);
    EXPECT_EQ(id, VantorTargetHash("GoToHome"));
    // A command listener is not told of a registered path; it is given the command's id instead,
    // once for each ListenForCommand call, hence the two ids checked at the end.
    EXPECT_TRUE(listener.m_registeredPaths.isEmpty());

    m_manager->DispatchPacketMessage(PacketBytes(PayloadInvokeCommand, id, ""));
    EXPECT_EQ(listener.m_payloads.size(), 1u);

    m_manager->UnregisterForNotifications(&listener);
    m_manager->DispatchPacketMessage(PacketBytes(PayloadInvokeCommand, id, ""));
    EXPECT_EQ(listener.m_payloads.size(), 1u);
    EXPECT_EQ(listener.m_commandIds.size(), 2u);
    EXPECT_TRUE(SentSoFar().empty());
}

// All groups share one target, so the listener gets a single table entry and is told of the path
// once. The request names the group, though, and has to go out on each call, or the core would not
// hear of groups 2 to 11.
TEST_F(CommsManagerDispatch, MeterRegistrationStandsOnceButRequestsEveryTime)
{
    LinkToCore();
    RecordingListener listener;

    for (int group = 1; group <= 11; ++group)
        m_manager->RegisterForMeterData(&listener, meterTarget, (Vantor::ZelProperties::GuiMeterGroup)group);

    EXPECT_EQ(m_manager->CountInList(meterTarget, &listener), 1);
    EXPECT_EQ(listener.m_registeredPaths.size(), 1);

    const auto sent = SentSoFar();
    ASSERT_EQ(sent.size(), 11u);

    for (int group = 1; group <= 11; ++group)
    {
        // Groups count from 1 and packets from 0: the request for group 1 is sent[0], that for
        // group 11 is sent[10].
        const auto& packet = sent[(size_t)group - 1];
        EXPECT_EQ(packet.type, PayloadMeterDataRequest);
        EXPECT_EQ(packet.target, VantorTargetHash("meters"));

        Vantor::ZelProperties::UdpMeterDataRequest request;
        ASSERT_TRUE(request.ParseFromString(packet.body));
        EXPECT_EQ((int)request.metergroup(), group);
        EXPECT_EQ(request.meterdatatype(), 0);
    }
}

// One call sends both packets, and their order is part of the exchange: the capabilities go first,
// then the login request with an empty body. The argument travels as the target view model
// version.
TEST_F(CommsManagerDispatch, ClientCapabilitiesThenLoginRequest)
{
    LinkToCore();
    m_manager->SendClientCapabilities(1);

    const auto sent = SentSoFar();
    ASSERT_EQ(TypesOf(sent), (std::vector<int>{PayloadClientCapabilities, PayloadLoginRequest}));

    Vantor::ZelProperties::ZelPropertyClientCapabilities capabilities;
    ASSERT_TRUE(capabilities.ParseFromString(sent[0].body));
    EXPECT_EQ(capabilities.connectionname(), juce::SystemStats::getComputerName().toStdString());
    EXPECT_EQ(capabilities.targetviewmodelversion(), 1u);
    EXPECT_TRUE(sent[1].body.empty());

    for (const auto& packet : sent)
        EXPECT_EQ(packet.target, VantorTargetHash(systemTarget));
}

TEST_F(CommsManagerDispatch, FeatureSetKeepsEachNameOnceInOrderOfFirstArrival)
{
    VantorOrvoFeatureSet features(*m_manager);

    // Hands a payload straight to the feature set, without a packet or the manager's dispatch. The
    // names are serialised as a string array, and the type can be changed to show that other
    // payloads are ignored.
    const auto send = [&](std::initializer_list<const char*> names, int type = PayloadFeatureSet)
    {
        Vantor::ZelProperties::ZelPropertyStringArray array;

        for (auto* name : names)
            array.add_m_value(name);

        TargetedPayload payload(VantorTargetHash(systemTarget));
        payload.m_type = type;
        const auto body = array.SerializeAsString();
        payload.m_body.replaceAll(body.data(), body.size());
        features.ProcessPayload(payload);
    };

    send({"Meters", "Mixer"});
    // Mixer is known already and keeps its place. The comparison is case-sensitive, so mixer
    // counts as a new name and is appended before Loudness.
    send({"Mixer", "mixer", "Loudness"});
    send({"Ignored"}, PayloadValueChanged);

    EXPECT_EQ(features.m_featureNames, juce::StringArray({"Meters", "Mixer", "mixer", "Loudness"}));
}

TEST(ConnectionEventListener, StandsInTheListOnceAndLeavesItWhenDestroyed)
{
    FakeClock clock;
    RecordingAlerts alerts;
    TestManager manager(TestSettings(clock, alerts));
    manager.stopTimer();

    juce::StringArray journal;
    // The recorder joins the manager's list in its constructor: second is never added by hand and
    // is still told of the loss. The explicit add of first below is therefore a repeat and must
    // not produce a second "first:lost".
    auto first = std::make_unique<EventRecorder>(manager, journal, "first");
    EventRecorder second(manager, journal, "second");
    manager.AddConnectionEventListener(first.get());

    manager.Close(CommsManager::ReasonLoginFailed);
    EXPECT_EQ(journal, juce::StringArray({"first:lost", "second:lost"}));

    // Destroying the recorder takes it off the list. If it stayed, the next Close would call
    // through a dangling pointer.
    first.reset();
    journal.clear();
    manager.Close(CommsManager::ReasonLoginFailed);
    EXPECT_EQ(journal, juce::StringArray({"second:lost"}));
}

// On POSIX systems a write to a connection whose peer has gone can raise SIGPIPE, which ends the
// process by default. Getting as far as the last check is thus part of what is tested.
TEST_F(CommsManagerDispatch, WritingToALinkWhoseCoreHasGoneFailsWithoutEndingTheProcess)
{
    LinkToCore();
    m_core.Disconnect();

    // The first writes may still go into the socket's buffer: write until one fails (the message
    // thread runs nothing meanwhile, so the link stays as the writes found it), then a few more.
    const auto failed = [&] { return m_log.Count("| Could not write to socket") > 0; };
    for (const auto end = juce::Time::getMillisecondCounter() + 30000;
         !failed() && juce::Time::getMillisecondCounter() < end;)
    {
        m_manager->SendValueChangedMsg(valuePath, juce::String("after the core went"));
        juce::Thread::sleep(10);
    }
    // Tells a real write failure from the loop having run into its limit of 30 seconds.
    ASSERT_TRUE(failed());
    for (int i = 0; i < 5; ++i)
        m_manager->SendValueChangedMsg(valuePath, juce::String("after the core went"));

    // The five further sends fail within the same run, so they add no line to the first.
    EXPECT_EQ(m_log.Count("| Could not write to socket"), 1);
}

TEST_F(CommsManagerDispatch, PacketDispatchedFromInsideAListenerLeavesTheOuterPayloadIntact)
{
    // A listener that runs a nested message loop can receive the next frame
    // while the current one is still being handed out.
    struct BodyListener : public PacketListener
    {
        void ProcessPayload(const TargetedPayload& payload) override
        {
            // The callback, and with it the nested dispatch, must run before the payload is read.
            // If the nested packet overwrote storage that the outer payload points to, the body
            // recorded here would be 9 instead of 3.
            if (m_onPayload)
                m_onPayload();
            m_seen.push_back({payload.m_targetId, std::string(static_cast<const char*>(payload.GetBodyData()),
                                                              (size_t)payload.GetBodySize())});
        }

        std::vector<std::pair<juce::int64, std::string>> m_seen;
        std::function<void()> m_onPayload;
    };

    const juce::String otherPath("DataRoot.HomePage.Contrast.Value");
    BodyListener outer, inner;
    bool nested = false;
    outer.m_onPayload = [&]
    {
        if (std::exchange(nested, true))
            return;

        m_manager->DispatchPacketMessage(
            PacketBytes(PayloadValueChanged, VantorTargetHash(otherPath), Int32Body(9)));
    };

    m_manager->RegisterForNotifications(&outer, valuePath);
    m_manager->RegisterForNotifications(&inner, otherPath);

    // The second round repeats the nesting on whatever state the first one left behind. Its outer
    // body is 4 instead of 3, so data left over from round 0 cannot pass for the new value.
    for (int round = 0; round < 2; ++round)
    {
        nested = false;
        outer.m_seen.clear();
        inner.m_seen.clear();
        m_manager->DispatchPacketMessage(
            PacketBytes(PayloadValueChanged, VantorTargetHash(valuePath), Int32Body(3 + round)));

        using Seen = std::vector<std::pair<juce::int64, std::string>>;
        EXPECT_EQ(outer.m_seen, (Seen{{VantorTargetHash(valuePath), Int32Body(3 + round)}}))
            << "round " << round;
        EXPECT_EQ(inner.m_seen, (Seen{{VantorTargetHash(otherPath), Int32Body(9)}})) << "round " << round;
    }

    m_manager->UnregisterForNotifications(&outer);
    m_manager->UnregisterForNotifications(&inner);
}

TEST(ConnectionEventListener, LeavingOrJoiningDuringANotificationSkipsNoOtherListener)
{
    // Three listeners a, b, c; while `acting` is told of the lost link,
    // `leaving` leaves the list (or, with -1, a new listener d joins).
    struct Case
    {
        int acting;
        int leaving;
        juce::StringArray firstClose;
        juce::StringArray secondClose;
    };

    // In the first case, a loop with a plain index would skip b: once a removes itself at index 0,
    // b moves there and index 1 is already c. In the second, b leaves before its turn and must not
    // be told at all. In the last, d joins during the first close and hears only of the next.
    const Case cases[] = {
        {0, 0, {"a:lost", "b:lost", "c:lost"}, {"b:lost", "c:lost"}}, // leaves itself
        {0, 1, {"a:lost", "c:lost"}, {"a:lost", "c:lost"}},           // one not yet told
        {1, 0, {"a:lost", "b:lost", "c:lost"}, {"b:lost", "c:lost"}}, // one already told
        {2, 1, {"a:lost", "b:lost", "c:lost"}, {"a:lost", "c:lost"}}, // the last removes another
        {0, -1, {"a:lost", "b:lost", "c:lost"}, {"a:lost", "b:lost", "c:lost", "d:lost"}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE("acting " + std::to_string(c.acting) + ", leaving " + std::to_string(c.leaving));

        FakeClock clock;
        RecordingAlerts alerts;
        TestManager manager(TestSettings(clock, alerts));
        manager.stopTimer();

        juce::StringArray journal;
        // The recorders are declared after the manager and the journal, so they are destroyed
        // first and can still leave the manager's list. The joined one lives outside the callback
        // because it has to last until the second close.
        std::unique_ptr<EventRecorder> recorders[3];
        std::unique_ptr<EventRecorder> joined;
        const char* names[] = {"a", "b", "c"};

        for (int i = 0; i < 3; ++i)
            recorders[i] = std::make_unique<EventRecorder>(manager, journal, names[i]);

        bool acted = false;
        recorders[c.acting]->m_onLost = [&]
        {
            // The acting listener is told of both closes, but changes the list during the first
            // only. The second close then shows the list as that single change left it.
            if (std::exchange(acted, true))
                return;

            if (c.leaving >= 0)
                manager.RemoveConnectionEventListener(recorders[c.leaving].get());
            else
                joined = std::make_unique<EventRecorder>(manager, journal, "d");
        };

        manager.Close(CommsManager::ReasonLoginFailed);
        EXPECT_EQ(journal, c.firstClose);

        journal.clear();
        manager.Close(CommsManager::ReasonLoginFailed);
        EXPECT_EQ(journal, c.secondClose);
    }
}

// A packet's listeners may change while it is being handed out. One that an earlier handler
// removes must no longer be called, since its owner may already have destroyed it, and those after
// it must still get their turn.
TEST_F(CommsManagerDispatch, ListenerDeregisteredByAnEarlierHandlerOfThePacketIsNotCalled)
{
    RecordingListener first, second, third;
    m_manager->RegisterForNotifications(&first, valuePath);
    m_manager->RegisterForNotifications(&second, valuePath);
    m_manager->RegisterForNotifications(&third, valuePath);

    // Both ways of leaving: every path at once, or this one path locally.
    first.m_onPayload = [&] { m_manager->UnregisterForNotifications(&second); };
    m_manager->DispatchPacketMessage(ValuePacket(valuePath));

    EXPECT_EQ(first.m_payloads.size(), 1u);
    EXPECT_TRUE(second.m_payloads.empty());
    EXPECT_EQ(third.m_payloads.size(), 1u);

    // Now first removes third by the other call, second having left with the previous packet. The
    // counts run over both packets: first reaches 2, while third stays at the 1 it already had.
    first.m_onPayload = [&] { m_manager->UnRegisterSpecificPropertyForNotifications(&third, valuePath); };
    m_manager->DispatchPacketMessage(ValuePacket(valuePath));

    EXPECT_EQ(first.m_payloads.size(), 2u);
    EXPECT_EQ(third.m_payloads.size(), 1u);
}
