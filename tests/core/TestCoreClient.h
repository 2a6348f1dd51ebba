#pragma once

#include "VantorPacket.h"

#include "FramedConnection.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace google::protobuf
{
class Message;
}

/** A minimal client of the core made of the packet classes: it writes packets and keeps every
    packet the core sends, so a test can wait for the one it expects. Its callbacks run on the
    connection's own thread, so tests need no message loop. */
class TestCoreClient : public FramedConnection
{
public:
    struct Received
    {
        PacketHeader header;
        int type = -1;
        juce::int64 targetId = 0;
        juce::MemoryBlock body;

        template <typename Message> Message As() const
        {
            Message message;
            message.ParseFromArray(body.getData(), static_cast<int>(body.getSize()));
            return message;
        }
    };

    using Predicate = std::function<bool(const Received&)>;

    TestCoreClient();
    ~TestCoreClient() override;

    bool Connect(int port);

    void Send(int type, juce::int64 targetId, std::unique_ptr<google::protobuf::Message> message);
    void Send(int type, juce::int64 targetId, const juce::MemoryBlock& body = {});
    /** Client capabilities and the login request, as the client sends them after connecting. */
    void LogIn();
    void Subscribe(const juce::String& path);
    void Unsubscribe(const juce::String& path);
    void Invoke(const juce::String& command);

    /** The first packet after the ones already taken that matches; it is taken, so the next wait
        looks further. Nothing after the time-out. */
    std::optional<Received> WaitFor(const Predicate& predicate, int timeoutMs);
    std::optional<Received> WaitForValue(const juce::String& path, int timeoutMs);
    /** Every packet received so far that matches, taken or not. */
    int Count(const Predicate& predicate);
    bool WaitForDisconnection(int timeoutMs);
    bool WasDisconnected() const { return m_lost; }
    /** Answers each heartbeat of the core with one of its own, as a real client keeps its link
        alive, so a core slowed down (by a sanitizer build, or by other clients) keeps it. */
    void AnswerHeartbeats() { m_answerHeartbeats = true; }

    static Predicate OfType(int type);

private:
    void connectionMade() override {}
    void connectionLost() override;
    void messageReceived(const juce::MemoryBlock& message) override;

    juce::CriticalSection m_lock;
    std::vector<Received> m_received;
    std::vector<bool> m_taken;
    juce::WaitableEvent m_arrived;
    std::atomic<bool> m_lost{false};
    std::atomic<bool> m_answerHeartbeats{false};
};
