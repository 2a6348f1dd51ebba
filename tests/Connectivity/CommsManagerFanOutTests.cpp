// One subscription per path: the first listener subscribes, later ones are served the path's last
// value, the last one to leave unsubscribes, and a new link subscribes every listened path once.
#include "CommsManagerTestFixture.h"

#include <algorithm>
#include <set>
#include <thread>

using namespace ConnectivityTest;

namespace
{
const juce::String sharedPath("DataRoot.PluginMixer.AutoSelectChannelStrip.BoolLedState");

/** Records the bodies it is given, in order. */
class BodyListener : public PacketListener
{
public:
    void ProcessPayload(const TargetedPayload& payload) override
    {
        m_bodies.emplace_back(static_cast<const char*>(payload.GetBodyData()), (size_t)payload.GetBodySize());
        if (m_onPayload)
            m_onPayload();
    }

    std::vector<std::string> m_bodies;
    std::function<void()> m_onPayload;
};

using Bodies = std::vector<std::string>;
} // namespace

class CommsManagerFanOut : public LinkedManagerTest
{
protected:
    /** Runs the message queue until everything posted so far has run: the queue keeps its order,
        so a message posted now runs after every served value already waiting. */
    void Settle()
    {
        bool reached = false;
        juce::MessageManager::callAsync([&reached] { reached = true; });
        ASSERT_TRUE(PumpUntil([&] { return reached; }));
    }

    void CoreValue(const std::string& body)
    {
        CoreSends(PayloadValueChanged, body, VantorTargetHash(m_path));
    }

    /** The subscribes and unsubscribes of the path that the core received, as "+shared" and
        "-shared". */
    juce::StringArray Subscriptions()
    {
        juce::StringArray lines;
        const auto sent = SentSoFar();
        m_core.ClearPackets(); // the next call waits for a fence of its own

        for (const auto& packet : sent)
        {
            if (packet.target != VantorTargetHash(m_path))
                continue;
            if (packet.type == PayloadSubscribe)
                lines.add("+shared");
            else if (packet.type == PayloadUnsubscribe)
                lines.add("-shared");
        }
        return lines;
    }

    juce::String m_path = sharedPath;
};

TEST_F(CommsManagerFanOut, OrdersOfEventsOnOnePath)
{
    // A script of steps on the shared path: "A+" registers A, "A-" unregisters it from every
    // path, "A/" removes it from this path alone, "=x" is the core sending the value x (an
    // Int32 of x; "=" alone the empty body), "!x" the same value handed to the dispatch at once,
    // before anything posted runs, "~" runs everything posted so far.
    struct Case
    {
        const char* what;
        std::vector<std::string> steps;
        Bodies a, b;
        juce::StringArray wire;
    };

    const auto v = [](int x) { return Int32Body(x); };

    const Case cases[] = {
        {"a late listener is served once, the first is not called again",
         {"A+", "=1", "B+", "~"},
         {v(1)},
         {v(1)},
         {"+shared"}},
        {"listeners before the first answer all wait for it",
         {"A+", "B+", "~", "=1", "~"},
         {v(1)},
         {v(1)},
         {"+shared"}},
        {"leaving before the served value is delivered",
         {"A+", "=1", "B+", "B-", "~"},
         {v(1)},
         {},
         {"+shared"}},
        {"leaving the one path before the served value is delivered",
         {"A+", "=1", "B+", "B/", "~"},
         {v(1)},
         {},
         {"+shared"}},
        {"leaving and joining again before delivery is served once",
         {"A+", "=1", "B+", "B-", "B+", "~"},
         {v(1)},
         {v(1)},
         {"+shared"}},
        {"a newer value reaches the late listener instead of the one it joined with",
         {"A+", "=1", "B+", "!2", "~"},
         {v(1), v(2)},
         {v(2)},
         {"+shared"}},
        {"the last to leave unsubscribes, by either call",
         {"A+", "B+", "A-", "B/"},
         {},
         {},
         {"+shared", "-shared"}},
        {"the last to leave the one path unsubscribes too",
         {"A+", "B+", "B/", "A-"},
         {},
         {},
         {"+shared", "-shared"}},
        {"a listener registered twice stands once",
         {"A+", "A+", "=1", "~", "A-"},
         {v(1)},
         {},
         {"+shared", "-shared"}},
        {"a listener registered twice after the value is served once",
         {"A+", "=1", "B+", "B+", "~"},
         {v(1)},
         {v(1)},
         {"+shared"}},
        {"an empty body is served like any other", {"A+", "=", "B+", "~"}, {""}, {""}, {"+shared"}},
        {"joining after the last left subscribes again and is not served the old value",
         {"A+", "=1", "A-", "B+", "~"},
         {v(1)},
         {},
         {"+shared", "-shared", "+shared"}},
    };

    LinkToCore();
    int index = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A path of its own for each case, on the one link.
        m_path = "DataRoot.Case" + juce::String(++index) + ".BoolLedState";
        BodyListener a, b;

        for (const auto& step : c.steps)
        {
            auto* listener = step[0] == 'A' ? &a : &b;
            if (step == "~")
                Settle();
            else if (step[0] == '=')
                CoreValue(step.size() > 1 ? v(std::stoi(step.substr(1))) : std::string());
            else if (step[0] == '!')
                m_manager->DispatchPacketMessage(
                    PacketBytes(PayloadValueChanged, VantorTargetHash(m_path), v(std::stoi(step.substr(1)))));
            else if (step[1] == '+')
                m_manager->RegisterForNotifications(listener, m_path);
            else if (step[1] == '-')
                m_manager->UnregisterForNotifications(listener);
            else
                m_manager->UnRegisterSpecificPropertyForNotifications(listener, m_path);
        }

        Settle();
        EXPECT_EQ(a.m_bodies, c.a);
        EXPECT_EQ(b.m_bodies, c.b);
        EXPECT_EQ(Subscriptions(), c.wire);

        m_manager->UnregisterForNotifications(&a);
        m_manager->UnregisterForNotifications(&b);
    }
}

TEST_F(CommsManagerFanOut, ListenersLeavingFromInsideADispatchOfThePath)
{
    LinkToCore();
    BodyListener a, b, c;
    m_manager->RegisterForNotifications(&a, sharedPath);
    m_manager->RegisterForNotifications(&b, sharedPath);

    // A leaves while the value is handed out: B is still called, and B still listens.
    a.m_onPayload = [&] { m_manager->UnregisterForNotifications(&a); };
    CoreValue(Int32Body(1));
    EXPECT_EQ(a.m_bodies, Bodies{Int32Body(1)});
    EXPECT_EQ(b.m_bodies, Bodies{Int32Body(1)});

    // From inside a served value: C leaves, then B, the last, leaves with the next value.
    c.m_onPayload = [&] { m_manager->UnregisterForNotifications(&c); };
    m_manager->RegisterForNotifications(&c, sharedPath);
    Settle();
    EXPECT_EQ(c.m_bodies, Bodies{Int32Body(1)});
    EXPECT_EQ(Subscriptions(), juce::StringArray{"+shared"}) << "B still listens";

    b.m_onPayload = [&] { m_manager->UnRegisterSpecificPropertyForNotifications(&b, sharedPath); };
    CoreValue(Int32Body(2));
    CoreValue(Int32Body(3));
    EXPECT_EQ(b.m_bodies, (Bodies{Int32Body(1), Int32Body(2)}));
    EXPECT_EQ(a.m_bodies.size() + c.m_bodies.size(), 2u);
    EXPECT_EQ(Subscriptions(), juce::StringArray{"-shared"}) << "since the last look";
}

TEST_F(CommsManagerFanOut, ManyListenersOfOnePathCostOneSubscribeAndOneCallEach)
{
    LinkToCore();
    constexpr int count = 1000;
    std::vector<std::unique_ptr<BodyListener>> listeners;
    for (int i = 0; i < count; ++i)
    {
        listeners.push_back(std::make_unique<BodyListener>());
        m_manager->RegisterForNotifications(listeners.back().get(), sharedPath);
        if (i == count / 2)
            CoreValue(Int32Body(5)); // half of them join after the value
    }
    Settle();

    for (const auto& listener : listeners)
        ASSERT_EQ(listener->m_bodies, Bodies{Int32Body(5)});

    for (const auto& listener : listeners)
        m_manager->UnregisterForNotifications(listener.get());

    EXPECT_EQ(Subscriptions(), (juce::StringArray{"+shared", "-shared"}));
}

TEST_F(CommsManagerFanOut, WidgetsOfOneLeafShareThePathItsListenersHold)
{
    const VantorOrvoVmPath base("DataRoot.PluginMixer.AutoSelectChannelStrip");
    const juce::String otherPath("DataRoot.PluginMixer.ChannelStripSlot[3].PluginType.EnumValue");
    BodyListener a, b, c;

    // Nobody listens yet: the path is built, as the base path would extend.
    const auto first = m_manager->FullPathOf(base, "BoolLedState");
    EXPECT_EQ(first, sharedPath);
    EXPECT_EQ(m_manager->RegisterForNotifications(&a, first), VantorTargetHash(sharedPath));

    // Once listened, whoever asks for the same path gets that very text, however it is split.
    for (const auto& [from, leaf] :
         {std::pair<VantorOrvoVmPath, juce::String>{base, "BoolLedState"},
          {VantorOrvoVmPath("DataRoot.PluginMixer"), "AutoSelectChannelStrip.BoolLedState"},
          {VantorOrvoVmPath(), sharedPath}})
    {
        const auto shared = m_manager->FullPathOf(from, leaf);
        EXPECT_EQ(shared.getCharPointer().getAddress(), first.getCharPointer().getAddress()) << leaf;
    }

    // A registration right after asking is given the id of the path it names, not of the one asked.
    m_manager->FullPathOf(base, "BoolLedState");
    EXPECT_EQ(m_manager->RegisterForNotifications(&b, otherPath), VantorTargetHash(otherPath));
    EXPECT_EQ(m_manager->FullPathOf(base, "InputValid"), base.Extend("InputValid").GetPath());
    EXPECT_EQ(m_manager->RegisterForNotifications(&c, m_manager->FullPathOf(base, "BoolLedState")),
              VantorTargetHash(sharedPath));

    for (auto* listener : {&a, &b, &c})
        m_manager->UnregisterForNotifications(listener);
}

TEST_F(CommsManagerFanOut, ANewLinkSubscribesEveryListenedPathOnce)
{
    const juce::String ownPath("DataRoot.PluginMixer.ChannelStripSlot[3].PluginType.EnumValue");
    BodyListener a, b, c;
    RecordingListener commands;
    m_manager->RegisterForNotifications(&a, sharedPath);
    m_manager->RegisterForNotifications(&b, sharedPath);
    m_manager->RegisterForNotifications(&b, ownPath);
    m_manager->ListenForCommand(&commands, "GoToHome");
    m_manager->RegisterForMeterData(&commands, meterTarget, Vantor::ZelProperties::GuiMeterGroup(1));

    // A listener that registers again when told of the authorisation, as owners do.
    juce::StringArray journal;
    EventRecorder owner(*m_manager, journal, "owner");
    owner.m_onAuthorised = [&] { m_manager->RegisterForNotifications(&c, sharedPath); };

    const auto subscribesOf = [](const std::vector<ReceivedPacket>& packets)
    {
        std::multiset<juce::int64> targets;
        for (const auto& packet : packets)
            if (packet.type == PayloadSubscribe)
                targets.insert(packet.target);
        return targets;
    };
    const std::multiset<juce::int64> once{VantorTargetHash(sharedPath), VantorTargetHash(ownPath)};

    LinkToCore();
    EXPECT_TRUE(subscribesOf(SentSoFar()).empty()) << "paths wait for the authorisation";
    m_core.ClearPackets(); // the next look waits for a fence of its own
    Authorise();
    EXPECT_EQ(subscribesOf(SentSoFar()), once);
    CoreValue(Int32Body(1));
    Settle();
    EXPECT_EQ(c.m_bodies, Bodies{Int32Body(1)}) << "the owner's listener waited for the answer";

    // The link goes; its values are not served to a listener joining meanwhile.
    m_manager->Close(CommsManager::ReasonServerRequest);
    BodyListener late;
    m_manager->RegisterForNotifications(&late, sharedPath);
    Settle();
    EXPECT_TRUE(late.m_bodies.empty());

    // A second core: every listened path once more, on the new link alone.
    ScriptedCore second;
    ASSERT_TRUE(Link(*m_manager, second));
    ASSERT_TRUE(PumpUntil([&] { return m_manager->LastPacketReceived() != 0; }));
    ASSERT_TRUE(second.Send(PayloadAuthorised, Int32Body(8)));
    ASSERT_TRUE(PumpUntil([&] { return m_manager->GetClientId() == 8; }));
    m_manager->SendValueChangedMsg("Fence", juce::String("f"));
    ASSERT_TRUE(second.WaitForPackets(3));
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            for (const auto& packet : second.Packets())
                if (packet.target == VantorTargetHash("Fence"))
                    return true;
            return false;
        }));
    EXPECT_EQ(subscribesOf(second.Packets()), once);

    for (auto* listener : {&a, &b, &c, &late})
        m_manager->UnregisterForNotifications(listener);
    m_manager->UnregisterForNotifications(&commands);
}

TEST_F(CommsManagerFanOut, ASendBatchWritesWhatTheMessageThreadSentInOrderWhenTheOutermostEnds)
{
    LinkToCore();
    Authorise();
    m_core.ClearPackets();
    constexpr int count = 50;
    std::vector<std::unique_ptr<BodyListener>> listeners;
    const auto pathOf = [](int i) { return "DataRoot.Benchmark.Path" + juce::String(i) + ".IntValue"; };
    const auto fenceFromAnotherThread = [this](const juce::String& path)
    {
        std::thread([this, path] { m_manager->SendValueChangedMsg(path, juce::String("f")); }).join();
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                for (const auto& packet : m_core.Packets())
                    if (packet.target == VantorTargetHash(path))
                        return true;
                return false;
            }));
    };

    {
        CommsManager::ScopedSendBatch outer(*m_manager);
        {
            CommsManager::ScopedSendBatch inner(*m_manager);
            for (int i = 0; i < count; ++i)
            {
                listeners.push_back(std::make_unique<BodyListener>());
                m_manager->RegisterForNotifications(listeners.back().get(), pathOf(i));
            }
        }
        for (int i = 0; i < count; i += 2)
            m_manager->UnregisterForNotifications(listeners[(size_t)i].get());

        // Another thread's send goes out at once; nothing gathered has gone before it.
        fenceFromAnotherThread("DataRoot.Benchmark.OtherThread");
        EXPECT_EQ(m_core.Packets().size(), 1u);
    }

    std::vector<std::pair<int, juce::int64>> expected;
    for (int i = 0; i < count; ++i)
        expected.emplace_back(PayloadSubscribe, VantorTargetHash(pathOf(i)));
    for (int i = 0; i < count; i += 2)
        expected.emplace_back(PayloadUnsubscribe, VantorTargetHash(pathOf(i)));

    std::vector<std::pair<int, juce::int64>> received;
    for (const auto& packet : SentSoFar())
        if (packet.target != VantorTargetHash("DataRoot.Benchmark.OtherThread"))
            received.emplace_back(packet.type, packet.target);
    EXPECT_EQ(received, expected);

    // Gathered for a link that goes before the batch ends: dropped, and the next link is
    // subscribed every listened path, once.
    {
        CommsManager::ScopedSendBatch batch(*m_manager);
        m_manager->UnregisterForNotifications(listeners[1].get());
        m_manager->Close(CommsManager::ReasonServerRequest);
    }
    ScriptedCore second;
    ASSERT_TRUE(Link(*m_manager, second));
    ASSERT_TRUE(PumpUntil([&] { return m_manager->LastPacketReceived() != 0; }));
    ASSERT_TRUE(second.Send(PayloadAuthorised, Int32Body(8)));
    ASSERT_TRUE(PumpUntil([&] { return m_manager->GetClientId() == 8; }));
    m_manager->SendValueChangedMsg("Fence", juce::String("f"));
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            for (const auto& packet : second.Packets())
                if (packet.target == VantorTargetHash("Fence"))
                    return true;
            return false;
        }));
    int subscribes = 0;
    for (const auto& packet : second.Packets())
    {
        EXPECT_NE(packet.type, PayloadUnsubscribe);
        subscribes += packet.type == PayloadSubscribe ? 1 : 0;
    }
    EXPECT_EQ(subscribes, count / 2 - 1);
}

TEST_F(CommsManagerFanOut, ALongSendBatchWritesWhatItHasGatheredBeforeItEnds)
{
    // A page of a thousand paths built in one message: the core has the first of them while the
    // rest are still being built, and everything arrives once, in order.
    LinkToCore();
    Authorise();
    m_core.ClearPackets();
    const auto pathOf = [](int i)
    { return "DataRoot.TalonPage.SendPluginKeys[0].CustomKeys[" + juce::String(i) + "].Colour.EnumValue"; };
    std::vector<std::unique_ptr<BodyListener>> listeners;
    const auto subscribeUpTo = [&](size_t count)
    {
        while (listeners.size() < count)
        {
            listeners.push_back(std::make_unique<BodyListener>());
            m_manager->RegisterForNotifications(listeners.back().get(),
                                                pathOf(static_cast<int>(listeners.size())));
        }
    };
    const auto subscribesReceived = [&]
    {
        size_t count = 0;
        for (const auto& packet : m_core.Packets())
            count += packet.type == PayloadSubscribe ? 1 : 0;
        return count;
    };

    constexpr size_t few = 20, many = 1000;
    {
        CommsManager::ScopedSendBatch batch(*m_manager);
        subscribeUpTo(few);
        juce::Thread::sleep(50);
        EXPECT_EQ(subscribesReceived(), 0u) << "a short batch waits for its end";
        subscribeUpTo(many);
        EXPECT_TRUE(PumpUntil([&] { return subscribesReceived() > 0; })) << "nothing before the end";
        EXPECT_LT(subscribesReceived(), many);
    }

    std::vector<juce::int64> order;
    for (const auto& packet : SentSoFar())
        if (packet.type == PayloadSubscribe)
            order.push_back(packet.target);
    std::vector<juce::int64> expected;
    for (size_t i = 1; i <= many; ++i)
        expected.push_back(VantorTargetHash(pathOf(static_cast<int>(i))));
    EXPECT_EQ(order, expected);

    for (auto& listener : listeners)
        m_manager->UnregisterForNotifications(listener.get());
}

TEST_F(CommsManagerFanOut, WhatListenersSubscribeInAnswerToAValueGoesOutInOneWrite)
{
    // A content built for an answer (a layer's settings shown for the option the core reports)
    // subscribes its paths from the listener's call: they go out together once the call is done,
    // not one write per path. Another thread's send made inside the call goes out at once, so it
    // reaches the core before all of them, or after all of them when each was written at once.
    LinkToCore();
    Authorise();
    constexpr int count = 40;
    const auto pathOf = [](int i)
    { return "DataRoot.TalonPage.UserKeys[0].Key" + juce::String(i) + ".InputValid"; };
    const auto otherThread = VantorTargetHash("DataRoot.Benchmark.OtherThread");

    struct Case
    {
        const char* what;
        bool late; // served the kept value as a later listener rather than given the core's value
    };
    for (const auto& c : {Case{"the core's value", false}, Case{"a kept value served later", true}})
    {
        SCOPED_TRACE(c.what);
        m_core.ClearPackets();
        std::vector<std::unique_ptr<BodyListener>> built;
        BodyListener first, answering;
        answering.m_onPayload = [&]
        {
            if (!built.empty())
                return;
            for (int i = 0; i < count; ++i)
            {
                built.push_back(std::make_unique<BodyListener>());
                m_manager->RegisterForNotifications(built.back().get(), pathOf(i));
            }
            std::thread(
                [this]
                { m_manager->SendValueChangedMsg("DataRoot.Benchmark.OtherThread", juce::String("f")); })
                .join();
        };

        if (c.late)
        {
            m_manager->RegisterForNotifications(&first, m_path);
            CoreValue(Int32Body(1));
            m_manager->RegisterForNotifications(&answering, m_path);
            Settle();
        }
        else
        {
            m_manager->RegisterForNotifications(&answering, m_path);
            CoreValue(Int32Body(1));
        }
        ASSERT_EQ(built.size(), static_cast<size_t>(count));

        std::vector<juce::int64> order;
        for (const auto& packet : SentSoFar())
            if (packet.target == otherThread || packet.type == PayloadSubscribe)
                order.push_back(packet.target);
        std::vector<juce::int64> expected{otherThread};
        for (int i = 0; i < count; ++i)
            expected.push_back(VantorTargetHash(pathOf(i)));
        // The shared path's own subscribe went out before the value came.
        order.erase(std::remove(order.begin(), order.end(), VantorTargetHash(m_path)), order.end());
        EXPECT_EQ(order, expected);

        for (auto& listener : built)
            m_manager->UnregisterForNotifications(listener.get());
        m_manager->UnregisterForNotifications(&answering);
        m_manager->UnregisterForNotifications(&first);
    }
}

TEST_F(CommsManagerFanOut, TellsWhetherASubscribedPathOrALateListenerStillWaitsForItsFirstValue)
{
    // What a page built off screen waits for before it is shown.
    LinkToCore();
    BodyListener a, b, c;
    EXPECT_FALSE(m_manager->IsAwaitingFirstValues());

    m_manager->RegisterForNotifications(&a, sharedPath);
    m_manager->RegisterForNotifications(&c, "DataRoot.Other.BoolLedState");
    EXPECT_TRUE(m_manager->IsAwaitingFirstValues()) << "two subscribes out, no answer";
    CoreValue(Int32Body(1));
    EXPECT_TRUE(m_manager->IsAwaitingFirstValues()) << "one path still waits";
    m_manager->UnregisterForNotifications(&c);
    EXPECT_FALSE(m_manager->IsAwaitingFirstValues()) << "a path left waits for nothing";

    m_manager->RegisterForNotifications(&b, sharedPath);
    EXPECT_TRUE(m_manager->IsAwaitingFirstValues()) << "a late listener waits to be served";
    Settle();
    EXPECT_EQ(b.m_bodies, Bodies{Int32Body(1)});
    EXPECT_FALSE(m_manager->IsAwaitingFirstValues());
    CoreValue(Int32Body(2));
    EXPECT_FALSE(m_manager->IsAwaitingFirstValues()) << "later values change nothing";

    // A link that goes takes the wait with it; the next one subscribes again and waits anew.
    m_manager->RegisterForNotifications(&c, "DataRoot.Other.BoolLedState");
    m_manager->Close(CommsManager::ReasonServerRequest);
    EXPECT_FALSE(m_manager->IsAwaitingFirstValues());

    m_manager->UnregisterForNotifications(&a);
    m_manager->UnregisterForNotifications(&b);
    m_manager->UnregisterForNotifications(&c);
}

TEST_F(CommsManagerFanOut, WaitsOnlyForPathsOfWhichAListenerIsNeeded)
{
    // A page waits for the answers of what it shows: a path only hidden controls listen to is
    // left out, one that a shown control listens to as well is not, and a listener joining late
    // is waited for whatever it is.
    LinkToCore();
    BodyListener shown, hidden, hiddenToo, late;
    const auto needed = [&](const PacketListener& listener)
    { return &listener != &hidden && &listener != &hiddenToo; };
    const juce::String hiddenPath = "DataRoot.TalonPage.UserKeys[1].CustomKeys[0].CustomName.StringDisplay";
    const juce::String bothPath = "DataRoot.TalonPage.UserKeys[0].CustomKeys[0].CustomName.StringDisplay";
    EXPECT_FALSE(m_manager->IsAwaitingFirstValuesOf(needed));

    m_manager->RegisterForNotifications(&hidden, hiddenPath);
    EXPECT_TRUE(m_manager->IsAwaitingFirstValues());
    EXPECT_FALSE(m_manager->IsAwaitingFirstValuesOf(needed)) << "only a hidden control waits";

    m_manager->RegisterForNotifications(&hiddenToo, bothPath);
    m_manager->RegisterForNotifications(&shown, bothPath);
    m_manager->RegisterForNotifications(&shown, m_path);
    EXPECT_TRUE(m_manager->IsAwaitingFirstValuesOf(needed)) << "shown controls wait";
    CoreValue(Int32Body(1));
    EXPECT_TRUE(m_manager->IsAwaitingFirstValuesOf(needed)) << "one of their paths still waits";
    m_path = bothPath;
    CoreValue(Int32Body(2));
    EXPECT_FALSE(m_manager->IsAwaitingFirstValuesOf(needed));
    EXPECT_TRUE(m_manager->IsAwaitingFirstValues()) << "the hidden control's path still waits";

    m_manager->RegisterForNotifications(&late, bothPath);
    EXPECT_TRUE(m_manager->IsAwaitingFirstValuesOf(needed)) << "a late listener waits to be served";
    Settle();
    EXPECT_FALSE(m_manager->IsAwaitingFirstValuesOf(needed));

    // Left and come again on a new link: the path waits anew for the shown control.
    m_manager->UnregisterForNotifications(&hidden);
    m_manager->RegisterForNotifications(&shown, hiddenPath);
    EXPECT_TRUE(m_manager->IsAwaitingFirstValuesOf(needed));
    m_manager->Close(CommsManager::ReasonServerRequest);
    EXPECT_FALSE(m_manager->IsAwaitingFirstValuesOf(needed));

    for (auto* listener : {&shown, &hidden, &hiddenToo, &late})
        m_manager->UnregisterForNotifications(listener);
}
