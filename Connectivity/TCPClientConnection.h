#pragma once

#include "FramedConnection.h"

class CommsManager;

/** The TCP link to the core. Frames (magic 0x0051BCEF, u32 length, one
    packet) are written and taken apart by the framed connection, which
    refuses a frame above its limit and closes; callbacks arrive on the
    message thread and are handed to the owning comms manager. */
class TCPClientConnection : public FramedConnection
{
public:
    static constexpr juce::uint32 frameMagic = FrameReader::frameMagic;

    explicit TCPClientConnection(CommsManager& owner);
    ~TCPClientConnection() override;

    void connectionMade() override;
    void connectionLost() override;
    void messageReceived(const juce::MemoryBlock& message) override;
    void frameRefused(const juce::String& why) override;

    CommsManager& m_owner;
};
