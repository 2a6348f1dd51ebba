// The real VantorOrvoCore program against clients that misbehave at the socket level: clients that
// reset the link while the core writes to them, and clients that send what no client should.
#include "ClientSession.h"
#include "CorePackets.h"
#include "CoreProcess.h"
#include "PropertyTypes.pb.h"
#include "TestCoreClient.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <thread>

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
                        ::recv(m_socket.getRawSocketHandle(), buffer, sizeof(buffer), MSG_DONTWAIT);
            });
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
    std::thread m_drainer;
};

class HostilePeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_core.Start({"--announce-port", juce::String(m_announcements.GetPort()), "--meter-port",
                                  juce::String(m_meters.GetPort())}));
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

    DatagramReceiver m_announcements;
    DatagramReceiver m_meters;
    CoreProcess m_core;
    TestCoreClient m_bystander;
    int m_port = 0;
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
        ASSERT_TRUE(peer.FloodUntilHeldBack(burst.getMemoryBlock()));
        peer.StopDraining();
        peer.Reset();
        // The core has ended this client's session before the next round.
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
