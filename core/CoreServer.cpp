/*
 * Listens on its own thread and turns accepted links into connections. The loop in run waits for a
 * link, asks m_hasRoom, checks the peer's user, then has m_factory make the connection that adopts
 * the socket. A refused link is closed by its unique_ptr when the loop moves on.
 */
#include "CoreServer.h"

#include "PeerOwner.h"

#include <unistd.h>

namespace VantorOrvoCore
{

namespace
{
const juce::String kSource = "Core";
}

CoreServer::CoreServer(CoreLog& log, Factory factory, RoomCheck hasRoom)
    : juce::Thread("Core server"), m_log(log), m_factory(std::move(factory)), m_hasRoom(std::move(hasRoom))
{
}

CoreServer::~CoreServer()
{
    stop();
}

bool CoreServer::beginWaitingForSocket(int port, const juce::String& bindAddress)
{
    stop();
    m_socket = std::make_unique<juce::StreamingSocket>();
    if (!m_socket->createListener(port, bindAddress))
    {
        m_socket.reset();
        return false;
    }
    startThread();
    return true;
}

void CoreServer::stop()
{
    // Closing the socket ends the wait in run, so the thread can see the exit flag; the socket is
    // destroyed only after stopThread, as run still uses it.
    signalThreadShouldExit();
    if (m_socket != nullptr)
        m_socket->close();
    stopThread(4000);
    m_socket.reset();
}

int CoreServer::getBoundPort() const
{
    return m_socket != nullptr ? m_socket->getBoundPort() : -1;
}

void CoreServer::LogRefusal(juce::String text)
{
    if (m_refusalLines.Allow(juce::Time::currentTimeMillis(), text))
        m_log.Warning(kSource, text);
}

bool CoreServer::IsOwnUser(const juce::StreamingSocket& link)
{
    const auto owner = PeerOwner::Find(link.getRawSocketHandle());
    // An owner that was not found compares unequal to the user id, so it is refused as well.
    if (owner == geteuid())
        return true;
    LogRefusal(owner.has_value() ? "Refused a connection from another user (uid " + juce::String(*owner) + ")"
                                 : juce::String("Refused a connection whose user could not be found"));
    return false;
}

void CoreServer::run()
{
    while (!threadShouldExit() && m_socket != nullptr)
    {
        std::unique_ptr<juce::StreamingSocket> client(m_socket->waitForNextConnection());
        // Checked before the null test, because stop also makes the wait return without a link.
        if (threadShouldExit())
            break;
        if (client == nullptr)
        {
            // Out of descriptors, say: waiting a moment beats spinning until one is free.
            wait(50);
            continue;
        }
        if (!m_hasRoom())
        {
            LogRefusal("Refused a connection: as many as the core serves are open");
            continue;
        }
        if (!IsOwnUser(*client))
            continue;
        if (auto* connection = m_factory())
            connection->adoptSocket(std::move(client));
    }
}

} // namespace VantorOrvoCore
