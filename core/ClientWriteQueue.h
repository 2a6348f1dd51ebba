#pragma once

#include <juce_core/juce_core.h>

#include <deque>
#include <vector>

namespace VantorOrvoCore
{

/** The bytes a client's link has not taken yet. Writes never block: what the socket does not
    accept at once waits here, in order, for the next flush. The queue has a bound, so a client
    that stops reading cannot make the core hold ever more for it. */
class ClientWriteQueue
{
public:
    enum class Result
    {
        Written,  ///< nothing waits any more
        Waiting,  ///< the socket is full; the rest waits for a later flush
        Overflow, ///< more than the bound waits: the client does not read
        Failed    ///< the socket refused the bytes (the link is broken); what waited is gone
    };

    explicit ClientWriteQueue(size_t maxQueuedBytes) : m_maxQueuedBytes(maxQueuedBytes) {}

    /** Writes `size` bytes after whatever waits, as far as the socket takes them. */
    Result Write(int socket, const void* data, size_t size);

    /** Writes what waits, as far as the socket takes it. */
    Result Flush(int socket);

    bool IsEmpty() const noexcept { return m_queuedBytes == 0; }
    size_t GetQueuedBytes() const noexcept { return m_queuedBytes; }
    size_t GetMaxQueuedBytes() const noexcept { return m_maxQueuedBytes; }

private:
    /** Bytes the socket took; -1 when it failed (not merely full). */
    static long long WriteSome(int socket, const juce::uint8* data, size_t size);

    const size_t m_maxQueuedBytes;
    std::deque<std::vector<juce::uint8>> m_chunks;
    size_t m_frontOffset = 0; // bytes of the front chunk already written
    size_t m_queuedBytes = 0;
};

} // namespace VantorOrvoCore
