#include "CorePackets.h"

#include <google/protobuf/message.h>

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

juce::MemoryBlock CorePackets::Build(int payloadType, juce::int64 targetId,
                                     std::unique_ptr<google::protobuf::Message> message, int clientId,
                                     int versionMajor, int versionMinor)
{
    TargetedPayload serialised(targetId, std::move(message));
    return Build(payloadType, targetId, serialised.m_body, clientId, versionMajor, versionMinor);
}

std::unique_ptr<VantorPacket> CorePackets::ReadFromClient(const juce::MemoryBlock& block)
{
    auto packet = std::make_unique<VantorPacket>();
    if (!packet->Read(block) || packet->m_payload != nullptr || packet->m_header.m_length < 4 ||
        block.getSize() < static_cast<size_t>(PacketHeader::size) + 4)
        return packet;

    juce::uint32 type = 0;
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
    const juce::uint32 littleEndian = juce::ByteOrder::swapIfBigEndian(sequence);
    datagram.append(&littleEndian, sizeof(littleEndian));
    datagram.append(packet.getData(), packet.getSize());
    return datagram;
}

} // namespace VantorOrvoCore
