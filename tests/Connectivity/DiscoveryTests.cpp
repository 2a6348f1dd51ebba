// The discovery thread: announcements, reconnection and the core launch.
#include "CommsManagerTestFixture.h"
#include "CoreAnnouncement.h"
#include "VantorOrvoUDPBroadcastListener.h"

using namespace ConnectivityTest;

namespace
{
// The version given to PacketBytes is the one checked for compatibility. The application version
// inside the data is 3 in every announcement, and those with packet version 1,0 are still accepted
// by a manager that expects 1,0.
juce::MemoryBlock Announcement(const std::string& host, juce::uint32 port, juce::uint16 major = 1,
                               juce::uint16 minor = 0)
{
    Vantor::ZelProperties::ZelPropertyConnectionAnnouncementData data;
    data.set_appversionmajor(3);
    data.set_ipaddress(host);
    data.set_port(port);
    data.set_machinename("studio");
    return PacketBytes(3, VantorTargetHash(systemTarget), data.SerializeAsString(), major, minor);
}

/** Stands in for the root component: notes each announcement and, when
    told to, leaves the manager with a link object as a connect would. */
class RecordingBroadcasterListener : public ListensForBroadcasters
{
public:
    explicit RecordingBroadcasterListener(TestManager& manager) : m_manager(manager) {}

    // Runs while the test's own thread reads the results, hence the mutex and the atomics.
    void OnNewBroadcaster(const TargetedPayload& announcement) override
    {
        if (auto core = CoreAnnouncement::FromPayload(announcement))
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_endpoints.add(core->m_host + ":" + juce::String(core->m_port));
        }

        // With m_connect false the manager is left without a link, which the discovery loop takes
        // for a failed connect.
        if (m_connect.load())
            m_manager.AdoptUnconnectedLink();

        // Counted last: a test that has seen the new count can rely on the endpoint being noted
        // and the link being in place.
        ++m_calls;
    }

    // Gives a copy taken under the lock, so the caller can look through it while more
    // announcements come in.
    juce::StringArray Endpoints() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_endpoints;
    }

    std::atomic<int> m_calls{0};
    std::atomic<bool> m_connect{true};

private:
    TestManager& m_manager;
    mutable std::mutex m_mutex;
    juce::StringArray m_endpoints;
};

// Starts no process. It notes the path and the arguments joined by "|", so an argument with spaces
// in it still shows as one piece.
class RecordingLauncher : public CoreLauncher
{
public:
    juce::File GetCoreExecutable() const override { return m_executable; }

    bool Start(const juce::File& executable, const juce::StringArray& arguments) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_started.add(executable.getFullPathName() + "|" + arguments.joinIntoString("|"));
        // Reports success whatever it is given, so failures have to come from the check of the
        // executable before it.
        return true;
    }

    juce::StringArray Started() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_started;
    }

    // Read without the lock, so a test must set it before it starts the listener.
    juce::File m_executable;

private:
    mutable std::mutex m_mutex;
    juce::StringArray m_started;
};
} // namespace

// Runs the real discovery thread on a real UDP port, with a fast fake clock, a recording launcher
// and a manager whose timer is stopped.
class Discovery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager gets a clock of its own, so the listener's fast time does not reach it.
        m_manager = std::make_unique<TestManager>(TestSettings(m_managerClock, m_alerts));
        m_manager->stopTimer();
        m_manager->SetExpectedVersion(1, 0);
        m_broadcasterListener = std::make_unique<RecordingBroadcasterListener>(*m_manager);
        m_launcher.m_executable = m_coreFile.getFile();
        // The file has to exist, or the listener reports that it is unable to start the core and
        // never calls the launcher.
        m_coreFile.getFile().replaceWithText("stand-in");
        m_port = FreeUdpPort();
    }

    void TearDown() override
    {
        // The listener goes first because it was given plain pointers to the manager and the
        // broadcaster listener, and its thread may use them until it ends.
        m_listener.reset();
        m_manager.reset();
    }

    void StartListener()
    {
        m_listener = std::make_unique<VantorOrvoUDPBroadcastListener>(
            m_manager.get(), m_broadcasterListener.get(), m_port, &m_launcher, &m_clock);
        // A datagram sent before the socket is bound would be lost, so tests announce only after
        // this.
        ASSERT_TRUE(WaitFor([this] { return m_listener->IsBound(); }));
    }

    void Announce(const juce::MemoryBlock& packet) { SendDatagram(m_port, packet); }

    template <typename Fn> static bool WaitFor(Fn&& done, int timeoutMs = 30000)
    {
        // Pumps messages while it waits. The time-out is real time, not the listener's.
        return PumpUntil(std::forward<Fn>(done), timeoutMs);
    }

    /** Lets the listener poll for more than the launch delay of its clock. */
    void LetTimePass()
    {
        // 5000 ms is well past the 3001 ms launch delay. At 100 ms per 5 ms of real time, it takes
        // about a quarter of a second.
        const auto until = m_clock.NowMillis() + 5000;
        ASSERT_TRUE(WaitFor([&] { return m_clock.NowMillis() > until; }));
    }

    // 100 ms of the listener's time pass in 5 ms of real time.
    FakeClock m_clock{1'700'000'000'000, 5};
    FakeClock m_managerClock;
    RecordingAlerts m_alerts;
    CapturingLogger m_log;
    RecordingLauncher m_launcher;
    juce::TemporaryFile m_coreFile;
    int m_port = 0;
    std::unique_ptr<TestManager> m_manager;
    std::unique_ptr<RecordingBroadcasterListener> m_broadcasterListener;
    std::unique_ptr<VantorOrvoUDPBroadcastListener> m_listener;
};

TEST_F(Discovery, AnnouncedCoreIsConnectedAndNoLaunchFollows)
{
    StartListener();
    Announce(Announcement("127.0.0.1", 4242));

    ASSERT_TRUE(WaitFor([this] { return m_broadcasterListener->m_calls.load() == 1; }));
    EXPECT_EQ(m_broadcasterListener->Endpoints(), juce::StringArray({"127.0.0.1:4242"}));
    // Once there is a link, the loop gives up its socket.
    ASSERT_TRUE(WaitFor([this] { return !m_listener->IsBound(); }));
    EXPECT_EQ(m_log.Count("| Information | VantorOrvoUDPBroadcastListener | Compatible Core found"), 1);

    LetTimePass();
    EXPECT_TRUE(m_launcher.Started().isEmpty());
    // True although the launcher was never called: a found core also uses up the single launch, so
    // the flag is no proof that a process was started.
    EXPECT_TRUE(m_listener->HasLaunchBeenAttempted());
    EXPECT_EQ(m_log.Count("failed to connect"), 0);
}

TEST_F(Discovery, WithoutACoreTheLaunchIsAttemptedOnceAfter3001ms)
{
    StartListener();
    ASSERT_TRUE(WaitFor([this] { return m_launcher.Started().size() == 1; }));
    // Leaves time for a second launch, which would then show in the list.
    LetTimePass();

    // The "|" at the end is what the recorder writes when there are no arguments.
    EXPECT_EQ(m_launcher.Started(), juce::StringArray({m_coreFile.getFile().getFullPathName() + "|"}));

    const auto attempt = m_log.Matching("| Attempting to start Core after ");
    ASSERT_EQ(attempt.size(), 1);
    const auto elapsed =
        attempt[0].fromLastOccurrenceOf("after ", false, false).upToFirstOccurrenceOf("mS", false, false);
    // The delay must exceed 3000 ms. The listener's time moves in steps of 100 ms, so the first
    // pass beyond that comes no later than 3100 ms.
    EXPECT_GE(elapsed.getIntValue(), 3001);
    EXPECT_LE(elapsed.getIntValue(), 3100);
    EXPECT_TRUE(attempt[0].endsWith("mS"));

    EXPECT_EQ(
        m_log.Count("| Start core \"" + m_coreFile.getFile().getFullPathName() + "\" with arguments \"\"."),
        1);
    EXPECT_EQ(
        m_log.Count("| Information | VantorOrvoUDPBroadcastListener | VantorOrvoCore application started..."),
        1);
}

TEST_F(Discovery, MissingCoreExecutableIsReportedOnceAndNotRetried)
{
    // A path beside the temporary file, where nothing exists.
    m_launcher.m_executable = m_coreFile.getFile().getSiblingFile("NoSuchCore");
    StartListener();
    ASSERT_TRUE(WaitFor([this] { return m_log.Count("Unable to start") > 0; }));
    LetTimePass();

    EXPECT_EQ(m_log.Count(
                  "| Warning | VantorOrvoUDPBroadcastListener | Unable to start VantorOrvoCore application!"),
              1);
    // The recording launcher accepts any file, so an empty list shows that the listener looked for
    // the file before calling Start.
    EXPECT_TRUE(m_launcher.Started().isEmpty());
}

// With a file logger in use, the core is given -noArchive and the log's file name. The name holds
// spaces and a semicolon to show that it is not split.
TEST_F(Discovery, RunLogFileNameIsPassedAsOneArgument)
{
    juce::TemporaryFile logFile("Run Log; 1.txt");
    juce::FileLogger fileLogger(logFile.getFile(), {});
    // Replaces m_log as the current logger, so from here on log lines go to the file.
    juce::Logger::setCurrentLogger(&fileLogger);

    StartListener();
    // Kept in a variable, because an assertion here would leave the test with the current logger
    // still pointing at the local fileLogger.
    const bool started = WaitFor([this] { return m_launcher.Started().size() == 1; });
    // The listener's thread writes to the current logger, so it has to end before the logger is
    // changed and destroyed.
    m_listener.reset();
    juce::Logger::setCurrentLogger(&m_log);

    ASSERT_TRUE(started);
    // Only the file name is passed, without its folder.
    EXPECT_EQ(m_launcher.Started()[0],
              m_coreFile.getFile().getFullPathName() + "|-noArchive|" + logFile.getFile().getFileName());
    // The logged form puts a space before each argument, hence the one after the opening quote.
    EXPECT_TRUE(logFile.getFile().loadFileAsString().contains("with arguments \" -noArchive " +
                                                              logFile.getFile().getFileName() + "\"."));
}

// A core of another version does not count as found, so the launch delay runs on.
TEST_F(Discovery, IncompatibleCoreIsWarnedAboutOnceAndTheLaunchStillHappens)
{
    StartListener();
    Announce(Announcement("127.0.0.1", 4242, 2, 0));
    Announce(Announcement("127.0.0.1", 4242, 2, 0));
    // Waiting for the launch gives both announcements time to be read before the warnings are
    // counted.
    ASSERT_TRUE(WaitFor([this] { return m_launcher.Started().size() == 1; }));

    EXPECT_EQ(m_log.Count("| Warning | VantorOrvoUDPBroadcastListener | Incompatible packet received - "
                          "expected version [1,0] - received version [2,0]"),
              1);
    EXPECT_EQ(m_broadcasterListener->m_calls.load(), 0);
}

TEST_F(Discovery, ShortOrPayloadlessDatagramsAreDroppedQuietly)
{
    StartListener();
    SendDatagram(m_port, juce::MemoryBlock(8, true), false);
    Announce(PacketBytes(PayloadSubscribe, 0, "")); // readable, compatible, no payload
    Announce(Announcement("127.0.0.1", 1));         // marks the end

    ASSERT_TRUE(WaitFor([this] { return m_broadcasterListener->m_calls.load() == 1; }));
    // The subscribe packet has the right version and is logged as compatible, though it never
    // reaches the broadcaster listener. With the last announcement that makes two; the 8 byte
    // datagram adds none.
    EXPECT_EQ(m_log.Count("Compatible Core found"), 2);
    EXPECT_EQ(m_log.Count("| Warning |"), 0);
}

TEST_F(Discovery, FailedConnectIsWarnedAboutAndTheNextAnnouncementIsTried)
{
    m_broadcasterListener->m_connect = false;
    StartListener();

    Announce(Announcement("127.0.0.1", 4242));
    ASSERT_TRUE(WaitFor([this] { return m_log.Count("failed to connect") == 1; }));
    // After a failed connect the socket stays open, so the next announcement can be heard.
    EXPECT_TRUE(m_listener->IsBound());

    m_broadcasterListener->m_connect = true;
    Announce(Announcement("127.0.0.1", 4343));
    ASSERT_TRUE(WaitFor([this] { return m_broadcasterListener->m_calls.load() == 2; }));
    // Still one: the second announcement led to a link and added no warning.
    EXPECT_EQ(m_log.Count("| Warning | VantorOrvoUDPBroadcastListener | Received information on a Core but "
                          "failed to connect"),
              1);
}

TEST_F(Discovery, ListensAgainOnceTheConnectionIsGone)
{
    StartListener();
    Announce(Announcement("127.0.0.1", 4242));
    ASSERT_TRUE(WaitFor([this] { return !m_listener->IsBound() && m_manager->HasActiveConnection(); }));

    // No restart is needed: the same listener binds again once it finds the manager without a
    // link.
    m_manager->Close(CommsManager::ReasonServerRequest);
    ASSERT_TRUE(WaitFor([this] { return m_listener->IsBound(); }));

    Announce(Announcement("127.0.0.1", 4343));
    ASSERT_TRUE(WaitFor([this] { return m_broadcasterListener->m_calls.load() == 2; }));
    // The different port shows that the second announcement was heard, not the first one again.
    EXPECT_EQ(m_broadcasterListener->Endpoints()[1], "127.0.0.1:4343");
}

TEST_F(Discovery, AskedToRebindItBindsAFreshSocketThatStillHearsAnnouncements)
{
    StartListener();
    EXPECT_EQ(m_listener->GetBindCount(), 1);

    m_listener->RebindOnNextPass();
    // Both conditions are needed: IsBound() alone could still be true for the old socket.
    ASSERT_TRUE(WaitFor([this] { return m_listener->GetBindCount() == 2 && m_listener->IsBound(); }));

    Announce(Announcement("127.0.0.1", 4242));
    ASSERT_TRUE(WaitFor([this] { return m_broadcasterListener->m_calls.load() == 1; }));
    ASSERT_TRUE(WaitFor([this] { return !m_listener->IsBound(); }));

    // Connected, the loop binds nothing, asked or not.
    m_listener->RebindOnNextPass();
    LetTimePass();
    // The request made while connected must not lead to a third bind.
    EXPECT_EQ(m_listener->GetBindCount(), 2);
    EXPECT_EQ(m_log.Count("A problem occurred"), 0);
}

// As long as the port cannot be bound, the launch is held back even after its delay has passed,
// since a running core could not be heard.
TEST_F(Discovery, PortHeldWithoutReuseIsRetriedAndNoLaunchHappens)
{
    PlainUdpSocket holder;
    ASSERT_TRUE(holder.Bind(m_port));

    // StartListener() is of no use here, as it insists on a bound socket.
    m_listener = std::make_unique<VantorOrvoUDPBroadcastListener>(
        m_manager.get(), m_broadcasterListener.get(), m_port, &m_launcher, &m_clock);
    LetTimePass();

    // At least two warnings show that the bind was tried again and not given up.
    EXPECT_GE(m_log.Count("| Warning | VantorOrvoUDPBroadcastListener | A problem occurred whilst attempting "
                          "to listen for new Core connections"),
              2);
    EXPECT_TRUE(m_launcher.Started().isEmpty());

    // The thread must also end in good order when it never got a socket. Its last line is written
    // by the time the listener is gone.
    m_listener.reset();
    EXPECT_EQ(m_log.Count("| Run finished."), 1);
}

// Any complete 127.x.x.x address and ::1 pass. Names, even localhost, are refused, as are
// addresses with too few or too many parts, a part above 255, or anything after the last digit.
TEST(CoreAnnouncement, OnlyNumericLoopbackHostsAreAccepted)
{
    for (const char* host : {"127.0.0.1", "127.1.2.3", "::1"})
        EXPECT_TRUE(CoreAnnouncement::IsLoopbackHost(host)) << host;

    for (const char* host : {"", "localhost", "10.0.0.1", "128.0.0.1", "127.0.0", "127.0.0.1.5",
                             "127.0.0.256", "127.0.0.1 ", "127.a.0.1", "0.0.0.0", "::", "127.0.0.1;rm"})
        EXPECT_FALSE(CoreAnnouncement::IsLoopbackHost(host)) << host;
}

TEST(CoreLauncher, PassesArgumentsWithoutAShell)
{
    juce::TemporaryFile script;
    juce::TemporaryFile output;
    // The script writes each argument on a line of its own, so a split argument would show as
    // extra lines. Line ends are fixed to "\n", because a carriage return would become part of the
    // interpreter's path.
    script.getFile().replaceWithText("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" +
                                         output.getFile().getFullPathName() + "'\n",
                                     false, false, "\n");
    ASSERT_TRUE(script.getFile().setExecutePermission(true));

    CoreLauncher launcher;
    // A shell would run the part in $( ) and end the command at the semicolon. Both must reach the
    // script as plain text.
    ASSERT_TRUE(launcher.Start(script.getFile(), {"-noArchive", "Run Log $(touch x); 1.txt"}));
    // The script is a process of its own, so its output may appear after Start has returned.
    ASSERT_TRUE(PumpUntil([&] { return output.getFile().loadFileAsString().endsWithChar('\n'); }));

    EXPECT_EQ(output.getFile().loadFileAsString(), "-noArchive\nRun Log $(touch x); 1.txt\n");
    EXPECT_FALSE(launcher.Start(script.getFile().getSiblingFile("does-not-exist"), {}));
}

TEST(CoreLauncher, TheLaunchedProcessHoldsNoneOfTheClientsDescriptors)
{
    // What the client holds when it launches the core: sockets (the discovery
    // socket, the framework's own socket pair) and open files (the lock file,
    // the run log).
    juce::DatagramSocket discovery;
    // Port 0 lets the system pick a free one.
    ASSERT_TRUE(discovery.bindToPort(0, "127.0.0.1"));
    juce::StreamingSocket listener;
    ASSERT_TRUE(listener.createListener(0, "127.0.0.1"));
    juce::TemporaryFile heldFile;
    juce::FileOutputStream held(heldFile.getFile());
    ASSERT_TRUE(held.openedOk());

    juce::TemporaryFile script;
    juce::TemporaryFile output;
    const auto listing = output.getFile().getFullPathName();
    // Lists the descriptors of the shell itself, whose process id is $$. The listing is written
    // under another name and then moved, so the test never reads half of it.
    script.getFile().replaceWithText("#!/bin/sh\nls -l /proc/$$/fd > '" + listing + ".part' && mv '" +
                                         listing + ".part' '" + listing + "'\n",
                                     false, false, "\n");
    ASSERT_TRUE(script.getFile().setExecutePermission(true));

    ASSERT_TRUE(CoreLauncher().Start(script.getFile(), {}));
    ASSERT_TRUE(PumpUntil([&] { return output.getFile().loadFileAsString().contains("->"); }));

    // Descriptors 0 to 2 are the child's standard streams; the shell may hold
    // its script open.
    for (const auto& line : juce::StringArray::fromLines(output.getFile().loadFileAsString()))
    {
        // Skips lines that describe no descriptor, such as the total that ls prints first.
        if (!line.contains(" -> "))
            continue;

        // Takes the last word before the arrow: a line ending in "5 -> socket:[123]" gives "5".
        const auto descriptor =
            line.upToFirstOccurrenceOf(" -> ", false, false).fromLastOccurrenceOf(" ", false, false);
        const auto target = line.fromFirstOccurrenceOf(" -> ", false, false);

        if (descriptor.getIntValue() <= 2)
            continue;

        // Linux shows an open socket as "socket:[number]", so the start of the target is enough to
        // tell one.
        EXPECT_FALSE(target.startsWith("socket:")) << line;
        // The file held open above stands for the lock file and the run log, and is recognised by
        // its full path.
        EXPECT_NE(target, heldFile.getFile().getFullPathName()) << line;
    }
}

// The running executable is the test program here, so the core is expected in the folder of the
// tests.
TEST(CoreLauncher, LooksBesideTheClientExecutable)
{
    EXPECT_EQ(
        CoreLauncher().GetCoreExecutable(),
        juce::File::getSpecialLocation(juce::File::currentExecutableFile).getSiblingFile("VantorOrvoCore"));
}

TEST_F(Discovery, AFloodOfBogusAnnouncementsAndGarbageDatagramsCannotFloodTheLog)
{
    // Without a link the listener keeps its socket and goes on reading, and each good announcement
    // can cause a "found" and a "failed" line.
    m_broadcasterListener->m_connect = false;
    StartListener();
    const auto startedAt = m_clock.NowMillis();

    // A fixed seed gives the same garbage in every run.
    juce::Random random(3);

    for (int i = 0; i < 1000; ++i)
    {
        Announce(Announcement("127.0.0.1", 4242));
        Announce(Announcement("127.0.0.1", 4242, 9, 9));
        // 1 to 300 bytes, so never an empty datagram.
        juce::MemoryBlock garbage((size_t)(1 + random.nextInt(300)));
        random.fillBitsRandomly(garbage.getData(), garbage.getSize());
        SendDatagram(m_port, garbage, false);
    }

    // Loopback may drop some datagrams of a flood; most arrive. An announcement sent after the
    // flood, again until it is heard, is read after all of the flood that arrived.
    ASSERT_TRUE(WaitFor([&] { return m_broadcasterListener->m_calls.load() >= 300; }));
    // Set a second back, so that the first pass of the wait sends at once. The counter is
    // unsigned, so the subtraction holds even when it wraps round.
    auto lastSent = juce::Time::getMillisecondCounter() - 1000;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            // At most one marker every 50 ms, so that the markers do not become a flood
            // themselves.
            if (juce::Time::getMillisecondCounter() - lastSent >= 50)
            {
                // Port 4343 tells the marker apart from the flood, which uses 4242.
                Announce(Announcement("127.0.0.1", 4343));
                lastSent = juce::Time::getMillisecondCounter();
            }
            return m_broadcasterListener->Endpoints().contains("127.0.0.1:4343");
        }));

    // Counts each minute of the listener's time that was begun: 150000 ms gives 1 + 2 = 3.
    const auto minutes = 1 + (m_clock.NowMillis() - startedAt) / 60000;
    // The three messages are added up and held against a single allowance, not one each.
    const auto lines = m_log.Count("Compatible Core found") + m_log.Count("failed to connect") +
                       m_log.Count("Incompatible packet received");
    // Guards against a limiter that silences everything, which would meet the upper bound as well.
    EXPECT_GE(lines, 1);
    EXPECT_LE(lines, LogLineLimiter::defaultLinesPerInterval * minutes) << m_log.Lines().joinIntoString("\n");
}
