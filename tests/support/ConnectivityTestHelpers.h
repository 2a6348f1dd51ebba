#pragma once

// Small fixtures for the connection tests: a clock the test drives, a logger
// that keeps lines, an alert recorder, a message pump, and a scripted core
// that speaks the protocol over a real loopback TCP socket.

#include "CommsManager.h"
#include "TCPClientConnection.h"
#include "TestMessagePump.h"
#include "VantorOrvoCommsManager.h"
#include "VantorPacket.h"
#include "VantorTargetHash.h"

#include "PropertyTypes.pb.h"

#include <juce_events/juce_events.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ConnectivityTest
{
/** Runs queued messages until `done` or `timeoutMs` of real time passed: generous, since a loaded
    machine may be slow and the wait ends as soon as `done` holds. */
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 30000)
{
    return TestMessagePump::RunUntil(done, timeoutMs);
}

/** A clock that only moves when told to. `Sleep` advances it (and really
    sleeps `realSleepMs`, so that polling threads do not spin). */
class FakeClock : public CommsTimeSource
{
public:
    explicit FakeClock(juce::int64 start = 1'700'000'000'000, int realSleepMs = 0)
        : m_now(start), m_realSleepMs(realSleepMs)
    {
    }

    juce::int64 NowMillis() override { return m_now.load(); }

    void Sleep(int ms) override
    {
        m_sleeps.push_back(ms);
        m_now += ms;

        if (m_realSleepMs > 0)
            juce::Thread::sleep(m_realSleepMs);
    }

    void Advance(juce::int64 ms) { m_now += ms; }

    std::atomic<juce::int64> m_now;
    int m_realSleepMs;
    std::vector<int> m_sleeps; // only for single-threaded users
};

/** Keeps every logged line; installed as the current logger for its life. */
class CapturingLogger : public juce::Logger
{
public:
    CapturingLogger() : m_previous(juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger(this); }
    ~CapturingLogger() override { juce::Logger::setCurrentLogger(m_previous); }

    void logMessage(const juce::String& message) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.add(message);
    }

    juce::StringArray Lines() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

    /** Lines whose message part (after the third " | ") contains `text`. */
    juce::StringArray Matching(const juce::String& text) const
    {
        juce::StringArray found;

        for (const auto& line : Lines())
            if (line.contains(text))
                found.add(line);

        return found;
    }

    int Count(const juce::String& text) const { return Matching(text).size(); }

    void Clear()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    juce::Logger* m_previous;
    mutable std::mutex m_mutex;
    juce::StringArray m_lines;
};

class RecordingAlerts : public CommsAlertPresenter
{
public:
    void ShowAlert(const juce::String& title, const juce::String& message,
                   const juce::String& button) override
    {
        m_alerts.add(title + "|" + message + "|" + button);
    }

    juce::StringArray m_alerts;
};

/** Settings for a manager under test: a fake clock, recorded alerts, a
    meter port of the test's choosing, and protobuf left alive. */
inline CommsManager::Settings TestSettings(FakeClock& clock, RecordingAlerts& alerts, int meterPort = 0)
{
    CommsManager::Settings settings;
    settings.timeSource = &clock;
    settings.alerts = &alerts;
    settings.meterPort = meterPort;
    settings.shutDownProtobufLibrary = false;
    return settings;
}

/** A packet as raw bytes, with every header field under the test's control. */
inline juce::MemoryBlock PacketBytes(juce::uint32 type, juce::int64 target, const std::string& body,
                                     juce::uint16 major = 1, juce::uint16 minor = 0,
                                     juce::uint32 headerSize = 16, juce::int32 clientId = 0)
{
    juce::MemoryBlock out;
    juce::MemoryOutputStream stream(out, false);
    stream.writeInt((int)headerSize);
    stream.writeShort((short)major);
    stream.writeShort((short)minor);
    stream.writeInt(clientId);
    stream.writeInt((int)body.size() + 16);
    stream.writeInt((int)type);
    stream.writeInt64(target);
    stream.write(body.data(), body.size());
    stream.flush();
    return out;
}

inline std::string Int32Body(int value)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;
    message.set_m_value(value);
    return message.SerializeAsString();
}

inline std::string StringBody(const std::string& value)
{
    Vantor::ZelProperties::ZelProperty_String message;
    message.set_m_value(value);
    return message.SerializeAsString();
}

/** A packet as the other end received it. */
struct ReceivedPacket
{
    PacketHeader header;
    int type = -1;
    juce::int64 target = 0;
    std::string body;
};

/** Decodes every packet of a byte block as written by the client. */
inline ReceivedPacket DecodePacket(const juce::MemoryBlock& block)
{
    VantorPacket packet;
    packet.Read(block);
    ReceivedPacket received;
    received.header = packet.m_header;

    // Outgoing types that Read turns into no payload (0, 4, 5, 13, 14) are
    // decoded here by hand.
    if (block.getSize() >= 28)
    {
        const auto* bytes = static_cast<const juce::uint8*>(block.getData());
        received.type = (int)juce::ByteOrder::littleEndianInt(bytes + 16);
        received.target = (juce::int64)juce::ByteOrder::littleEndianInt64(bytes + 20);
        received.body.assign(reinterpret_cast<const char*>(bytes) + 28, block.getSize() - 28);
    }

    return received;
}

/** One frame of the link holding `packet`: the frame marker, the length, the packet. */
inline juce::MemoryBlock FrameBytes(const juce::MemoryBlock& packet)
{
    juce::MemoryBlock frame;
    juce::MemoryOutputStream stream(frame, false);
    stream.writeInt((int)TCPClientConnection::frameMagic);
    stream.writeInt((int)packet.getSize());
    stream.write(packet.getData(), packet.getSize());
    stream.flush();
    return frame;
}

/** Reads `size` bytes from `socket` on the thread `reader`; false when the socket ends first or
    the thread is asked to stop. */
inline bool ReadExactly(juce::StreamingSocket& socket, void* buffer, int size, const juce::Thread& reader)
{
    auto* bytes = static_cast<char*>(buffer);
    int done = 0;

    while (done < size && !reader.threadShouldExit())
    {
        const auto ready = socket.waitUntilReady(true, 20);

        if (ready < 0)
            return false;

        if (ready == 0)
            continue;

        const auto n = socket.read(bytes + done, size - done, false);

        if (n <= 0)
            return false;

        done += n;
    }

    return done == size;
}

/** The other end of the TCP link: accepts one client on a loopback port,
    records every packet it receives and sends what the test scripts. */
class ScriptedCore : private juce::Thread
{
public:
    ScriptedCore() : juce::Thread("ScriptedCore")
    {
        m_listener.createListener(0, "127.0.0.1");
        startThread();
    }

    ~ScriptedCore() override
    {
        signalThreadShouldExit();
        m_listener.close();
        Disconnect();
        stopThread(2000);
    }

    int GetPort() const { return m_listener.getBoundPort(); }

    bool WaitForClient(int timeoutMs = 3000)
    {
        return WaitUntil([this] { return m_client.load() != nullptr; }, timeoutMs);
    }

    /** Waits until at least `count` packets have arrived. */
    bool WaitForPackets(size_t count, int timeoutMs = 3000)
    {
        return WaitUntil([this, count] { return Packets().size() >= count; }, timeoutMs);
    }

    std::vector<ReceivedPacket> Packets() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_packets;
    }

    std::vector<ReceivedPacket> PacketsOfType(int type) const
    {
        std::vector<ReceivedPacket> found;

        for (const auto& packet : Packets())
            if (packet.type == type)
                found.push_back(packet);

        return found;
    }

    void ClearPackets()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_packets.clear();
    }

    /** Writes one frame holding `packet`. */
    bool SendFrame(const juce::MemoryBlock& packet)
    {
        auto* client = m_client.load();

        if (client == nullptr)
            return false;

        const auto frame = FrameBytes(packet);
        const std::lock_guard<std::mutex> lock(m_writeMutex);
        return client->write(frame.getData(), (int)frame.getSize()) == (int)frame.getSize();
    }

    /** Writes bytes as they stand, frame header or not. */
    bool SendRaw(const void* data, int size)
    {
        auto* client = m_client.load();
        const std::lock_guard<std::mutex> lock(m_writeMutex);
        return client != nullptr && client->write(data, size) == size;
    }

    bool Send(int type, const std::string& body = {}, juce::int64 target = VantorTargetHash(systemTarget),
              juce::uint16 major = 1, juce::uint16 minor = 0)
    {
        return SendFrame(PacketBytes((juce::uint32)type, target, body, major, minor));
    }

    /** Closes the accepted connection (the client sees the link go). */
    void Disconnect()
    {
        if (auto* client = m_client.load())
            client->close();
    }

private:
    template <typename Fn> static bool WaitUntil(Fn&& done, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32)timeoutMs;

        while (!done())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            juce::Thread::sleep(1);
        }

        return true;
    }

    void run() override
    {
        while (!threadShouldExit() && m_ownedClient == nullptr)
        {
            if (m_listener.waitUntilReady(true, 20) > 0)
            {
                m_ownedClient.reset(m_listener.waitForNextConnection());
                m_client = m_ownedClient.get();
            }
        }

        while (!threadShouldExit() && m_ownedClient != nullptr)
        {
            juce::uint8 prefix[8];

            if (!ReadExactly(*m_ownedClient, prefix, 8, *this))
                break;

            const auto length = juce::ByteOrder::littleEndianInt(prefix + 4);
            juce::MemoryBlock message(length);

            if (length > 0 && !ReadExactly(*m_ownedClient, message.getData(), (int)length, *this))
                break;

            const std::lock_guard<std::mutex> lock(m_mutex);
            m_packets.push_back(DecodePacket(message));
        }

        while (!threadShouldExit())
            sleep(5);
    }

    juce::StreamingSocket m_listener;
    std::unique_ptr<juce::StreamingSocket> m_ownedClient;
    std::atomic<juce::StreamingSocket*> m_client{nullptr};
    mutable std::mutex m_mutex;
    std::mutex m_writeMutex;
    std::vector<ReceivedPacket> m_packets;
};

/** Opens a link from `manager` to `core` the way the root component does. */
inline bool Link(CommsManager& manager, ScriptedCore& core)
{
    manager.BeginConnectAttempt();
    auto connection = std::make_unique<TCPClientConnection>(manager);

    if (!connection->connectToSocket("127.0.0.1", core.GetPort(), 1000))
        return false;

    manager.AdoptConnection(std::move(connection));
    return core.WaitForClient();
}

/** A free UDP port on the loopback address, for tests that need one. */
inline int FreeUdpPort()
{
    juce::DatagramSocket probe;
    probe.bindToPort(0, "127.0.0.1");
    return probe.getBoundPort();
}

/** A UDP socket bound the plain way, without the address reuse that the
    framework's sockets always ask for: it keeps the port to itself. */
class PlainUdpSocket
{
public:
    PlainUdpSocket() : m_handle(::socket(AF_INET, SOCK_DGRAM, 0)) {}
    ~PlainUdpSocket()
    {
        if (m_handle >= 0)
            ::close(m_handle);
    }

    bool Bind(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons((uint16_t)port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::bind(m_handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }

private:
    int m_handle;
};

/** Sends one datagram to a loopback port: an 8-byte prefix and `packet`. */
inline void SendDatagram(int port, const juce::MemoryBlock& packet, bool withPrefix = true)
{
    juce::MemoryBlock datagram;

    if (withPrefix)
    {
        const char prefix[8] = {'V', 'O', 0, 0, 0, 0, 0, 1};
        datagram.append(prefix, sizeof(prefix));
    }

    datagram.append(packet.getData(), packet.getSize());

    juce::DatagramSocket sender;
    sender.write("127.0.0.1", port, datagram.getData(), (int)datagram.getSize());
}
} // namespace ConnectivityTest
