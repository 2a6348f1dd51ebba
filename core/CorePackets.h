#pragma once

#include "VantorPacket.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace google::protobuf
{
class Message;
}

namespace VantorOrvoCore
{

/** The core's side of the packet layout: it builds packets and datagrams with the client's own
    packet classes, and reads the client-to-core payload types that a client never reads itself. */
class CorePackets
{
public:
    /** Payload type of the core's announcement datagrams (the client dispatches by header only). */
    static constexpr int kAnnouncementType = 3;
    /** Payload type of the core's meter datagrams (the client dispatches them by target id). */
    static constexpr int kMeterValuesType = 8;
    /** Bytes in front of the packet in every datagram. */
    static constexpr int kDatagramPrefixSize = 8;

    /** A serialised packet with the given payload type, target and body. */
    static juce::MemoryBlock Build(int payloadType, juce::int64 targetId, const juce::MemoryBlock& body,
                                   int clientId = 0, int versionMajor = 1, int versionMinor = 0);

    /** The same, with the body being the message's serialisation. */
    static juce::MemoryBlock Build(int payloadType, juce::int64 targetId,
                                   std::unique_ptr<google::protobuf::Message> message, int clientId = 0,
                                   int versionMajor = 1, int versionMinor = 0);

    /** Appends `packet` (a serialised packet) to `out` as one frame of the link. */
    static void AppendFrame(std::vector<juce::uint8>& out, const void* packet, size_t size);

    /** Appends the frame of the packet `Build` makes from the same arguments, written in place:
        the same bytes as framing that packet, without making it first. */
    static void AppendFramedPacket(std::vector<juce::uint8>& out, int payloadType, juce::int64 targetId,
                                   const void* body, size_t bodySize, int clientId = 0);

    /** Reads a packet a client sent: like VantorPacket::Read, but every payload type up to 19
        yields a targeted payload, the client-to-core types included. */
    static std::unique_ptr<VantorPacket> ReadFromClient(const juce::MemoryBlock& block);

    /** A datagram: the 8-byte prefix ("VOCD" and a little-endian sequence number), then the packet. */
    static juce::MemoryBlock MakeDatagram(const juce::MemoryBlock& packet, juce::uint32 sequence);
};

} // namespace VantorOrvoCore
