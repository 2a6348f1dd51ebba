#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Takes the TCP link's byte stream apart into frames: a 32-bit magic, a
    32-bit length (both little-endian), then that many bytes of one packet.

    A frame whose magic is wrong or whose length is above the limit ends the
    stream, and is known as soon as its header has arrived: nothing is
    allocated for its body. The limit is far above the largest packet either
    side builds (a few kilobytes: the longest text or name list of the
    studio), so that only a peer that lies about its lengths reaches it.
*/
class FrameReader
{
public:
    static constexpr juce::uint32 frameMagic = 0x0051BCEF;
    static constexpr size_t headerSize = 8;
    static constexpr juce::uint32 defaultMaxFrameBytes = 1024 * 1024;

    enum class Status
    {
        ok,
        wrongMagic,
        tooLong
    };

    explicit FrameReader(juce::uint32 maxFrameBytes = defaultMaxFrameBytes, juce::uint32 magic = frameMagic);

    /** Takes the next bytes of the stream and calls `onFrame` with each frame
        they complete (frames of no bytes are skipped). Once a header has been
        refused the reader takes nothing more and keeps returning the refusal. */
    Status Feed(const void* data, size_t size, const std::function<void(const juce::MemoryBlock&)>& onFrame);

    Status GetStatus() const noexcept { return m_status; }

    /** The magic and length of the refused header. */
    juce::uint32 GetRefusedMagic() const noexcept { return m_refusedMagic; }
    juce::uint32 GetRefusedLength() const noexcept { return m_refusedLength; }
    juce::uint32 GetMaxFrameBytes() const noexcept { return m_maxFrameBytes; }

    /** Why the stream was refused, for a log line ("" while it is not). */
    juce::String DescribeRefusal() const;

    /** A message framed for the link. */
    static juce::MemoryBlock Frame(const juce::MemoryBlock& message, juce::uint32 magic = frameMagic);

private:
    const juce::uint32 m_maxFrameBytes;
    const juce::uint32 m_magic;
    juce::uint8 m_header[headerSize]{};
    size_t m_headerBytes = 0;
    juce::MemoryBlock m_body;
    size_t m_bodyBytes = 0;
    bool m_inBody = false;
    Status m_status = Status::ok;
    juce::uint32 m_refusedMagic = 0;
    juce::uint32 m_refusedLength = 0;
};
