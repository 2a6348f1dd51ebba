/*
 * Cuts a byte stream into frames with a two-state machine, header then body, whose progress lives
 * in members, so a frame may be spread over any number of Feed calls and one call may complete
 * several. Frame builds the matching bytes for the sending side. A refused header is final: the
 * status never returns to ok, so a new stream needs a new reader.
 */
#include "FrameReader.h"

#include <cstring>

FrameReader::FrameReader(juce::uint32 maxFrameBytes, juce::uint32 magic)
    : m_maxFrameBytes(maxFrameBytes), m_magic(magic)
{
}

FrameReader::Status FrameReader::Feed(const void* data, size_t size,
                                      const std::function<void(const juce::MemoryBlock&)>& onFrame)
{
    auto* bytes = static_cast<const juce::uint8*>(data);

    while (m_status == Status::ok && size > 0)
    {
        if (!m_inBody)
        {
            // Takes only what the header still lacks: after a read of 3 bytes, the next one gives
            // up to 5 here and the rest goes to the body.
            const auto take = juce::jmin(size, headerSize - m_headerBytes);
            std::memcpy(m_header + m_headerBytes, bytes, take);
            m_headerBytes += take;
            bytes += take;
            size -= take;

            if (m_headerBytes < headerSize)
                break;

            m_headerBytes = 0;
            const auto magic = juce::ByteOrder::littleEndianInt(m_header);
            const auto length = juce::ByteOrder::littleEndianInt(m_header + 4);

            // A length equal to the limit is still accepted.
            if (magic != m_magic || length > m_maxFrameBytes)
            {
                m_status = magic != m_magic ? Status::wrongMagic : Status::tooLong;
                m_refusedMagic = magic;
                m_refusedLength = length;
                break;
            }

            // Without this an empty body would wait for a further byte before it counted as
            // complete.
            if (length == 0)
                continue;

            // A fresh block per frame: the receiver may keep it.
            m_body = juce::MemoryBlock(length, false);
            m_bodyBytes = 0;
            m_inBody = true;
        }

        const auto take = juce::jmin(size, m_body.getSize() - m_bodyBytes);
        std::memcpy(static_cast<juce::uint8*>(m_body.getData()) + m_bodyBytes, bytes, take);
        m_bodyBytes += take;
        bytes += take;
        size -= take;

        if (m_bodyBytes == m_body.getSize())
        {
            // Cleared before the callback, so the next byte starts a new header.
            m_inBody = false;
            onFrame(m_body);
        }
    }

    return m_status;
}

juce::String FrameReader::DescribeRefusal() const
{
    switch (m_status)
    {
    case Status::wrongMagic:
        return "a frame header with an unknown magic number 0x" +
               juce::String::toHexString((int)m_refusedMagic);

    case Status::tooLong:
        return "a frame of " + juce::String((juce::int64)m_refusedLength) + " bytes, above the limit of " +
               juce::String((juce::int64)m_maxFrameBytes);

    case Status::ok:
    default:
        return {};
    }
}

juce::MemoryBlock FrameReader::Frame(const juce::MemoryBlock& message, juce::uint32 magic)
{
    // A message of 5 bytes gives a frame of 13; an empty one gives a bare header, which Feed
    // skips.
    juce::MemoryBlock frame(headerSize + message.getSize(), false);
    auto* bytes = static_cast<juce::uint8*>(frame.getData());
    const juce::uint32 header[2] = {juce::ByteOrder::swapIfBigEndian(magic),
                                    juce::ByteOrder::swapIfBigEndian((juce::uint32)message.getSize())};
    std::memcpy(bytes, header, headerSize);

    if (message.getSize() > 0)
        std::memcpy(bytes + headerSize, message.getData(), message.getSize());

    return frame;
}
