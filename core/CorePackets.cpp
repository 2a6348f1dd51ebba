/*
 * Writes and reads the byte layout shared with the client. Build makes a packet through the
 * client's packet classes, AppendFrame wraps a finished packet for the link, and MakeDatagram puts
 * a prefix before one. AppendFramedPacket writes frame and packet straight into the output, so its
 * field order must follow Build's exactly. ReadFromClient goes the other way.
 */
#include "CorePackets.h"

#include "FrameReader.h"

#include <google/protobuf/message.h>

#include <cstring>

namespace VantorOrvoCore
{

juce::MemoryBlock CorePackets::Build(int payloadType, juce::int64 targetId, const juce::MemoryBlock& body,
                                     int clientId, int versionMajor, int versionMinor)
{
    auto payload = std::make_unique<TargetedPayload>(targetId);
    payload->m_type = payloadType;
    payload->m_body.replaceAll(body.getData(), body.getSize());

    PacketHeader header;
    header.m_protocolMajor = static_cast<juce::uint16>(versionMajor);
    header.m_protocolMinor = static_cast<juce::uint16>(versionMinor);
    header.m_clientId = clientId;

    VantorPacket packet(header, std::move(payload));
    juce::MemoryBlock out;
    packet.Write(out);
    return out;
}

// The temporary payload serves only to turn the message into body bytes, so both overloads produce
// their packet in one place.
juce::MemoryBlock CorePackets::Build(int payloadType, juce::int64 targetId,
                                     std::unique_ptr<google::protobuf::Message> message, int clientId,
                                     int versionMajor, int versionMinor)
{
    TargetedPayload serialised(targetId, std::move(message));
    return Build(payloadType, targetId, serialised.m_body, clientId, versionMajor, versionMinor);
}

namespace
{
// The type of value sets how many bytes are written, so callers cast to the width the layout
// needs: a uint32 of 258 becomes 02 01 00 00. The result points behind the last byte, ready for
// the next field.
template <typename Int> juce::uint8* PutLittleEndian(juce::uint8* bytes, Int value)
{
    for (size_t i = 0; i < sizeof(Int); ++i)
        *bytes++ = static_cast<juce::uint8>((static_cast<juce::uint64>(value) >> (8 * i)) & 0xff);
    return bytes;
}

/** Makes room for `size` more bytes at the end of `out` and gives where they start. */
juce::uint8* Extend(std::vector<juce::uint8>& out, size_t size)
{
    // Kept as an offset because resize may move the storage; a pointer taken from an earlier call
    // is then no longer valid.
    const auto start = out.size();
    out.resize(start + size);
    return out.data() + start;
}
} // namespace

void CorePackets::AppendFrame(std::vector<juce::uint8>& out, const void* packet, size_t size)
{
    auto* bytes = Extend(out, FrameReader::headerSize + size);
    bytes = PutLittleEndian(bytes, FrameReader::frameMagic);
    bytes = PutLittleEndian(bytes, static_cast<juce::uint32>(size));
    if (size > 0)
        std::memcpy(bytes, packet, size);
}

void CorePackets::AppendFramedPacket(std::vector<juce::uint8>& out, int payloadType, juce::int64 targetId,
                                     const void* body, size_t bodySize, int clientId)
{
    // The packet: its header, then the payload's type, target and body.
    constexpr size_t payloadHeaderSize = 12;
    // The 12 bytes are a 4-byte type and an 8-byte target. A body of 10 bytes makes a packet of
    // PacketHeader::size + 22, and the length field below then holds 26.
    const auto packetSize = static_cast<size_t>(PacketHeader::size) + payloadHeaderSize + bodySize;
    auto* bytes = Extend(out, FrameReader::headerSize + packetSize);
    bytes = PutLittleEndian(bytes, FrameReader::frameMagic);
    bytes = PutLittleEndian(bytes, static_cast<juce::uint32>(packetSize));
    const PacketHeader header;
    bytes = PutLittleEndian(bytes, header.m_headerSize);
    bytes = PutLittleEndian(bytes, header.m_protocolMajor);
    bytes = PutLittleEndian(bytes, header.m_protocolMinor);
    bytes = PutLittleEndian(bytes, static_cast<juce::int32>(clientId));
    // The length field counts the payload and four bytes more, as every packet's does.
    bytes = PutLittleEndian(bytes, static_cast<juce::uint32>(payloadHeaderSize + bodySize + 4));
    bytes = PutLittleEndian(bytes, static_cast<juce::uint32>(payloadType));
    bytes = PutLittleEndian(bytes, static_cast<juce::uint64>(targetId));
    if (bodySize > 0)
        std::memcpy(bytes, body, bodySize);
}

std::unique_ptr<VantorPacket> CorePackets::ReadFromClient(const juce::MemoryBlock& block)
{
    auto packet = std::make_unique<VantorPacket>();
    // Returned as it stands when reading failed, when the normal reader already found a payload,
    // or when there is no room for a type. Callers therefore get a packet object in each case, and
    // have to look at m_payload before using it.
    if (!packet->Read(block) || packet->m_payload != nullptr || packet->m_header.m_length < 4 ||
        block.getSize() < static_cast<size_t>(PacketHeader::size) + 4)
        return packet;

    juce::uint32 type = 0;
    // Each byte is made unsigned first, since a char of 0x80 or more could otherwise be
    // sign-extended into the higher bits.
    for (int i = 0; i < 4; ++i)
        type |= static_cast<juce::uint32>(
                    static_cast<juce::uint8>(block[static_cast<size_t>(PacketHeader::size + i)]))
                << (8 * i);
    if (type > 19)
        return packet;

    auto payload = std::make_unique<TargetedPayload>(static_cast<juce::int64>(0));
    payload->m_type = static_cast<int>(type);
    payload->InternalReadFromMemoryBlock(block, PacketHeader::size + 4);
    packet->m_payload = std::move(payload);
    return packet;
}

juce::MemoryBlock CorePackets::MakeDatagram(const juce::MemoryBlock& packet, juce::uint32 sequence)
{
    juce::MemoryBlock datagram;
    datagram.append("VOCD", 4);
    // Sequence 1 goes out as 01 00 00 00 whatever the machine's byte order.
    const juce::uint32 littleEndian = juce::ByteOrder::swapIfBigEndian(sequence);
    datagram.append(&littleEndian, sizeof(littleEndian));
    datagram.append(packet.getData(), packet.getSize());
    return datagram;
}

} // namespace VantorOrvoCore
