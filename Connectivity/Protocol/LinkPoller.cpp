/*
 * One thread sleeps in poll on an eventfd and on the socket of each link that wants to read, then
 * calls ReadReady on the links whose sockets have something. The link map is shared under m_lock,
 * but ReadReady runs outside it, with m_calling naming the link so that Remove can wait for the
 * call to end. Add and LinkWantsToRead write to the eventfd, which ends the current wait so that
 * the next round builds its list afresh.
 */
#include "LinkPoller.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

LinkPoller::LinkPoller(int heldBackRetryMs)
    : juce::Thread("Link poller"), m_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      m_heldBackRetryMs(heldBackRetryMs)
{
    startThread();
}

LinkPoller::~LinkPoller()
{
    // The flag is set before the wake so that the loop finds it when poll returns; with no link
    // held back, poll has no timeout and would sleep on.
    signalThreadShouldExit();
    Wake();
    stopThread(-1);
    if (m_wake >= 0)
        close(m_wake);
}

void LinkPoller::Wake()
{
    const std::uint64_t one = 1;
    if (m_wake >= 0) [[maybe_unused]]
        const auto written = write(m_wake, &one, sizeof(one));
}

void LinkPoller::Add(int socketHandle, Link& link)
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_links[&link] = socketHandle;
    }
    Wake();
}

void LinkPoller::Remove(Link& link)
{
    // The lock is held only between calls; a call to this link that is under way is waited for.
    std::unique_lock<std::mutex> lock(m_lock);
    m_links.erase(&link);
    m_callEnded.wait(lock, [this, &link] { return m_calling != &link; });
}

int LinkPoller::GetNumLinks() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_links.size());
}

void LinkPoller::run()
{
    std::vector<pollfd> descriptors;
    std::vector<std::pair<Link*, int>> polled;

    while (!threadShouldExit())
    {
        // Entry 0 is the eventfd, so the link in polled[i] has its result in descriptors[i + 1].
        descriptors.assign(1, pollfd{m_wake, POLLIN, 0});
        polled.clear();
        bool anyHeldBack = false;
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            for (const auto& [link, handle] : m_links)
            {
                // Asked with m_lock held, so a link must not call Add or Remove from WantsToRead:
                // the mutex is not recursive.
                if (!link->WantsToRead())
                {
                    anyHeldBack = true;
                    continue;
                }
                descriptors.push_back({handle, POLLIN, 0});
                polled.emplace_back(link, handle);
            }
        }

        const auto ready =
            ::poll(descriptors.data(), descriptors.size(), anyHeldBack ? m_heldBackRetryMs : -1);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;

        if (descriptors[0].revents != 0)
        {
            std::uint64_t count = 0;
            // Reading sets the counter back to zero, so several wakes cost one round; left unread,
            // it would make every later poll return at once.
            [[maybe_unused]] const auto read = ::read(m_wake, &count, sizeof(count));
        }

        for (size_t i = 0; i < polled.size(); ++i)
        {
            if (descriptors[i + 1].revents == 0)
                continue;
            const auto [link, handle] = polled[i];
            {
                // A link removed meanwhile (its descriptor perhaps reused by another) is left alone.
                const std::lock_guard<std::mutex> lock(m_lock);
                const auto found = m_links.find(link);
                if (found == m_links.end() || found->second != handle)
                    continue;
                m_calling = link;
            }
            const auto goesOn = link->ReadReady();
            {
                const std::lock_guard<std::mutex> lock(m_lock);
                m_calling = nullptr;
                // The link may have been removed or added again with another socket during the
                // call, so only the same pair is erased.
                if (!goesOn)
                    if (const auto found = m_links.find(link);
                        found != m_links.end() && found->second == handle)
                        m_links.erase(found);
            }
            m_callEnded.notify_all();
        }
    }
}
