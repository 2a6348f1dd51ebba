#pragma once

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <map>
#include <mutex>

/** Reads many links on one thread of its own: it waits on all their sockets at once and lets
    each link read what has arrived on it. A server that serves its peers this way needs one
    thread, not one per peer, however many peers connect.

    A link that holds back its reading (its peer sends faster than it is served) is left out of
    the wait until it wants to read again: it says so through `LinkWantsToRead`, or is asked
    again after `kHeldBackRetryMs`.
*/
class LinkPoller : private juce::Thread
{
public:
    /** What the poller reads for. Both calls come on the poller's thread, never at once. */
    class Link
    {
    public:
        virtual ~Link() = default;
        /** False while the link holds back its reading. */
        virtual bool WantsToRead() = 0;
        /** Data, an end or an error is waiting on the socket: reads without blocking. False when
            the link has ended, and the poller forgets it. */
        virtual bool ReadReady() = 0;
    };

    /** How long a held-back link waits before the poller asks it again, unless it says earlier
        that it wants to read. */
    static constexpr int kHeldBackRetryMs = 10;

    explicit LinkPoller(int heldBackRetryMs = kHeldBackRetryMs);
    ~LinkPoller() override;

    /** Starts waiting on the socket for the link. */
    void Add(int socketHandle, Link& link);
    /** Forgets the link; once this returns, the poller neither reads for it nor calls it. Never
        to be called from within the link's own calls. */
    void Remove(Link& link);

    int GetNumLinks() const;

    /** A link that held back its reading wants to read again: the poller waits on its socket
        from now on, not from its next retry. Any thread. */
    void LinkWantsToRead() { Wake(); }

private:
    void run() override;
    void Wake();

    mutable std::mutex m_lock;
    std::map<Link*, int> m_links;
    // The link the poller is calling, outside the lock; Remove waits until the call has ended.
    Link* m_calling = nullptr;
    std::condition_variable m_callEnded;
    int m_wake = -1;
    const int m_heldBackRetryMs;
};
