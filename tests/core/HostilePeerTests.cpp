// The real VantorOrvoCore program against clients that misbehave at the socket level: clients that
// reset the link while the core writes to them, and clients that send what no client should.
#include "ClientSession.h"
#include "CorePackets.h"
#include "CoreProcess.h"
#include "CoreServer.h"
#include "MemoryFigures.h"
#include "ProfileFiles.h"
#include "PropertyTypes.pb.h"
#include "TestCoreClient.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

namespace Messages = Vantor::ZelProperties;

namespace
{
constexpr int kWaitMs = 5000;

/** A frame as the link carries it: magic, length, packet (both numbers little-endian). */
juce::MemoryBlock Frame(const juce::MemoryBlock& packet)
{
    juce::MemoryOutputStream out;
    out.writeInt(0x0051BCEF);
    out.writeInt(static_cast<int>(packet.getSize()));
    out.write(packet.getData(), packet.getSize());
    return out.getMemoryBlock();
}

juce::MemoryBlock SubscribeFrame(const juce::String& path)
{
    auto message = std::make_unique<Messages::ZelProperty_String>();
    message->set_m_value(path.toStdString());
    return Frame(
        VantorOrvoCore::CorePackets::Build(PayloadSubscribe, VantorTargetHash(path), std::move(message)));
}

/** A client made of a bare socket, for what the real client never does. */
class RawPeer
{
public:
    bool Connect(int port) { return m_socket.connect("127.0.0.1", port, 2000); }

    bool Write(const juce::MemoryBlock& bytes)
    {
        return m_socket.write(bytes.getData(), static_cast<int>(bytes.getSize())) ==
               static_cast<int>(bytes.getSize());
    }

    /** Sends `frames` over and over without blocking until the link is full (at most 20 s): the
        core is then behind, with requests read and waiting to be handled. */
    bool FloodUntilHeldBack(const juce::MemoryBlock& frames)
    {
        const auto* bytes = static_cast<const char*>(frames.getData());
        size_t at = 0;
        for (const auto end = juce::Time::getMillisecondCounter() + 20000;
             juce::Time::getMillisecondCounter() < end;)
        {
            const auto sent = ::send(m_socket.getRawSocketHandle(), bytes + at, frames.getSize() - at,
                                     MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent > 0)
                at = (at + static_cast<size_t>(sent)) % frames.getSize();
            else
                return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        return false;
    }

    /** Reads and throws away what the core sends, on a thread of its own, until StopDraining. */
    void StartDraining()
    {
        m_draining = true;
        m_drainer = std::thread(
            [this]
            {
                char buffer[65536];
                while (m_draining)
                    if (m_socket.waitUntilReady(true, 20) > 0)
                    {
                        const auto got =
                            ::recv(m_socket.getRawSocketHandle(), buffer, sizeof(buffer), MSG_DONTWAIT);
                        if (got > 0)
                            m_received += static_cast<size_t>(got);
                    }
            });
    }

    /** True once the drainer has read anything, within the time-out: the core has taken the link
        and answered on it. */
    bool WaitForAnswer(int timeoutMs)
    {
        for (int waited = 0; m_received == 0 && waited < timeoutMs; waited += 10)
            juce::Thread::sleep(10);
        return m_received > 0;
    }

    void StopDraining()
    {
        m_draining = false;
        if (m_drainer.joinable())
            m_drainer.join();
    }

    ~RawPeer() { StopDraining(); }

    /** Closes with a reset instead of an orderly close: the core's next writes fail. */
    void Reset()
    {
        const linger abort{1, 0};
        setsockopt(m_socket.getRawSocketHandle(), SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
        m_socket.close();
    }

    /** True once the core has closed its end (reads end), within the time-out. */
    bool WaitForClose(int timeoutMs)
    {
        char buffer[4096];
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
        while (juce::Time::getMillisecondCounter() < end)
        {
            const auto ready = m_socket.waitUntilReady(true, 100);
            if (ready < 0)
                return true;
            if (ready > 0 && ::recv(m_socket.getRawSocketHandle(), buffer, sizeof(buffer), MSG_DONTWAIT) <= 0)
                return true;
        }
        return false;
    }

private:
    juce::StreamingSocket m_socket;
    std::atomic<bool> m_draining{false};
    std::atomic<size_t> m_received{0};
    std::thread m_drainer;
};

const juce::String kProfileNode = "DataRoot.TalonPage.SaveLoad";
const juce::String kProfileError = kProfileNode + ".ErrorFeedback.StringDisplay";

void SendText(TestCoreClient& client, const juce::String& path, const juce::String& text)
{
    auto message = std::make_unique<Messages::ZelProperty_String>();
    message->set_m_value(text.toStdString());
    client.Send(PayloadValueChanged, VantorTargetHash(path), std::move(message));
}

/** Waits for a value of the text leaf that contains `part`. */
std::optional<juce::String> WaitForText(TestCoreClient& client, const juce::String& path,
                                        const juce::String& part, int timeoutMs)
{
    const auto id = VantorTargetHash(path);
    const auto found = client.WaitFor(
        [&](const TestCoreClient::Received& r)
        {
            return r.type == PayloadValueChanged && r.targetId == id &&
                   juce::String::fromUTF8(r.As<Messages::ZelProperty_String>().m_value().c_str())
                       .contains(part);
        },
        timeoutMs);
    if (!found)
        return std::nullopt;
    return juce::String::fromUTF8(found->As<Messages::ZelProperty_String>().m_value().c_str());
}

class HostilePeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_files.createDirectory();
        ASSERT_TRUE(m_core.Start({"--announce-port", juce::String(m_announcements.GetPort()), "--meter-port",
                                  juce::String(m_meters.GetPort()), "--profile-folder",
                                  m_files.getChildFile("Profiles").getFullPathName()}));
        ASSERT_TRUE(m_core.WaitForLog("Listening on 127.0.0.1:", kWaitMs));
        m_port = m_core.ReadLog().fromLastOccurrenceOf("Listening on 127.0.0.1:", false, false).getIntValue();
        ASSERT_GT(m_port, 0);
    }

    /** A well-behaved client logged in, whose heartbeats show the core still serves. */
    void LogInBystander()
    {
        ASSERT_TRUE(m_bystander.Connect(m_port));
        m_bystander.AnswerHeartbeats();
        m_bystander.LogIn();
        ASSERT_TRUE(m_bystander.WaitFor(TestCoreClient::OfType(PayloadAuthorised), kWaitMs).has_value());
    }

    int SessionsEnded() const
    {
        const auto log = m_core.ReadLog();
        int count = 0;
        for (auto at = log.indexOf("Session ended"); at >= 0; at = log.indexOf(at + 1, "Session ended"))
            ++count;
        return count;
    }

    /** Returns once a housekeeping tick that began after the call is over, the freeing of the
        sessions that had ended by then included. Each tick reads the control pipe first and frees
        ended sessions after: a command read at one tick is sent to the bystander (and logged)
        then, and a second one, given only once the first was sent, is read at a later tick. */
    void WaitForTwoHousekeepingTicks()
    {
        ASSERT_TRUE(m_core.WaitForLog("Reading instructions from", kWaitMs)) << m_core.ReadLog();
        for (int i = 0; i < 2; ++i)
        {
            const auto name = "DataRoot.Fence" + juce::String(++m_fences);
            ASSERT_TRUE(m_core.Instruct("page-command " + name));
            ASSERT_TRUE(m_core.WaitForLog("Sending command " + name + "\n", 6 * kWaitMs)) << m_core.ReadLog();
        }
    }

    void ExpectBystanderStillServed()
    {
        EXPECT_TRUE(m_core.IsRunning()) << m_core.ReadLog();
        EXPECT_TRUE(m_bystander.WaitFor(TestCoreClient::OfType(PayloadHeartbeat), 2500).has_value());
        const juce::String devices = "DataRoot.HomePage.NumDevices";
        m_bystander.Subscribe(devices);
        // Answered once the core has worked through what the other clients sent before (slow in a
        // sanitizer build).
        EXPECT_TRUE(m_bystander.WaitForValue(devices, 3 * kWaitMs).has_value());
    }

    /** Saves the page's profile through the link, and gives the file's text. */
    juce::String SaveProfile(TestCoreClient& client, const juce::File& file)
    {
        SendText(client, kProfileNode + ".SaveAsPath.StringDisplay", file.getFullPathName());
        const auto saved = [&] { return file.loadFileAsString().contains("</VantorOrvoProfile>"); };
        for (int waited = 0; !saved() && waited < 3 * kWaitMs; waited += 20)
            juce::Thread::sleep(20);
        return file.loadFileAsString();
    }

    void TearDown() override { m_files.deleteRecursively(); }

    juce::TemporaryFile m_filesHolder;
    juce::File m_files = m_filesHolder.getFile();
    DatagramReceiver m_announcements;
    DatagramReceiver m_meters;
    // With the control pipe, but with no report: it would keep what ended clients subscribed.
    CoreProcess m_core{true, false};
    TestCoreClient m_bystander;
    int m_port = 0;
    int m_fences = 0;
};
} // namespace

TEST_F(HostilePeerTest, AClientResettingWhileTheCoreWritesCostsOnlyThatClient)
{
    LogInBystander();

    // Each round: a client asks for answers faster than the core gives them, reads the first of
    // them and resets the link while the core still works through the requests it has read, so the
    // core writes to a link the peer has reset.
    const auto login = Frame(VantorOrvoCore::CorePackets::Build(
        PayloadLoginRequest, VantorTargetHash(systemTarget), juce::MemoryBlock()));
    juce::MemoryOutputStream burst;
    const auto subscribe = SubscribeFrame("DataRoot.HomePage.NumDevices");
    for (int i = 0; i < 1000; ++i)
        burst << subscribe;

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        RawPeer peer;
        ASSERT_TRUE(peer.Connect(m_port));
        peer.StartDraining();
        ASSERT_TRUE(peer.Write(login));
        // On a busy machine the core may take the link only after the flood and the reset below,
        // and then refuses it as gone without ever writing to it: wait for its login answer first.
        ASSERT_TRUE(peer.WaitForAnswer(3 * kWaitMs)) << m_core.ReadLog();
        ASSERT_TRUE(peer.FloodUntilHeldBack(burst.getMemoryBlock()));
        peer.StopDraining();
        peer.Reset();
        const auto ended = [&] { return SessionsEnded() == round + 1; };
        for (int waited = 0; !ended() && waited < 3 * kWaitMs; waited += 50)
            juce::Thread::sleep(50);
        ASSERT_TRUE(m_core.IsRunning()) << m_core.ReadLog();
        ASSERT_TRUE(ended()) << m_core.ReadLog();
    }

    ExpectBystanderStillServed();
    EXPECT_TRUE(m_core.ReadLog().contains("Session ended: a write to the client failed")) << m_core.ReadLog();
}

TEST_F(HostilePeerTest, AFrameAboveTheLimitIsRefusedAndItsLinkClosedWithOneWarning)
{
    LogInBystander();

    // A header claiming nearly 4 GB, followed by far fewer bytes than it claims.
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(m_port));
    juce::MemoryOutputStream header;
    header.writeInt(0x0051BCEF);
    header.writeInt(static_cast<int>(0xFFFFFFF0u));
    ASSERT_TRUE(peer.Write(header.getMemoryBlock()));
    peer.Write(juce::MemoryBlock(100000, true));

    EXPECT_TRUE(peer.WaitForClose(kWaitMs)) << "the core closes the link at once";
    ASSERT_TRUE(m_core.WaitForLog("Session ended", kWaitMs));
    const auto log = m_core.ReadLog();
    EXPECT_EQ(log.indexOf("Refused a frame of 4294967280 bytes"),
              log.lastIndexOf("Refused a frame of 4294967280 bytes"));
    EXPECT_TRUE(log.contains(
        "Refused a frame of 4294967280 bytes, above the limit of 1048576; closing the connection"))
        << log;
    ExpectBystanderStillServed();
}

TEST_F(HostilePeerTest, AFloodOfBadPacketsNeitherFloodsTheLogNorStallsTheCore)
{
    TestCoreClient flooder;
    ASSERT_TRUE(flooder.Connect(m_port));
    flooder.LogIn();
    ASSERT_TRUE(flooder.WaitFor(TestCoreClient::OfType(PayloadAuthorised), kWaitMs).has_value());
    const auto logBefore = m_core.ReadLog().length();

    // Undeclared paths (each new), payload types no client sends, values for targets nobody knows.
    for (int i = 0; i < 20000; ++i)
        flooder.Subscribe("DataRoot.Nowhere.Path" + juce::String(i));
    for (int i = 0; i < 5000; ++i)
    {
        flooder.Send(99, 1);
        flooder.Send(PayloadValueChanged, 1000 + i);
    }

    const juce::String devices = "DataRoot.HomePage.NumDevices";
    flooder.Subscribe(devices);
    EXPECT_TRUE(flooder.WaitForValue(devices, 10000).has_value()) << "the core works through the flood";

    const auto added = m_core.ReadLog().substring(logBefore);
    const auto lines = juce::StringArray::fromLines(added.trim());
    EXPECT_LE(lines.size(), 2 * VantorOrvoCore::ClientSession::kInputLinesPerMinute) << added;
    EXPECT_TRUE(m_core.IsRunning());
}

TEST_F(HostilePeerTest, ProfilesNestedDeeplyAreRefusedAsUnreadableAndTheCoreKeepsServing)
{
    LogInBystander();
    m_bystander.Subscribe(kProfileError);
    const auto saved = SaveProfile(m_bystander, m_files.getChildFile("saved.xml"));
    const auto header = saved.upToFirstOccurrenceOf("<Setting", false, false);
    const auto savedPath = saved.fromFirstOccurrenceOf("<Setting path=\"", false, false)
                               .upToFirstOccurrenceOf("\"", false, false);
    ASSERT_TRUE(header.contains("<VantorOrvoProfile")) << saved;
    ASSERT_TRUE(savedPath.isNotEmpty()) << saved;

    // Small files (well under the size limit) that end a recursive reader.
    const struct
    {
        const char* name;
        juce::String text;
        const char* error;
    } cases[] = {
        {"40,000 nested elements",
         header + juce::String::repeatedString("<Setting>", 40000) +
             juce::String::repeatedString("</Setting>", 40000) + "</VantorOrvoProfile>",
         "cannot be read"},
        {"a value of 100,000 nested arrays",
         header + "<Setting path=\"" + savedPath + "\" value=\"" + juce::String::repeatedString("[", 100000) +
             "\"/></VantorOrvoProfile>",
         "cannot take"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto file = m_files.getChildFile("deep.xml");
        ASSERT_TRUE(file.replaceWithText(c.text));
        SendText(m_bystander, kProfileNode + ".LoadNewPath.StringDisplay", file.getFullPathName());
        EXPECT_TRUE(WaitForText(m_bystander, kProfileError, c.error, 3 * kWaitMs).has_value())
            << m_core.ReadLog();
        ASSERT_TRUE(m_core.IsRunning()) << m_core.ReadLog();
    }
    ExpectBystanderStillServed();
}

TEST_F(HostilePeerTest, ALineBreakInAPeersTextCannotForgeALogLine)
{
    LogInBystander();
    m_bystander.Subscribe(kProfileError);
    SendText(m_bystander, kProfileNode + ".LoadNewPath.StringDisplay",
             "/nowhere/a\n2099-01-01 00:00:00 | Error | Core | forged line");
    ASSERT_TRUE(WaitForText(m_bystander, kProfileError, "does not exist", 3 * kWaitMs).has_value());
    ASSERT_TRUE(m_core.WaitForLog("forged line", kWaitMs));

    const auto log = m_core.ReadLog();
    EXPECT_TRUE(log.contains("/nowhere/a\\n2099-01-01 00:00:00 | Error | Core | forged line")) << log;
    for (const auto& line : juce::StringArray::fromLines(log))
        EXPECT_FALSE(line.startsWith("2099-01-01")) << line;
}

TEST_F(HostilePeerTest, AConnectionFromAnotherUserIsClosedAndTheOwnUserServed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "connecting as another user (uid 65534, through setpriv) needs root";

    // A peer of uid 65534 that waits until the core closes the link.
    juce::ChildProcess peer;
    ASSERT_TRUE(
        peer.start({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "bash", "-c",
                    "exec 3<>/dev/tcp/127.0.0.1/" + juce::String(m_port) + " && cat <&3 && echo closed"}));
    EXPECT_TRUE(peer.waitForProcessToFinish(3 * kWaitMs)) << "the core closes the link";
    EXPECT_TRUE(peer.readAllProcessOutput().contains("closed"));
    EXPECT_TRUE(m_core.WaitForLog("Refused a connection from another user (uid 65534)", kWaitMs))
        << m_core.ReadLog();
    EXPECT_FALSE(m_core.ReadLog().contains("Connected from"));

    LogInBystander();
    ExpectBystanderStillServed();
}

TEST_F(HostilePeerTest, EndedSessionsLeaveTheCoresMemoryFlat)
{
    if (!MemoryFigures::kMeaningful)
        GTEST_SKIP() << MemoryFigures::kWhyNot;
    // The bystander sees the core's housekeeping ticks go by (the commands they send it).
    LogInBystander();
    // Each round a client subscribes many distinct paths the studio does not know, then leaves.
    std::vector<juce::int64> residentKb;
    for (int round = 0; round < 5; ++round)
    {
        SCOPED_TRACE(round);
        {
            TestCoreClient client;
            ASSERT_TRUE(client.Connect(m_port));
            client.AnswerHeartbeats();
            client.LogIn();
            ASSERT_TRUE(client.WaitFor(TestCoreClient::OfType(PayloadAuthorised), kWaitMs).has_value());
            for (int i = 0; i < 30000; ++i)
                client.Subscribe("DataRoot.Nowhere.Round" + juce::String(round) + ".Path" + juce::String(i));
            const juce::String devices = "DataRoot.HomePage.NumDevices";
            client.Subscribe(devices);
            ASSERT_TRUE(client.WaitForValue(devices, 6 * kWaitMs).has_value());
        }
        const auto ended = [&] { return SessionsEnded() == round + 1; };
        for (int waited = 0; !ended() && waited < 3 * kWaitMs; waited += 50)
            juce::Thread::sleep(50);
        ASSERT_TRUE(ended()) << m_core.ReadLog();
        ASSERT_NO_FATAL_FAILURE(WaitForTwoHousekeepingTicks());
        residentKb.push_back(m_core.ReadStatus("VmRSS"));
    }

    // The first round settles the core's allocations; the later ones add nothing lasting (each
    // kept session held some 8 MB).
    EXPECT_LT(residentKb.back() - residentKb[1], 6000)
        << "resident kB per round: " << residentKb[0] << ", " << residentKb[1] << ", " << residentKb[2]
        << ", " << residentKb[3] << ", " << residentKb[4];
}

TEST_F(HostilePeerTest, AThousandIdleConnectionsCostNoThreadEachAndAWellBehavedClientIsServed)
{
    const auto threadsBefore = m_core.ReadStatus("Threads");
    std::vector<std::unique_ptr<juce::StreamingSocket>> idle;
    for (int i = 0; i < 1000; ++i)
    {
        auto socket = std::make_unique<juce::StreamingSocket>();
        if (socket->connect("127.0.0.1", m_port, 2000))
            idle.push_back(std::move(socket));
    }
    ASSERT_GT(idle.size(), 900u);
    // An idle link giving way to a newer one means the core has taken as many as it serves: a
    // thread per link would be there by then.
    ASSERT_TRUE(m_core.WaitForLog("a newer connection took its place before it logged in", 6 * kWaitMs))
        << m_core.ReadLog().getLastCharacters(3000);
    const auto threadsAfter = m_core.ReadStatus("Threads");
    EXPECT_LE(threadsAfter, threadsBefore + 2)
        << "threads before " << threadsBefore << ", after " << threadsAfter;

    // Served at once: the idle links have not logged in, and give way.
    bool served = false;
    for (const auto end = juce::Time::getMillisecondCounter() + 6 * kWaitMs;
         !served && juce::Time::getMillisecondCounter() < end;)
    {
        TestCoreClient client;
        if (!client.Connect(m_port))
            continue;
        client.AnswerHeartbeats();
        client.LogIn();
        served = client.WaitFor(TestCoreClient::OfType(PayloadAuthorised), 2000).has_value();
    }
    EXPECT_TRUE(served) << m_core.ReadLog().getLastCharacters(3000);
    EXPECT_TRUE(m_core.IsRunning());

    // The links beyond the bound were refused with a few lines, not one each.
    const auto log = m_core.ReadLog();
    int refusals = 0;
    for (auto at = log.indexOf("Refused a connection"); at >= 0;
         at = log.indexOf(at + 1, "Refused a connection"))
        ++refusals;
    EXPECT_LE(refusals, VantorOrvoCore::CoreServer::kRefusalLinesPerMinute) << log.getLastCharacters(3000);
}

TEST_F(HostilePeerTest, LoadingAProfileNearTheSizeLimitKeepsOtherClientsLinked)
{
    LogInBystander();
    TestCoreClient loader;
    ASSERT_TRUE(loader.Connect(m_port));
    loader.AnswerHeartbeats();
    loader.LogIn();
    ASSERT_TRUE(loader.WaitFor(TestCoreClient::OfType(PayloadAuthorised), kWaitMs).has_value());

    // The page's own profile, then settings that change its layer targets again and again (each
    // sets off the page's rules) to just under 1 MiB.
    const auto file = m_files.getChildFile("large.xml");
    const auto saved = SaveProfile(loader, file);
    ASSERT_TRUE(saved.contains("</VantorOrvoProfile>")) << saved;
    juce::MemoryOutputStream grown;
    grown << saved.upToLastOccurrenceOf("</VantorOrvoProfile>", false, false);
    const int targets[] = {1, 2, 4};
    for (int round = 0;
         grown.getDataSize() + 200 < static_cast<size_t>(VantorOrvoCore::ProfileFiles::kMaxProfileBytes);
         ++round)
        for (int layer = 0; layer < 3; ++layer)
            grown << "<Setting path=\"DataRoot.TalonPage.LayerHeaders[" << layer
                  << "].LayeringTargetSelection.EnumValue\" value=\"" << targets[(layer + round) % 3]
                  << "\"/>\n";
    grown << "</VantorOrvoProfile>\n";
    ASSERT_TRUE(file.replaceWithData(grown.getData(), grown.getDataSize()));

    const auto heartbeatsBefore = m_bystander.Count(TestCoreClient::OfType(PayloadHeartbeat));
    SendText(loader, kProfileNode + ".LoadNewPath.StringDisplay", file.getFullPathName());
    ASSERT_TRUE(m_core.WaitForLog(kProfileNode + " loaded from", 12 * kWaitMs)) << m_core.ReadLog();

    // Both links still stand: neither client was dropped as silent while the core loaded.
    const auto heartbeatsSince = [&]
    { return m_bystander.Count(TestCoreClient::OfType(PayloadHeartbeat)) - heartbeatsBefore; };
    for (int waited = 0; heartbeatsSince() < 2 && waited < 3 * kWaitMs; waited += 50)
        juce::Thread::sleep(50);
    EXPECT_GE(heartbeatsSince(), 2);
    EXPECT_FALSE(m_bystander.WasDisconnected());
    EXPECT_FALSE(loader.WasDisconnected());
    EXPECT_FALSE(m_core.ReadLog().contains("dropping the client")) << m_core.ReadLog();
    ExpectBystanderStillServed();
}
