#pragma once

#include "FrameReader.h"
#include "LinkPoller.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <vector>

/** One end of the TCP link between client and core: it writes each message
    as one frame and reads the peer's frames on a thread of its own (or through
    a poller shared with other links), through a
    `FrameReader`, so a peer that announces a frame above the limit is
    refused before anything is allocated for it and the link is closed.

    Callbacks arrive on the message thread, or on the reading thread when the
    object is made so (for tests that run no message loop). On the message
    thread they come in the order they were read, as few messages as can be:
    on a link with a reading thread of its own everything read while a
    delivery waits to run joins it, and one that has run `deliveryBudgetMs`
    leaves the rest to a message of its own; a link read by a shared poller
    hands each read over in one message. Once
    `maxFramesWaiting` received frames (or `maxBytesWaiting` of them) wait
    for the message thread, the link
    is not read until the message thread catches up, so a
    peer that sends faster than its frames are handled is held back by its own
    link instead of filling the message queue ahead of everyone else's. A derived class
    must call `disconnect` in its destructor: after that no callback of it is
    made. Writes never raise the broken-pipe signal: a write to a peer that
    has gone fails and returns false.
*/
class FramedConnection
{
public:
    enum class Notify
    {
        no,
        yes
    };

    /** Received frames, and their bytes, that may wait for the message thread before reading pauses. */
    static constexpr int maxFramesWaiting = 256;
    static constexpr size_t maxBytesWaiting = 4 * 1024 * 1024;

    /** How long one message delivers frames before the rest waits behind the messages posted
        meanwhile, so that a flood of frames does not hold timers and paints back. */
    static constexpr double deliveryBudgetMs = 5.0;

    /** With a `poller`, the link is read by that shared poller instead of a thread of its own
        (a server's many links); the callbacks must then come on the message thread, and the
        poller must outlive the link. */
    explicit FramedConnection(bool callbacksOnMessageThread = true,
                              juce::uint32 maxFrameBytes = FrameReader::defaultMaxFrameBytes,
                              LinkPoller* poller = nullptr);
    virtual ~FramedConnection();

    /** Connects to a listening peer; false when that fails within the time. */
    bool connectToSocket(const juce::String& hostName, int portNumber, int timeOutMillisecs);

    /** Takes over a socket a server has accepted, and starts reading it. */
    void adoptSocket(std::unique_ptr<juce::StreamingSocket> socket);

    /** Closes the link and waits for the reading thread (up to `timeoutMs`,
        -1 for as long as it takes). With `Notify::yes`, `connectionLost`
        follows if `connectionMade` came before. */
    void disconnect(int timeoutMs = -1, Notify notify = Notify::yes);

    bool isConnected() const;
    juce::String getConnectedHostName() const;

    /** The link's socket, for an owner that writes to it itself; only valid on the thread that
        connects and disconnects, and only until the next disconnect. */
    juce::StreamingSocket* getSocket() const noexcept { return m_socket.get(); }

    /** Bytes that may wait to be written on a link with a reading thread of its own before a
        write fails: a peer that has stopped reading this long is not waited for. */
    static constexpr size_t maxBytesUnwritten = 16 * 1024 * 1024;

    /** Writes `message` as one frame; false when the link is closed or the write fails. */
    bool sendMessage(const juce::MemoryBlock& message);

    /** Writes bytes that already are whole frames (made by `FrameReader::Frame`) in one go:
        many small frames cost one write instead of one each.

        On a link with a reading thread of its own a write never waits for the peer: what the
        socket does not take at once waits, in order, and the reading thread writes it as the
        peer reads. So the caller (the client's message thread) cannot be stalled by a peer that
        has stopped reading, however much it sends. Once more than `maxBytesUnwritten` waits, the
        write fails. A link read by a shared poller writes at once, waiting if it must. */
    bool sendFrames(const void* frames, size_t size);

    virtual void connectionMade() = 0;
    virtual void connectionLost() = 0;
    virtual void messageReceived(const juce::MemoryBlock& message) = 0;

    /** Follows the `messageReceived` calls for the frames that one read of the socket brought
        (on a link read by a shared poller they all come in one message): an owner that answers
        may gather its answers until then. */
    virtual void readHandled() {}

    /** The peer sent a frame header that is refused (`why` says which); the
        link is closed and `connectionLost` follows. */
    virtual void frameRefused(const juce::String& why);

private:
    struct Delivery;
    class ReadingThread;
    class PolledLink;

    void start();
    void readLoop();
    void post(std::function<void(FramedConnection&)> callback);
    void postFrame(const juce::MemoryBlock& frame);
    /** Posts the frames of one read as one message. */
    void postFrames(std::vector<juce::MemoryBlock> frames);
    /** Waits while too many frames wait for the message thread; false when the thread should stop. */
    bool waitForFramesToBeTaken();
    bool framesHeldBack() const;
    /** Ends the reading: the link is reported lost (once) unless its owner closed it. */
    void readingEnded(bool ownerClosed);

    const bool m_useMessageThread;
    const juce::uint32 m_maxFrameBytes;
    std::shared_ptr<Delivery> m_delivery;
    std::unique_ptr<ReadingThread> m_thread;
    LinkPoller* const m_poller = nullptr;
    std::unique_ptr<PolledLink> m_polled;

    /** Writes what waits, as far as the socket takes it without waiting (m_writeLock held);
        false when the socket refused the bytes. */
    bool flushUnwritten();
    bool hasUnwritten() const;
    void wakeReader();

    // The socket is replaced only while no reading thread runs; writers hold m_writeLock.
    std::unique_ptr<juce::StreamingSocket> m_socket;
    // Bytes waiting to be written and the first of them not written yet (m_writeLock).
    std::vector<char> m_unwritten;
    size_t m_unwrittenFrom = 0;
    // Wakes the reading thread to write what waits (an eventfd; -1 on a polled link).
    int m_wakeReader = -1;
    std::atomic<int> m_handle{-1};
    juce::CriticalSection m_writeLock;
    juce::String m_hostName;
    std::atomic<bool> m_reading{false};
    std::atomic<bool> m_madeNotified{false};

    JUCE_DECLARE_NON_COPYABLE(FramedConnection)
};
