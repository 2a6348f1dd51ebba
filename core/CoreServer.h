#pragma once

#include "FramedConnection.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace VantorOrvoCore
{

/** Accepts the clients' TCP connections on 127.0.0.1 and hands each new link to a factory.
    The factory runs on the server's own thread and must return an object it keeps owning. */
class CoreServer : private juce::Thread
{
public:
    using Factory = std::function<FramedConnection*()>;

    explicit CoreServer(Factory factory);
    ~CoreServer() override;

    /** Starts listening; false when the port cannot be opened. */
    bool beginWaitingForSocket(int port, const juce::String& bindAddress);
    /** Stops listening and waits for the server's thread. */
    void stop();
    int getBoundPort() const;

private:
    void run() override;

    Factory m_factory;
    std::unique_ptr<juce::StreamingSocket> m_socket;
};

} // namespace VantorOrvoCore
