#pragma once

class CommsManager;

/** Told of the link's events on the message thread, in the order in which the
    listeners were constructed. Every operation does nothing by default.

    Constructing one registers it with a comms manager (the process-wide one
    unless another is given); destroying it leaves that manager's list.
*/
class ConnectionEventListener
{
public:
    /** Registers with the process-wide comms manager, creating it if needed. */
    ConnectionEventListener();

    /** Registers with `commsManager`, which must outlive this listener. */
    explicit ConnectionEventListener(CommsManager& commsManager);

    virtual ~ConnectionEventListener();

    virtual void OnConnectionMade() {}
    virtual void OnConnectionLost() {}
    virtual void OnLoginSuccess() {}
    virtual void OnLoginFailed() {}
    virtual void OnConnectionAuthorised() {}
    virtual void OnServerConfigUpdated() {}

    CommsManager* m_commsManager = nullptr;

private:
    ConnectionEventListener(const ConnectionEventListener&) = delete;
    ConnectionEventListener& operator=(const ConnectionEventListener&) = delete;
};
