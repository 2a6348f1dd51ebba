/*
 * Passes the events of the framed link on to the comms manager that owns it: a connection made, a
 * loss, handed over as a close with its own reason, a refused frame and a received packet.
 */
#include "TCPClientConnection.h"
#include "CommsManager.h"

TCPClientConnection::TCPClientConnection(CommsManager& owner) : FramedConnection(true), m_owner(owner) {}

TCPClientConnection::~TCPClientConnection()
{
    // Pending callbacks for this object are discarded from here on.
    disconnect();
}

void TCPClientConnection::connectionMade()
{
    m_owner.HandleConnectionMade();
}

void TCPClientConnection::connectionLost()
{
    m_owner.Close(CommsManager::ReasonConnectionLost);
}

void TCPClientConnection::frameRefused(const juce::String& why)
{
    m_owner.ReportRefusedFrame(why);
}

void TCPClientConnection::messageReceived(const juce::MemoryBlock& message)
{
    m_owner.DispatchPacketMessage(message);
}
