/*
 * Plays the client's side of the core's protocol for tests. The request helpers fill a protobuf
 * message, hash a path into a target id and pass both to Send, which builds the packet. Incoming
 * packets are unpacked on the connection's thread and appended to m_received, with a matching flag
 * in m_taken, both under m_lock. The waiting methods run on the test's thread, scan that list and
 * sleep on m_arrived between scans. Connect has to succeed before anything is sent.
 */
#include "TestCoreClient.h"

#include "CorePackets.h"
#include "PropertyTypes.pb.h"
#include "VantorTargetHash.h"

namespace Messages = Vantor::ZelProperties;

TestCoreClient::TestCoreClient() : FramedConnection(false) {}

TestCoreClient::~TestCoreClient()
{
    // Must happen here, while the lock and the lists still exist, because callbacks on the
    // connection's thread use them.
    disconnect();
}

bool TestCoreClient::Connect(int port)
{
    return connectToSocket("127.0.0.1", port, 2000);
}

void TestCoreClient::Send(int type, juce::int64 targetId, std::unique_ptr<google::protobuf::Message> message)
{
    sendMessage(VantorOrvoCore::CorePackets::Build(type, targetId, std::move(message)));
}

void TestCoreClient::Send(int type, juce::int64 targetId, const juce::MemoryBlock& body)
{
    sendMessage(VantorOrvoCore::CorePackets::Build(type, targetId, body));
}

void TestCoreClient::LogIn()
{
    auto capabilities = std::make_unique<Messages::ZelPropertyClientCapabilities>();
    capabilities->set_connectionname("test client");
    capabilities->set_targetviewmodelversion(1);
    // Capabilities go out before the login request, both addressed to the system target.
    Send(PayloadClientCapabilities, VantorTargetHash(systemTarget), std::move(capabilities));
    Send(PayloadLoginRequest, VantorTargetHash(systemTarget));
}

void TestCoreClient::Subscribe(const juce::String& path)
{
    auto message = std::make_unique<Messages::ZelProperty_String>();
    message->set_m_value(path.toStdString());
    // The path travels in the body as well, since the target id is only its hash.
    Send(PayloadSubscribe, VantorTargetHash(path), std::move(message));
}

void TestCoreClient::Unsubscribe(const juce::String& path)
{
    auto message = std::make_unique<Messages::ZelProperty_Boolean>();
    message->set_m_value(true);
    // The hash alone names the path here; the body is just a true flag.
    Send(PayloadUnsubscribe, VantorTargetHash(path), std::move(message));
}

void TestCoreClient::Invoke(const juce::String& command)
{
    auto message = std::make_unique<Messages::ZelProperty_String>();
    message->set_m_value(command.toStdString());
    Send(PayloadInvokeCommand, VantorTargetHash(systemTarget), std::move(message));
}

void TestCoreClient::connectionLost()
{
    // Set before the signal, so a woken waiter already sees it.
    m_lost = true;
    m_arrived.signal();
}

void TestCoreClient::messageReceived(const juce::MemoryBlock& message)
{
    VantorPacket packet;
    packet.Read(message);

    Received received;
    received.header = packet.m_header;
    // A packet without a targeted payload is still recorded, with type -1 and target 0.
    if (const auto* payload = packet.GetTargetedPayload())
    {
        received.type = payload->m_type;
        received.targetId = payload->m_targetId;
        received.body.replaceAll(payload->m_body.getData(), payload->m_body.getSize());
    }

    // Answered before the lock is taken, so sending never holds up a waiting test. The heartbeat
    // is recorded as well.
    if (received.type == PayloadHeartbeat && m_answerHeartbeats)
        Send(PayloadHeartbeat, VantorTargetHash(systemTarget));

    const juce::ScopedLock lock(m_lock);
    // Both lists grow under one lock, so an index always means the same packet in each.
    m_received.push_back(received);
    m_taken.push_back(false);
    m_arrived.signal();
}

std::optional<TestCoreClient::Received> TestCoreClient::WaitFor(const Predicate& predicate, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    for (;;)
    {
        {
            const juce::ScopedLock lock(m_lock);
            // Scans from the start each time, so packets skipped by an earlier wait can still be
            // found. The result is a copy, because the list may grow once the lock is released.
            for (size_t i = 0; i < m_received.size(); ++i)
                if (!m_taken[i] && predicate(m_received[i]))
                {
                    m_taken[i] = true;
                    return m_received[i];
                }
        }
        const auto now = juce::Time::getMillisecondCounter();
        if (now >= end)
            return std::nullopt;
        // Sleeps for the time left but at most 50 ms: with 120 ms left it waits up to 50, with 30
        // left up to 30.
        m_arrived.wait(static_cast<int>(juce::jmin<juce::uint32>(end - now, 50)));
    }
}

std::optional<TestCoreClient::Received> TestCoreClient::WaitForValue(const juce::String& path, int timeoutMs)
{
    const auto id = VantorTargetHash(path);
    return WaitFor([id](const Received& r) { return r.type == PayloadValueChanged && r.targetId == id; },
                   timeoutMs);
}

int TestCoreClient::Count(const Predicate& predicate)
{
    const juce::ScopedLock lock(m_lock);
    return static_cast<int>(std::count_if(m_received.begin(), m_received.end(), predicate));
}

bool TestCoreClient::WaitForDisconnection(int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (!m_lost)
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        // Arriving packets signal the same event, so the loop checks m_lost again after each
        // wake-up.
        m_arrived.wait(50);
    }
    return true;
}

TestCoreClient::Predicate TestCoreClient::OfType(int type)
{
    return [type](const Received& r) { return r.type == type; };
}
