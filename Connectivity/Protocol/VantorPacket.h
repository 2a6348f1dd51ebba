#pragma once

#include "TargetedPayload.h"

/** The 16-byte header in front of every payload, little-endian, no padding.

    `m_length` is the payload's extension size + 4 (body length + 16), which is
    four more than the bytes that follow the header.
*/
struct PacketHeader
{
    static constexpr int size = 16;

    juce::uint32 m_headerSize = (juce::uint32)size;
    juce::uint16 m_protocolMajor = 1;
    juce::uint16 m_protocolMinor = 0;
    juce::int32 m_clientId = 0;
    juce::uint32 m_length = 0;
};

/** One packet of the protocol: a header and at most one payload.

    Used for TCP frames, meter datagrams and core announcements alike.
*/
class VantorPacket
{
public:
    VantorPacket() = default;
    VantorPacket(const PacketHeader& header, std::unique_ptr<PacketPayload> payload);
    virtual ~VantorPacket() = default;

    /** Appends header and payload to `out`, setting the header's length
        first. The packet must hold a payload. */
    virtual void Write(juce::MemoryBlock& out);

    /** Reads a packet from `block`. Returns false only when the header size is
        not 16; the header fields are stored in every case and bytes missing
        from a short block read as zero. A payload is made only for the types
        in `isReadType`; a targeted payload the packet already holds is
        refilled rather than replaced. */
    virtual bool Read(const juce::MemoryBlock& block);

    /** As `Read`, from `size` bytes at `data`. With `borrowBody`, a targeted payload's body is
        not copied: it points into `data`, which must stay as it is while the payload is read. */
    bool ReadBytes(const void* data, size_t size, bool borrowBody = false);

    /** Datagrams (meter data, core announcements) carry this many bytes of
        prefix in front of the packet; the client skips them unread. */
    static constexpr int datagramPrefixSize = 8;

    /** Reads the packet of a datagram: skips the prefix (a datagram of no more
        than the prefix reads as an empty packet), then as `Read`. */
    bool ReadDatagram(const void* data, size_t size, bool borrowBody = false);

    /** The payload as a targeted payload, or null. */
    TargetedPayload* GetTargetedPayload() const noexcept;

    /** True for the payload types that `Read` turns into a payload. */
    static bool isReadType(juce::uint32 type) noexcept;

    PacketHeader m_header;
    std::unique_ptr<PacketPayload> m_payload;

private:
    JUCE_DECLARE_NON_COPYABLE(VantorPacket)
};
