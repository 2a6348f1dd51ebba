#include "CoreServer.h"

namespace VantorOrvoCore
{

CoreServer::CoreServer(Factory factory) : juce::Thread("Core server"), m_factory(std::move(factory)) {}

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

void CoreServer::run()
{
    while (!threadShouldExit() && m_socket != nullptr)
    {
        std::unique_ptr<juce::StreamingSocket> client(m_socket->waitForNextConnection());
        if (client == nullptr || threadShouldExit())
            continue;
        if (auto* connection = m_factory())
            connection->adoptSocket(std::move(client));
    }
}

} // namespace VantorOrvoCore
