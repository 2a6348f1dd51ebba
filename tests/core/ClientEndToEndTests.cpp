// The client's own connection code against the real stand-in core, over loopback: discovery,
// login, subscriptions, values, commands, meter data through the meter data distributor, a
// killed core and a new one, and the launch of the core when none announces itself.
#include "AnnouncedCoreConnector.h"
#include "CoreAnnouncement.h"
#include "CoreLauncher.h"
#include "CoreProcess.h"
#include "ListensForBroadcasters.h"
#include "MeterDataChangeListener.h"
#include "MeterDataDistributor.h"
#include "PacketListener.h"
#include "PropertyTypes.pb.h"
#include "TCPClientConnection.h"
#include "TestMessagePump.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoUDPBroadcastListener.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

#include <map>

namespace Messages = Vantor::ZelProperties;

namespace
{
constexpr int kWaitMs = 10000;

// The core process starts and answers more slowly than an in-process fixture.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    return TestMessagePump::RunUntil(done, timeoutMs);
}

// Binding to port 0 lets the system pick a free port on loopback, and getBoundPort tells which.
// The probe closes as the function returns, so the core and the client can then bind that number
// themselves.
int FreeUdpPort()
{
    juce::DatagramSocket probe(false);
    probe.bindToPort(0, "127.0.0.1");
    return probe.getBoundPort();
}

using Connector = AnnouncedCoreConnector;

/** Subscribes its paths on every authorisation and drops them on every loss, as widgets do,
    and keeps the last body received per path. */
class PathWatcher : public PacketListener, public ConnectionEventListener
{
public:
    // The tests create a watcher before StartListening, so it is in place to hear the first
    // authorisation and subscribe.
    PathWatcher(CommsManager& comms, juce::StringArray paths)
        : ConnectionEventListener(comms), m_comms(comms), m_paths(std::move(paths))
    {
    }

    // The fixture's m_comms outlives a watcher local to a test, so registrations made with `this`
    // have to go before the object does.
    ~PathWatcher() override { m_comms.UnregisterForNotifications(this); }

    void OnConnectionAuthorised() override
    {
        for (const auto& path : m_paths)
            m_comms.RegisterForNotifications(this, path);
    }

    void OnConnectionLost() override
    {
        m_comms.UnregisterForNotifications(this);
        // With the bodies gone, Last gives nothing until a value arrives over a new connection, so
        // an old value cannot pass for a fresh one.
        m_bodies.clear();
    }

    void ProcessPayload(const TargetedPayload& payload) override
    {
        // The target is compared by hash, so each watched path is hashed in turn; payloads of a
        // type other than PayloadValueChanged are passed over.
        for (const auto& path : m_paths)
            if (VantorTargetHash(path) == payload.m_targetId && payload.m_type == PayloadValueChanged)
            {
                // replaceAll copies the bytes, so the stored body does not depend on the payload's
                // lifetime; a newer value for the path overwrites the older one.
                m_bodies[path].replaceAll(payload.m_body.getData(), payload.m_body.getSize());
                ++m_received;
            }
    }

    // Gives nothing both when no value has come since the last connection loss and when the body
    // does not parse as Message. The caller has to name the message type that belongs to the path,
    // as protobuf bytes do not say which message they are.
    template <typename Message> std::optional<Message> Last(const juce::String& path) const
    {
        const auto it = m_bodies.find(path);
        if (it == m_bodies.end())
            return std::nullopt;
        Message message;
        if (!message.ParseFromArray(it->second.getData(), static_cast<int>(it->second.getSize())))
            return std::nullopt;
        return message;
    }

    int m_received = 0;

private:
    CommsManager& m_comms;
    juce::StringArray m_paths;
    std::map<juce::String, juce::MemoryBlock> m_bodies;
};

class MeterWatcher : public MeterDataChangeListener
{
public:
    MeterWatcher() : MeterDataChangeListener(Messages::GMG_UsbAudioDevice, 1, 1) {}
    void OnDataChange() override { ++m_deliveries; }
    int m_deliveries = 0;
};

/** Starts the core the discovery listener asks for as a child process of the test, with the
    test's ports added, and notes when and how it was asked. */
class RecordingLauncher : public CoreLauncher
{
public:
    RecordingLauncher(CoreProcess& core, juce::StringArray extraArguments)
        : m_core(core), m_extraArguments(std::move(extraArguments))
    {
    }

    // The arguments are noted before the test's ports are added, so m_arguments holds just what
    // the listener asked for. The executable is noted but not passed on to m_core; the launch test
    // compares it with CoreProcess::Executable().
    bool Start(const juce::File& executable, const juce::StringArray& arguments) override
    {
        m_launchedAtMs = juce::Time::currentTimeMillis();
        m_executable = executable;
        m_arguments = arguments;
        ++m_launches;
        auto all = arguments;
        all.addArray(m_extraArguments);
        return m_core.Start(all);
    }

    CoreProcess& m_core;
    juce::StringArray m_extraArguments;
    std::atomic<juce::int64> m_launchedAtMs{0};
    std::atomic<int> m_launches{0};
    juce::File m_executable;
    juce::StringArray m_arguments;
};

CommsManager::Settings TestSettings(int meterPort)
{
    CommsManager::Settings settings;
    settings.meterPort = meterPort;
    // Each test builds a comms manager of its own in the same process, and protobuf cannot be used
    // again once its library has been shut down.
    settings.shutDownProtobufLibrary = false;
    return settings;
}

class ClientEndToEndTest : public ::testing::Test
{
protected:
    ClientEndToEndTest() : m_comms(TestSettings(m_meterPort)), m_connector(m_comms)
    {
        // CorePorts passes no --announce-version, so the core keeps its default of 1.0, which has
        // to match this.
        m_comms.SetExpectedVersion(1, 0);
    }

    juce::StringArray CorePorts() const
    {
        return {"--announce-port", juce::String(m_announcePort), "--meter-port", juce::String(m_meterPort)};
    }

    void StartListening(CoreLauncher* launcher = nullptr)
    {
        // Taken before the listener exists, so the launch delay measured from it cannot come out
        // too short.
        m_createdAtMs = juce::Time::currentTimeMillis();
        m_discovery = std::make_unique<VantorOrvoUDPBroadcastListener>(
            &m_comms, &m_connector, m_announcePort, launcher != nullptr ? launcher : &m_noLaunch);
    }

    bool Authorised() const
    {
        // Being connected is not enough: the client also needs an id, and 0 stands for none.
        return m_comms.GetConnectionState() == StateConnected && m_comms.GetClientId() != 0;
    }

    void TearDown() override { m_discovery.reset(); }

    // The ports are declared before m_comms because members are initialised in declaration order
    // and m_comms is built with m_meterPort; declared after it, the port would be read before it
    // is set.
    const int m_announcePort = FreeUdpPort();
    const int m_meterPort = FreeUdpPort();
    VantorOrvoCommsManager m_comms;
    Connector m_connector;
    NoCoreLaunch m_noLaunch;
    std::unique_ptr<VantorOrvoUDPBroadcastListener> m_discovery;
    juce::int64 m_createdAtMs = 0;
};

const juce::String kDevices = "DataRoot.HomePage.NumDevices";
const juce::String kMarking = "DataRoot.HomePage.CalibrationPopup.SelectedMarkingIndex.IntValue";
// A stem, not a whole path: the test appends .BoolLedState for the value and .SendOn for the
// command.
const juce::String kCalibration = "DataRoot.HomePage.CalibrationPopup.CalibrationActive";
} // namespace

TEST_F(ClientEndToEndTest, FindsTheCoreAndWorksWithItsValuesCommandsAndMeters)
{
    CoreProcess core;
    ASSERT_TRUE(core.Start(CorePorts()));
    PathWatcher watcher(m_comms, {kDevices, kMarking, kCalibration + ".BoolLedState"});
    MeterWatcher meters;
    MeterDataDistributor distributor(m_comms);
    distributor.AddMeterDataChangeListener(&meters, Messages::GMG_UsbAudioDevice, 1, 1);
    StartListening();

    ASSERT_TRUE(PumpUntil([&] { return Authorised(); }));

    // Subscribed on authorisation, answered with the studio's values.
    ASSERT_TRUE(PumpUntil([&] { return watcher.Last<Messages::ZelProperty_Int32>(kDevices).has_value(); }));
    EXPECT_EQ(watcher.Last<Messages::ZelProperty_Int32>(kDevices)->m_value(), 5);

    // A value sent comes back from the core.
    auto marking = std::make_unique<Messages::ZelProperty_Int32>();
    marking->set_m_value(5);
    m_comms.SendValueChangedMsg(kMarking, std::move(marking));
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            const auto value = watcher.Last<Messages::ZelProperty_Int32>(kMarking);
            return value.has_value() && value->m_value() == 5;
        }));

    // A command's effect arrives as a value.
    ASSERT_TRUE(PumpUntil(
        [&]
        { return watcher.Last<Messages::ZelProperty_Boolean>(kCalibration + ".BoolLedState").has_value(); }));
    // The LED's first value has arrived by now, so the subscription stands before the command goes
    // out.
    m_comms.CallInvokeCommandFor(kCalibration + ".SendOn");
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            const auto led = watcher.Last<Messages::ZelProperty_Boolean>(kCalibration + ".BoolLedState");
            return led.has_value() && led->m_value();
        }));

    // Meter values reach a meter listener through the distributor.
    ASSERT_TRUE(PumpUntil([&] { return meters.m_deliveries >= 3; }));
    const auto& values = meters.GetFrontValues();
    // The interface mixers' meters carry one value per slot.
    EXPECT_EQ(values.m_currentValues.size(), 1u);
    EXPECT_TRUE(values.m_hasPeaks);
    EXPECT_EQ(values.m_peakValues.size(), 1u);
}

TEST_F(ClientEndToEndTest, NoticesAKilledCoreAndSubscribesAgainAtTheNextOne)
{
    auto first = std::make_unique<CoreProcess>();
    ASSERT_TRUE(first->Start(CorePorts()));
    PathWatcher watcher(m_comms, {kDevices});
    StartListening();

    ASSERT_TRUE(PumpUntil([&] { return watcher.Last<Messages::ZelProperty_Int32>(kDevices).has_value(); }));

    first->Kill();
    ASSERT_TRUE(PumpUntil([&] { return !m_comms.HasActiveConnection() && !m_comms.IsClosing(); }));
    EXPECT_EQ(m_comms.GetConnectionState(), StateNotConnected);
    // OnConnectionLost has emptied the watcher, so the value awaited further down has to come from
    // the second core.
    EXPECT_FALSE(watcher.Last<Messages::ZelProperty_Int32>(kDevices).has_value());

    CoreProcess second;
    // The second core gets the same ports, and the test neither restarts discovery nor subscribes:
    // the running listener has to find it, and OnConnectionAuthorised registers the path again.
    ASSERT_TRUE(second.Start(CorePorts()));
    ASSERT_TRUE(PumpUntil([&] { return watcher.Last<Messages::ZelProperty_Int32>(kDevices).has_value(); }));
    EXPECT_TRUE(Authorised());
    EXPECT_NE(m_comms.GetClientId(), 0);
    EXPECT_TRUE(second.ReadLog().contains("Authorised"));
}

TEST_F(ClientEndToEndTest, LaunchesTheStandInWhenNoCoreAnnouncesItself)
{
    CoreProcess core;
    RecordingLauncher launcher(core, CorePorts());
    StartListening(&launcher);

    // Longer than the usual 10 s, because the launch delay passes before the core is even started.
    ASSERT_TRUE(PumpUntil([&] { return Authorised(); }, 15000));
    EXPECT_EQ(launcher.m_launches.load(), 1);
    EXPECT_GE(launcher.m_launchedAtMs.load() - m_createdAtMs,
              VantorOrvoUDPBroadcastListener::launchDelayMs - 1);
    EXPECT_EQ(launcher.m_executable, CoreProcess::Executable())
        << "the core beside the client's own executable";
    EXPECT_TRUE(m_discovery->HasLaunchBeenAttempted());
}
