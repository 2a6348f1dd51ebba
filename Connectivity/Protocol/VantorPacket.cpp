#include "VantorPacket.h"

#include <google/protobuf/message.h>

#include <cstring>
#include <typeinfo>

namespace
{
// Bits 1, 2, 3, 6, 7, 8, 10, 11, 12, 15, 17, 18 and 19: the payload types
// that become a payload on reception.
constexpr juce::uint32 readTypeMask = 0xE9DCE;

template <typename Int> void putLittleEndian(juce::uint8* bytes, size_t offset, Int value)
{
    for (size_t i = 0; i < sizeof(Int); ++i)
        bytes[offset + i] = (juce::uint8)(((juce::uint64)value >> (8 * i)) & 0xff);
}

/** Little-endian unsigned value at `offset`; bytes past the end count as zero. */
juce::uint64 readLittleEndian(const juce::uint8* bytes, size_t size, size_t offset, size_t width)
{
    juce::uint64 value = 0;

    for (size_t i = 0; i < width; ++i)
        if (offset + i < size)
            value |= (juce::uint64)bytes[offset + i] << (8 * i);

    return value;
}

/** Whether the payload is a TargetedPayload itself rather than a type made from it. */
bool IsExactlyTargeted(const PacketPayload& payload)
{
    return typeid(payload) == typeid(TargetedPayload);
}
} // namespace

VantorPacket::VantorPacket(const PacketHeader& header, std::unique_ptr<PacketPayload> payload)
    : m_header(header), m_payload(std::move(payload))
{
}

bool VantorPacket::isReadType(juce::uint32 type) noexcept
{
    return type <= 19 && ((readTypeMask >> type) & 1u) != 0;
}

TargetedPayload* VantorPacket::GetTargetedPayload() const noexcept
{
    if (m_payload == nullptr)
        return nullptr;

    // What the reader makes is exactly a TargetedPayload: no cast walk for it.
    if (IsExactlyTargeted(*m_payload))
        return static_cast<TargetedPayload*>(m_payload.get());

    return dynamic_cast<TargetedPayload*>(m_payload.get());
}

void VantorPacket::Write(juce::MemoryBlock& out)
{
    jassert(m_payload != nullptr);

    if (m_payload == nullptr)
        return;

    m_header.m_length = (juce::uint32)m_payload->getExtensionSize() + 4;

    juce::uint8 header[PacketHeader::size];
    putLittleEndian(header, 0, m_header.m_headerSize);
    putLittleEndian(header, 4, m_header.m_protocolMajor);
    putLittleEndian(header, 6, m_header.m_protocolMinor);
    putLittleEndian(header, 8, m_header.m_clientId);
    putLittleEndian(header, 12, m_header.m_length);

    if (!IsExactlyTargeted(*m_payload))
    {
        out.append(header, sizeof(header));
        m_payload->Write(out);
        return;
    }

    // Every packet the client sends is targeted: the block grows once for the whole packet
    // rather than once per field. The same bytes as the payload's own Write.
    const auto& payload = static_cast<const TargetedPayload&>(*m_payload);
    const auto bodySize = (size_t)payload.GetBodySize();
    const auto start = out.getSize();
    out.setSize(start + sizeof(header) + 12 + bodySize);
    auto* bytes = static_cast<juce::uint8*>(out.getData()) + start;
    std::memcpy(bytes, header, sizeof(header));
    putLittleEndian(bytes, sizeof(header), (juce::uint32)payload.m_type);
    putLittleEndian(bytes, sizeof(header) + 4, (juce::uint64)payload.m_targetId);
    if (bodySize > 0)
        std::memcpy(bytes + sizeof(header) + 12, payload.GetBodyData(), bodySize);
}

bool VantorPacket::ReadDatagram(const void* data, size_t size, bool borrowBody)
{
    if (data == nullptr || size <= (size_t)datagramPrefixSize)
        return ReadBytes(nullptr, 0);

    return ReadBytes(static_cast<const char*>(data) + datagramPrefixSize, size - (size_t)datagramPrefixSize,
                     borrowBody);
}

bool VantorPacket::Read(const juce::MemoryBlock& block)
{
    return ReadBytes(block.getData(), block.getSize());
}

bool VantorPacket::ReadBytes(const void* data, size_t size, bool borrowBody)
{
    const auto* bytes = static_cast<const juce::uint8*>(data);

    if (size >= 20)
    {
        // The common case: header and type are all there.
        m_header.m_headerSize = juce::ByteOrder::littleEndianInt(bytes);
        m_header.m_protocolMajor = juce::ByteOrder::littleEndianShort(bytes + 4);
        m_header.m_protocolMinor = juce::ByteOrder::littleEndianShort(bytes + 6);
        m_header.m_clientId = (juce::int32)juce::ByteOrder::littleEndianInt(bytes + 8);
        m_header.m_length = juce::ByteOrder::littleEndianInt(bytes + 12);
    }
    else
    {
        m_header.m_headerSize = (juce::uint32)readLittleEndian(bytes, size, 0, 4);
        m_header.m_protocolMajor = (juce::uint16)readLittleEndian(bytes, size, 4, 2);
        m_header.m_protocolMinor = (juce::uint16)readLittleEndian(bytes, size, 6, 2);
        m_header.m_clientId = (juce::int32)(juce::uint32)readLittleEndian(bytes, size, 8, 4);
        m_header.m_length = (juce::uint32)readLittleEndian(bytes, size, 12, 4);
    }

    if (m_header.m_headerSize != (juce::uint32)PacketHeader::size)
    {
        // A packet read before must not pass its old payload off as this one's.
        m_payload.reset();
        return false;
    }

    if (m_header.m_length < 4)
    {
        m_payload.reset();
        return true;
    }

    const auto type = size >= 20 ? juce::ByteOrder::littleEndianInt(bytes + 16)
                                 : (juce::uint32)readLittleEndian(bytes, size, 16, 4);

    if (!isReadType(type))
    {
        m_payload.reset();
        return true;
    }

    // A packet that is read again and again (the TCP dispatch keeps one)
    // refills the payload it already has, body storage included, instead of
    // allocating a new one per packet.
    auto* payload = m_payload != nullptr && IsExactlyTargeted(*m_payload)
                        ? static_cast<TargetedPayload*>(m_payload.get())
                        : nullptr;

    if (payload == nullptr)
    {
        auto made = std::make_unique<TargetedPayload>((juce::int64)0);
        payload = made.get();
        m_payload = std::move(made);
    }
    else
    {
        payload->m_message.reset();
    }

    payload->m_type = (int)type;
    payload->ReadFromBytes(bytes, size, 20, borrowBody);
    return true;
}
