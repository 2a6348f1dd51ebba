/*
 * Copies each sent list into a reusable slot and delivers it, in the order sent, on one thread to
 * the destinations connected to its source. Slot indices go from the free list to the ring and
 * back under the mutex that also guards sources, destinations and connections. Receive blocks run
 * without that mutex, so they can call back in, but under the callback mutex, which lets a dispose
 * on another thread wait for them. A list is translated first where the protocols differ.
 */
#include "LoopbackBackend.h"

#include "EventLists.h"
#include "UmpTranslator.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr std::size_t slotCount = 64;
constexpr std::size_t slotWords = 1024; // 4 KiB: fifteen full packets
} // namespace

LoopbackBackend::LoopbackBackend()
{
    m_slots.resize(slotCount);

    for (std::size_t i = 0; i < slotCount; ++i)
    {
        m_slots[i].storage.resize(slotWords);
        // Pushed from the highest index down, so that slot 0 is on top and used first.
        m_freeSlots.push_back(slotCount - 1 - i);
    }

    // As long as there are slots, so the ring cannot overflow: an index is queued only after
    // leaving m_freeSlots.
    m_queue.resize(slotCount);
    m_targets.reserve(16);
    m_translated.resize(4 * slotWords);
    m_byteScratch.reserve(1024);
    m_wordScratch.reserve(1024);
    // Started last, because Run uses everything set up above.
    m_thread = std::thread([this] { Run(); });
}

LoopbackBackend::~LoopbackBackend()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    // Both are needed: the first wakes Run, the second any Send waiting for a slot. Lists still
    // queued are not delivered.
    m_work.notify_all();
    m_space.notify_all();
    m_thread.join();
}

OSStatus LoopbackBackend::CreateSource(MIDIClientRef, MIDIEndpointRef source, const std::string&,
                                       MIDIProtocolID protocol)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sources[source] = protocol;
    return noErr;
}

OSStatus LoopbackBackend::CreateDestination(MIDIClientRef, MIDIEndpointRef destination, const std::string&,
                                            MIDIProtocolID protocol, const MIDIReceiveBlock& receive)
{
    auto entry = std::make_unique<Destination>();
    entry->protocol = protocol;
    entry->receive = receive;

    std::lock_guard<std::mutex> lock(m_mutex);
    m_destinations[destination] = std::move(entry);
    return noErr;
}

void LoopbackBackend::DisposeEndpoint(MIDIEndpointRef endpoint)
{
    std::unique_ptr<Destination> destination;

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sources.erase(endpoint);
        m_connections.erase(std::remove_if(m_connections.begin(), m_connections.end(),
                                           [endpoint](const Connection& c)
                                           { return c.source == endpoint || c.destination == endpoint; }),
                            m_connections.end());

        auto found = m_destinations.find(endpoint);

        if (found == m_destinations.end())
            return;

        // Moved out rather than erased in place: a running delivery may hold a plain pointer to
        // it, so it must live until the wait below is over.
        destination = std::move(found->second);
        destination->disposed = true;
        m_destinations.erase(found);
    }

    if (OnDeliveryThread())
    {
        // Disposed from a receive block, possibly its own: it goes when the
        // running delivery is over.
        m_retired.push_back(std::move(destination));
        return;
    }

    std::lock_guard<std::mutex> waitForRunningCall(m_callbackMutex);
}

OSStatus LoopbackBackend::Send(MIDIEndpointRef source, const MIDIEventList& eventList)
{
    // Zero means a packet claiming more than 64 words. An empty list still has its header's size
    // and is queued.
    const auto size = EventListSize(eventList);

    if (size == 0)
        return paramErr;

    std::unique_lock<std::mutex> lock(m_mutex);

    if (m_sources.count(source) == 0)
        return kMIDIUnknownEndpoint;

    if (m_freeSlots.empty())
    {
        // The delivery thread cannot wait for itself.
        if (OnDeliveryThread())
            return kMIDIMessageSendErr;

        m_space.wait(lock, [this] { return m_stopping || !m_freeSlots.empty(); });

        if (m_stopping)
            return kMIDIMessageSendErr;
    }

    const auto index = m_freeSlots.back();
    m_freeSlots.pop_back();

    auto& slot = m_slots[index];
    slot.source = source;

    // Rounded up to whole words: 4100 bytes need 1025. A slot that has grown keeps its size.
    if (slot.storage.size() * 4 < size)
        slot.storage.resize((size + 3) / 4);

    std::memcpy(slot.storage.data(), &eventList, size);
    // Wraps round the ring: with the head at 62 and three queued, the index goes to (62 + 3) % 64
    // = 1.
    m_queue[(m_queueHead + m_queued) % m_queue.size()] = index;
    ++m_queued;
    lock.unlock();
    m_work.notify_one();
    return noErr;
}

OSStatus LoopbackBackend::Connect(MIDIEndpointRef source, MIDIEndpointRef destination, void* connRefCon)
{
    std::lock_guard<std::mutex> lock(m_mutex);

    if (m_sources.count(source) == 0 || m_destinations.count(destination) == 0)
        return kMIDIUnknownEndpoint;

    // Duplicates are not filtered: a pair connected twice gets each list twice.
    m_connections.push_back({source, destination, connRefCon});
    return noErr;
}

// Body of the delivery thread: takes the oldest slot, gathers its targets under the lock, calls
// them without it, then frees the slot.
void LoopbackBackend::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);

    for (;;)
    {
        m_work.wait(lock, [this] { return m_stopping || m_queued > 0; });

        if (m_stopping)
            return;

        const auto index = m_queue[m_queueHead];
        m_queueHead = (m_queueHead + 1) % m_queue.size();
        --m_queued;

        const auto& slot = m_slots[index];
        m_targets.clear();

        for (const auto& connection : m_connections)
        {
            if (connection.source != slot.source)
                continue;

            const auto found = m_destinations.find(connection.destination);

            if (found != m_destinations.end())
                m_targets.push_back({found->second.get(), connection.refCon});
        }

        {
            // Taken before the endpoint lock is let go, so that a dispose
            // that removes a target now waits for this delivery.
            std::lock_guard<std::mutex> calling(m_callbackMutex);
            lock.unlock();

            const auto& eventList = *reinterpret_cast<const MIDIEventList*>(slot.storage.data());

            // Tested before each call, since a block called earlier in this loop may have disposed
            // of a later target.
            for (const auto& target : m_targets)
                if (!target.destination->disposed)
                    Deliver(target, eventList);

            // Only now, as m_targets held plain pointers to these during the loop.
            m_retired.clear();
        }

        lock.lock();
        // Not before the delivery is over, because the blocks read the list directly from the
        // slot's storage.
        m_freeSlots.push_back(index);
        m_space.notify_one();
    }
}

// Passes the list on as it is when the protocols match, otherwise a translated copy in a buffer
// reused for the next target. If the translation fails, this target gets nothing.
void LoopbackBackend::Deliver(const Target& target, const MIDIEventList& eventList)
{
    if (target.destination->protocol == eventList.protocol)
    {
        target.destination->receive(&eventList, target.refCon);
        return;
    }

    auto translated = reinterpret_cast<MIDIEventList*>(m_translated.data());

    if (TranslateEventList(eventList, target.destination->protocol, translated, m_translated.size() * 4,
                           m_byteScratch, m_wordScratch))
        target.destination->receive(translated, target.refCon);
}
