#pragma once

#include "CoreLog.h"
#include "FramedConnection.h"
#include "LogLineLimiter.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace VantorOrvoCore
{

/** Accepts the clients' TCP connections on 127.0.0.1 and hands each new link to a factory.
    The factory runs on the server's own thread and must return an object it keeps owning.

    The core writes files at paths its clients name, with its own rights: it serves only peers of
    its own user. A link from another user, or one beyond the bound, is closed at once, with a
    log line (a few a minute at most, whatever the rate of such links). */
class CoreServer : private juce::Thread
{
public:
    using Factory = std::function<FramedConnection*()>;
    /** Whether the core serves another link now; asked before anything else, so that a flood of
        links beyond the bound costs little each. */
    using RoomCheck = std::function<bool()>;

    /** Log lines about refused links per minute; the rest are counted. */
    static constexpr int kRefusalLinesPerMinute = 5;

    CoreServer(CoreLog& log, Factory factory, RoomCheck hasRoom);
    ~CoreServer() override;

    /** Starts listening; false when the port cannot be opened. */
    bool beginWaitingForSocket(int port, const juce::String& bindAddress);
    /** Stops listening and waits for the server's thread. */
    void stop();
    int getBoundPort() const;

private:
    void run() override;
    /** Whether the peer of the accepted link runs as the core's own user. */
    bool IsOwnUser(const juce::StreamingSocket& link);
    void LogRefusal(juce::String text);

    CoreLog& m_log;
    Factory m_factory;
    RoomCheck m_hasRoom;
    std::unique_ptr<juce::StreamingSocket> m_socket;
    LogLineLimiter m_refusalLines{kRefusalLinesPerMinute, 60000};
};

} // namespace VantorOrvoCore
