/*
 * Sends bytes to a socket without blocking and keeps, in order, what it did not take. Write tries
 * the socket directly only when nothing waits; otherwise it flushes first, so new bytes cannot
 * overtake older ones. m_queuedBytes counts the unsent bytes across the chunks.
 */
#include "ClientWriteQueue.h"

#include <cerrno>
#include <sys/socket.h>

namespace VantorOrvoCore
{

long long ClientWriteQueue::WriteSome(int socket, const juce::uint8* data, size_t size)
{
    for (;;)
    {
        // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE.
        const auto written = ::send(socket, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (written >= 0)
            return written;
        if (errno == EINTR)
            continue;
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    }
}

ClientWriteQueue::Result ClientWriteQueue::Write(int socket, const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*>(data);

    if (m_queuedBytes == 0)
    {
        const auto written = WriteSome(socket, bytes, size);
        if (written < 0)
            return Result::Failed;
        bytes += written;
        size -= (size_t)written;
        if (size == 0)
            return Result::Written;
    }
    else
    {
        const auto flushed = Flush(socket);
        if (flushed == Result::Failed)
            return flushed;
        // The queue is now empty, so this call takes the direct branch and recurses no further.
        if (flushed == Result::Written)
            return Write(socket, bytes, size);
    }

    m_chunks.emplace_back(bytes, bytes + size);
    m_queuedBytes += size;
    // Even on Overflow the bytes stay queued.
    return m_queuedBytes > m_maxQueuedBytes ? Result::Overflow : Result::Waiting;
}

ClientWriteQueue::Result ClientWriteQueue::Flush(int socket)
{
    while (!m_chunks.empty())
    {
        const auto& front = m_chunks.front();
        const auto remaining = front.size() - m_frontOffset;
        const auto written = WriteSome(socket, front.data() + m_frontOffset, remaining);

        if (written < 0)
        {
            m_chunks.clear();
            m_frontOffset = 0;
            m_queuedBytes = 0;
            return Result::Failed;
        }

        m_queuedBytes -= (size_t)written;
        if ((size_t)written < remaining)
        {
            // If 200 of a 1000-byte chunk's last 700 go out, the offset moves from 300 to 500.
            m_frontOffset += (size_t)written;
            return Result::Waiting;
        }

        m_chunks.pop_front();
        m_frontOffset = 0;
    }
    return Result::Written;
}

} // namespace VantorOrvoCore
