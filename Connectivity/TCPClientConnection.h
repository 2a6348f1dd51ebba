#pragma once

#include <juce_events/juce_events.h>

class CommsManager;

/** The TCP link to the core. Frames (magic 0x0051BCEF, u32 length, one
    packet) are written and taken apart by the framework; callbacks arrive on
    the message thread and are handed to the owning comms manager. */
class TCPClientConnection : public juce::InterprocessConnection
{
public:
    static constexpr juce::uint32 frameMagic = 0x0051BCEF;

    explicit TCPClientConnection (CommsManager& owner);
    ~TCPClientConnection() override;

    void connectionMade() override;
    void connectionLost() override;
    void messageReceived (const juce::MemoryBlock& message) override;

    CommsManager& m_owner;
};
