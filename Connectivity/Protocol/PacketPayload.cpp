/*
 * Serialises the little-endian type number that starts each payload on the wire.
 */
#include "PacketPayload.h"

void PacketPayload::Write(juce::MemoryBlock& out) const
{
    const auto type = juce::ByteOrder::swapIfBigEndian((juce::uint32)m_type);
    out.append(&type, sizeof(type));
}
