#include "FramedConnection.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

/** Whether callbacks may still reach the connection: cleared by `disconnect`
    under the same lock the callbacks run under, so none runs after it.

    On the message thread, what the reading side hands over (frames and the link's events) waits
    here in order, and one message delivers all that gathered before it ran: a core answering a
    page's thousands of subscriptions costs the message thread a few messages, not one (and a
    byte read from the framework's message socket) per frame. */
struct FramedConnection::Delivery
{
    explicit Delivery(FramedConnection& c) : connection(c) {}

    template <typename Fn> void IfAlive(Fn&& fn)
    {
        const juce::ScopedLock sl(lock);

        if (alive)
            fn(connection);
    }

    void SetAlive(bool isAlive)
    {
        const juce::ScopedLock sl(lock);
        alive = isAlive;
    }

    /** A frame, or an event of the link when `callback` is set. */
    struct Waiting
    {
        juce::MemoryBlock frame;
        std::function<void(FramedConnection&)> callback;
    };

    /** Queues `item` behind what waits; the first to wait posts the message that delivers them. */
    static void Queue(const std::shared_ptr<Delivery>& self, Waiting&& item)
    {
        bool post = false;
        {
            const juce::ScopedLock sl(self->queueLock);
            self->waiting.push_back(std::move(item));
            post = !self->deliveryPosted;
            self->deliveryPosted = true;
        }

        if (post)
            Post(self);
    }

    static void Post(const std::shared_ptr<Delivery>& self)
    {
        if (juce::MessageManager::callAsync([self] { Deliver(self); }))
            return;

        // No message loop to take it: the next item tries again.
        const juce::ScopedLock sl(self->queueLock);
        self->deliveryPosted = false;
    }

    /** Delivers, in order, what waited when the message ran; once that has taken
        `deliveryBudgetMs`, the rest waits for a message behind those posted meanwhile (a timer,
        a paint), still ahead of whatever is read since. */
    static void Deliver(const std::shared_ptr<Delivery>& self)
    {
        // Local: a callback that runs a nested message loop may deliver again meanwhile.
        std::vector<Waiting> taken;
        {
            const juce::ScopedLock sl(self->queueLock);
            taken.swap(self->waiting);
            self->deliveryPosted = false;
        }

        const auto started = juce::Time::getMillisecondCounterHiRes();
        size_t next = 0, bytes = 0;
        int frames = 0;

        while (next < taken.size())
        {
            auto& item = taken[next++];

            if (item.callback != nullptr)
            {
                self->IfAlive(item.callback);
                continue;
            }

            self->IfAlive([&item](FramedConnection& c) { c.messageReceived(item.frame); });
            bytes += item.frame.getSize();
            ++frames;

            // Every message delivers a frame at least, however late it runs.
            if (next < taken.size() &&
                juce::Time::getMillisecondCounterHiRes() - started >= FramedConnection::deliveryBudgetMs)
                break;
        }

        // The owner may gather what it answers to these frames until now.
        if (frames > 0)
            self->IfAlive([](FramedConnection& c) { c.readHandled(); });
        self->FramesTaken(frames, bytes);

        if (next == taken.size())
            return;

        bool post = false;
        {
            const juce::ScopedLock sl(self->queueLock);
            self->waiting.insert(self->waiting.begin(), std::make_move_iterator(taken.begin() + (long)next),
                                 std::make_move_iterator(taken.end()));
            post = !self->deliveryPosted;
            self->deliveryPosted = true;
        }

        if (post)
            Post(self);
    }

    /** Frames posted to the message thread have been handled (or dropped). */
    void FramesTaken(int frames, size_t bytes)
    {
        if (frames == 0)
            return;

        const auto wasHeldBack = HeldBack();
        bytesWaiting -= bytes;
        framesWaiting -= frames;
        frameTaken.signal();

        // A shared poller would leave the link unread until its next retry, while the message
        // thread, done with what the link brought, waits for more (a page's subscriptions come in
        // reads of thousands of frames, each held back until handled).
        if (wasHeldBack && !HeldBack())
            IfAlive(
                [](FramedConnection& c)
                {
                    if (c.m_poller != nullptr)
                        c.m_poller->LinkWantsToRead();
                });
    }

    bool HeldBack() const
    {
        return framesWaiting.load() >= FramedConnection::maxFramesWaiting ||
               bytesWaiting.load() >= FramedConnection::maxBytesWaiting;
    }

    juce::CriticalSection lock;
    FramedConnection& connection;
    bool alive = false;
    std::atomic<int> framesWaiting{0};
    std::atomic<size_t> bytesWaiting{0};
    juce::WaitableEvent frameTaken;

    juce::CriticalSection queueLock;
    std::vector<Waiting> waiting; // under queueLock
    bool deliveryPosted = false;  // under queueLock: a message to deliver `waiting` is on its way
};

class FramedConnection::ReadingThread : public juce::Thread
{
public:
    explicit ReadingThread(FramedConnection& c) : juce::Thread("Framed link"), m_connection(c) {}
    void run() override { m_connection.readLoop(); }

private:
    FramedConnection& m_connection;
};

/** The link as the shared poller reads it: the same framing and holding back as the reading
    thread's loop, one read at a time. */
class FramedConnection::PolledLink : public LinkPoller::Link
{
public:
    explicit PolledLink(FramedConnection& c) : m_connection(c) {}

    void Start(int handle)
    {
        m_handle = handle;
        m_reader = std::make_unique<FrameReader>(m_connection.m_maxFrameBytes);
    }

    bool WantsToRead() override { return !m_connection.framesHeldBack(); }

    bool ReadReady() override
    {
        static thread_local std::vector<char> buffer(65536);
        const auto received = ::recv(m_handle, buffer.data(), buffer.size(), MSG_DONTWAIT);

        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return true;

        if (received <= 0)
        {
            m_connection.readingEnded(false);
            return false;
        }

        // The frames of one read go to the message thread together: one message, not one each,
        // and their owner hears when it has handled all of them.
        std::vector<juce::MemoryBlock> frames;
        const auto status =
            m_reader->Feed(buffer.data(), (size_t)received,
                           [&frames](const juce::MemoryBlock& frame) { frames.push_back(frame); });
        if (!frames.empty())
            m_connection.postFrames(std::move(frames));

        if (status != FrameReader::Status::ok)
        {
            m_connection.post([why = m_reader->DescribeRefusal()](FramedConnection& c)
                              { c.frameRefused(why); });
            ::shutdown(m_handle, SHUT_RDWR);
            m_connection.readingEnded(false);
            return false;
        }
        return true;
    }

private:
    FramedConnection& m_connection;
    int m_handle = -1;
    std::unique_ptr<FrameReader> m_reader;
};

FramedConnection::FramedConnection(bool callbacksOnMessageThread, juce::uint32 maxFrameBytes,
                                   LinkPoller* poller)
    : m_useMessageThread(callbacksOnMessageThread), m_maxFrameBytes(maxFrameBytes),
      m_delivery(std::make_shared<Delivery>(*this)), m_thread(std::make_unique<ReadingThread>(*this)),
      m_poller(poller), m_polled(poller != nullptr ? std::make_unique<PolledLink>(*this) : nullptr)
{
    // The poller's thread must not run a callback that removes the link it is reading.
    jassert(poller == nullptr || callbacksOnMessageThread);

    if (poller == nullptr)
        m_wakeReader = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

FramedConnection::~FramedConnection()
{
    // The derived class has disconnected already; this only makes sure.
    m_delivery->SetAlive(false);
    disconnect(-1, Notify::no);

    if (m_wakeReader >= 0)
        ::close(m_wakeReader);
}

bool FramedConnection::connectToSocket(const juce::String& hostName, int portNumber, int timeOutMillisecs)
{
    disconnect();

    auto socket = std::make_unique<juce::StreamingSocket>();

    if (!socket->connect(hostName, portNumber, timeOutMillisecs))
        return false;

    adoptSocket(std::move(socket));
    return true;
}

void FramedConnection::adoptSocket(std::unique_ptr<juce::StreamingSocket> socket)
{
    disconnect(-1, Notify::no);

    {
        const juce::ScopedLock sl(m_writeLock);
        m_hostName = socket->getHostName();
        m_handle = socket->getRawSocketHandle();
        m_socket = std::move(socket);
    }

    start();
}

void FramedConnection::start()
{
    m_delivery->SetAlive(true);
    m_reading = true;
    m_madeNotified = true;
    post([](FramedConnection& c) { c.connectionMade(); });

    if (m_poller != nullptr)
    {
        m_polled->Start(m_handle.load());
        m_poller->Add(m_handle.load(), *m_polled);
        return;
    }
    m_thread->startThread();
}

void FramedConnection::disconnect(int timeoutMs, Notify notify)
{
    // After this the poller reads no more for the link.
    if (m_poller != nullptr)
        m_poller->Remove(*m_polled);

    m_thread->signalThreadShouldExit();

    // Wakes the reading thread and fails any write in progress; the
    // descriptor stays valid until the socket is deleted below.
    if (const auto handle = m_handle.load(); handle >= 0)
        ::shutdown(handle, SHUT_RDWR);

    m_thread->stopThread(timeoutMs);

    {
        const juce::ScopedLock sl(m_writeLock);
        m_handle = -1;
        m_socket.reset();
        m_unwritten.clear();
        m_unwrittenFrom = 0;
    }

    m_reading = false;

    if (m_madeNotified.exchange(false) && notify == Notify::yes)
        post([](FramedConnection& c) { c.connectionLost(); });

    m_delivery->SetAlive(false);
}

bool FramedConnection::isConnected() const
{
    return m_handle.load() >= 0 && m_reading.load();
}

juce::String FramedConnection::getConnectedHostName() const
{
    const juce::ScopedLock sl(m_writeLock);
    return m_socket != nullptr ? m_hostName : juce::String();
}

bool FramedConnection::sendMessage(const juce::MemoryBlock& message)
{
    const auto frame = FrameReader::Frame(message);
    return sendFrames(frame.getData(), frame.getSize());
}

bool FramedConnection::sendFrames(const void* frames, size_t size)
{
    const juce::ScopedLock sl(m_writeLock);
    const auto handle = m_handle.load();

    if (handle < 0)
        return false;

    auto* bytes = static_cast<const char*>(frames);
    auto remaining = size;

    if (m_poller == nullptr)
    {
        if (!hasUnwritten())
        {
            // Nothing waits: as much as the socket takes now goes at once.
            while (remaining > 0)
            {
                const auto written = ::send(handle, bytes, remaining, MSG_NOSIGNAL | MSG_DONTWAIT);

                if (written < 0 && errno == EINTR)
                    continue;

                if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                    break;

                if (written <= 0)
                    return false;

                bytes += written;
                remaining -= (size_t)written;
            }

            if (remaining == 0)
                return true;
        }

        if (m_unwritten.size() - m_unwrittenFrom + remaining > maxBytesUnwritten)
            return false;

        m_unwritten.insert(m_unwritten.end(), bytes, bytes + remaining);
        wakeReader();
        return true;
    }

    while (remaining > 0)
    {
        const auto written = ::send(handle, bytes, remaining, MSG_NOSIGNAL);

        if (written < 0 && errno == EINTR)
            continue;

        if (written <= 0)
            return false;

        bytes += written;
        remaining -= (size_t)written;
    }

    return true;
}

bool FramedConnection::hasUnwritten() const
{
    return m_unwrittenFrom < m_unwritten.size();
}

bool FramedConnection::flushUnwritten()
{
    const auto handle = m_handle.load();

    while (hasUnwritten() && handle >= 0)
    {
        const auto written = ::send(handle, m_unwritten.data() + m_unwrittenFrom,
                                    m_unwritten.size() - m_unwrittenFrom, MSG_NOSIGNAL | MSG_DONTWAIT);

        if (written < 0 && errno == EINTR)
            continue;

        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;

        if (written <= 0)
            return false;

        m_unwrittenFrom += (size_t)written;
    }

    if (!hasUnwritten())
    {
        m_unwritten.clear();
        m_unwrittenFrom = 0;
    }

    return true;
}

void FramedConnection::wakeReader()
{
    const std::uint64_t one = 1;

    if (m_wakeReader >= 0) [[maybe_unused]]
        const auto written = ::write(m_wakeReader, &one, sizeof(one));
}

void FramedConnection::frameRefused(const juce::String&) {}

void FramedConnection::post(std::function<void(FramedConnection&)> callback)
{
    if (!m_useMessageThread)
    {
        m_delivery->IfAlive(callback);
        return;
    }

    // A link read by a shared poller posts its frames a read at a time, each read a message: its
    // events keep their place among them.
    if (m_poller != nullptr)
    {
        juce::MessageManager::callAsync([delivery = m_delivery, callback = std::move(callback)]
                                        { delivery->IfAlive(callback); });
        return;
    }

    Delivery::Queue(m_delivery, {{}, std::move(callback)});
}

void FramedConnection::postFrame(const juce::MemoryBlock& frame)
{
    // A frame's handling may end the link, or delete the connection: each call asks anew.
    const auto deliver = [](Delivery& delivery, const juce::MemoryBlock& received)
    {
        delivery.IfAlive([&received](FramedConnection& c) { c.messageReceived(received); });
        delivery.IfAlive([](FramedConnection& c) { c.readHandled(); });
    };
    if (!m_useMessageThread)
    {
        deliver(*m_delivery, frame);
        return;
    }

    ++m_delivery->framesWaiting;
    m_delivery->bytesWaiting += frame.getSize();
    Delivery::Queue(m_delivery, {frame, nullptr});
}

void FramedConnection::postFrames(std::vector<juce::MemoryBlock> frames)
{
    // Each frame asks again whether the link is alive: one may have ended it, or deleted the
    // connection.
    const auto deliver = [](Delivery& delivery, const std::vector<juce::MemoryBlock>& batch)
    {
        for (const auto& frame : batch)
            delivery.IfAlive([&frame](FramedConnection& c) { c.messageReceived(frame); });
        delivery.IfAlive([](FramedConnection& c) { c.readHandled(); });
    };
    if (!m_useMessageThread)
    {
        deliver(*m_delivery, frames);
        return;
    }

    size_t bytes = 0;
    for (const auto& frame : frames)
        bytes += frame.getSize();
    const auto count = static_cast<int>(frames.size());
    m_delivery->framesWaiting += count;
    m_delivery->bytesWaiting += bytes;
    juce::MessageManager::callAsync(
        [delivery = m_delivery, batch = std::move(frames), count, bytes, deliver]
        {
            deliver(*delivery, batch);
            delivery->FramesTaken(count, bytes);
        });
}

bool FramedConnection::framesHeldBack() const
{
    return m_delivery->HeldBack();
}

void FramedConnection::readingEnded(bool ownerClosed)
{
    m_reading = false;

    // A link the owner did not close itself is reported lost (once).
    if (!ownerClosed && m_madeNotified.exchange(false))
        post([](FramedConnection& c) { c.connectionLost(); });
}

bool FramedConnection::waitForFramesToBeTaken()
{
    while (framesHeldBack())
    {
        if (m_thread->threadShouldExit())
            return false;

        // What waits to be written still goes out while reading is held back.
        bool unwritten = false;
        {
            const juce::ScopedLock sl(m_writeLock);
            if (!flushUnwritten())
                return false;
            unwritten = hasUnwritten();
        }

        m_delivery->frameTaken.wait(unwritten ? 5 : 50);
    }

    return !m_thread->threadShouldExit();
}

void FramedConnection::readLoop()
{
    FrameReader reader(m_maxFrameBytes);
    std::vector<char> buffer(65536);
    const auto handle = m_handle.load();

    while (!m_thread->threadShouldExit())
    {
        if (!waitForFramesToBeTaken())
            break;

        bool unwritten = false;
        {
            const juce::ScopedLock sl(m_writeLock);
            unwritten = hasUnwritten();
        }

        // Closing shuts the socket down, which ends this wait at once; a write that leaves bytes
        // waiting wakes it to watch for room. The time-out only bounds a wait that nothing else
        // ends, so an idle link wakes its thread once a second.
        pollfd descriptors[2] = {{handle, (short)(POLLIN | (unwritten ? POLLOUT : 0)), 0},
                                 {m_wakeReader, POLLIN, 0}};
        const auto ready = ::poll(descriptors, m_wakeReader >= 0 ? 2 : 1, 1000);

        if (ready < 0 && errno == EINTR)
            continue;

        if (ready == 0)
            continue;

        if (ready < 0 || m_thread->threadShouldExit())
            break;

        if (m_wakeReader >= 0 && (descriptors[1].revents & POLLIN) != 0)
        {
            std::uint64_t count = 0;
            [[maybe_unused]] const auto got = ::read(m_wakeReader, &count, sizeof(count));
        }

        if ((descriptors[0].revents & POLLOUT) != 0)
        {
            const juce::ScopedLock sl(m_writeLock);
            if (!flushUnwritten())
                break;
        }

        if ((descriptors[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
            continue;

        const auto received = ::recv(handle, buffer.data(), buffer.size(), MSG_DONTWAIT);

        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;

        if (received <= 0)
            break;

        const auto status = reader.Feed(buffer.data(), (size_t)received,
                                        [this](const juce::MemoryBlock& frame) { postFrame(frame); });

        if (status != FrameReader::Status::ok)
        {
            post([why = reader.DescribeRefusal()](FramedConnection& c) { c.frameRefused(why); });
            ::shutdown(handle, SHUT_RDWR);
            break;
        }
    }

    readingEnded(m_thread->threadShouldExit());
}
