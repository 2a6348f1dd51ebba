#pragma once

// The other end of a real loopback link for the fan-out benchmarks: it answers every subscribe it
// receives with the path's value, as the stand-in core does, echoes every value it is sent (so a
// value sent last works as a fence: its echo comes after every earlier answer), and counts the
// subscribes and unsubscribes per target.

#include "CommsManager.h"
#include "TCPClientConnection.h"
#include "VantorTargetHash.h"

#include "PropertyTypes.pb.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace BenchmarkComms
{
class AnsweringCore : private juce::Thread
{
public:
    AnsweringCore() : juce::Thread("AnsweringCore")
    {
        m_listener.createListener(0, "127.0.0.1");
        startThread();
    }

    ~AnsweringCore() override
    {
        signalThreadShouldExit();
        m_listener.close();
        if (auto* client = m_client.load())
            client->close();
        stopThread(2000);
    }

    /** The body every subscribe of `path` is answered with (default: an Int32 of 1). */
    void SetValue(const juce::String& path, const std::string& body)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_values[VantorTargetHash(path)] = body;
    }

    /** Links `manager` to this core as the root component does; false when that failed. */
    bool Link(CommsManager& manager)
    {
        manager.BeginConnectAttempt();
        auto connection = std::make_unique<TCPClientConnection>(manager);
        if (!connection->connectToSocket("127.0.0.1", m_listener.getBoundPort(), 1000))
            return false;
        manager.AdoptConnection(std::move(connection));
        for (int i = 0; i < 3000 && m_client.load() == nullptr; ++i)
            juce::Thread::sleep(1);
        return m_client.load() != nullptr;
    }

    long long Subscribes() const { return m_subscribes.load(); }
    long long Unsubscribes() const { return m_unsubscribes.load(); }

    /** Subscribes minus unsubscribes of one target. */
    int Balance(juce::int64 target) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_balance.find(target);
        return found == m_balance.end() ? 0 : found->second;
    }

    /** The targets whose subscribes and unsubscribes do not pair up. */
    int UnbalancedTargets() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        int count = 0;
        for (const auto& entry : m_balance)
            count += entry.second != 0 ? 1 : 0;
        return count;
    }

    /** The most subscriptions one target had at once. */
    int MostAtOnce() const { return m_mostAtOnce.load(); }

    void ResetCounts()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_subscribes = 0;
        m_unsubscribes = 0;
        m_mostAtOnce = 0;
    }

private:
    static std::string DefaultBody()
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        message.set_m_value(1);
        return message.SerializeAsString();
    }

    bool ReadExactly(void* buffer, int size)
    {
        auto* bytes = static_cast<char*>(buffer);
        int done = 0;
        while (done < size && !threadShouldExit())
        {
            const auto ready = m_ownedClient->waitUntilReady(true, 20);
            if (ready < 0)
                return false;
            if (ready == 0)
                continue;
            const auto n = m_ownedClient->read(bytes + done, size - done, false);
            if (n <= 0)
                return false;
            done += n;
        }
        return done == size;
    }

    void Write(int type, juce::int64 target, const std::string& body)
    {
        juce::MemoryOutputStream frame;
        frame.writeInt((int)TCPClientConnection::frameMagic);
        frame.writeInt((int)body.size() + 28);
        frame.writeInt(16);
        frame.writeShort(1);
        frame.writeShort(0);
        frame.writeInt(0);
        frame.writeInt((int)body.size() + 16);
        frame.writeInt(type);
        frame.writeInt64(target);
        frame.write(body.data(), body.size());
        m_pending.append(frame.getData(), frame.getDataSize());
    }

    void Flush()
    {
        if (m_pending.getSize() > 0)
            m_ownedClient->write(m_pending.getData(), (int)m_pending.getSize());
        m_pending.reset();
    }

    void Handle(const juce::MemoryBlock& message)
    {
        if (message.getSize() < 28)
            return;
        const auto* bytes = static_cast<const juce::uint8*>(message.getData());
        const auto type = (int)juce::ByteOrder::littleEndianInt(bytes + 16);
        const auto target = (juce::int64)juce::ByteOrder::littleEndianInt64(bytes + 20);
        const std::string body(reinterpret_cast<const char*>(bytes) + 28, message.getSize() - 28);

        if (type == PayloadSubscribe)
        {
            std::string answer;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                ++m_subscribes;
                const auto atOnce = ++m_balance[target];
                if (atOnce > m_mostAtOnce.load())
                    m_mostAtOnce = atOnce;
                const auto found = m_values.find(target);
                answer = found != m_values.end() ? found->second : DefaultBody();
            }
            Write(PayloadValueChanged, target, answer);
        }
        else if (type == PayloadUnsubscribe)
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_unsubscribes;
            --m_balance[target];
        }
        else if (type == PayloadValueChanged)
        {
            Write(PayloadValueChanged, target, body);
        }
    }

    void run() override
    {
        while (!threadShouldExit() && m_ownedClient == nullptr)
            if (m_listener.waitUntilReady(true, 20) > 0)
            {
                m_ownedClient.reset(m_listener.waitForNextConnection());
                m_client = m_ownedClient.get();
            }

        while (!threadShouldExit() && m_ownedClient != nullptr)
        {
            juce::uint8 prefix[8];
            if (!ReadExactly(prefix, 8))
                break;
            const auto length = juce::ByteOrder::littleEndianInt(prefix + 4);
            juce::MemoryBlock message(length);
            if (length > 0 && !ReadExactly(message.getData(), (int)length))
                break;
            Handle(message);
            // Answers go out in batches while more requests wait, as a busy core writes them.
            if (m_pending.getSize() > 256 * 1024 || m_ownedClient->waitUntilReady(true, 0) <= 0)
                Flush();
        }
    }

    juce::StreamingSocket m_listener;
    std::unique_ptr<juce::StreamingSocket> m_ownedClient;
    std::atomic<juce::StreamingSocket*> m_client{nullptr};
    juce::MemoryBlock m_pending;
    mutable std::mutex m_mutex;
    std::map<juce::int64, std::string> m_values;
    std::map<juce::int64, int> m_balance;
    std::atomic<long long> m_subscribes{0}, m_unsubscribes{0};
    std::atomic<int> m_mostAtOnce{0};
};
} // namespace BenchmarkComms
