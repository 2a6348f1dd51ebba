#pragma once

// Endpoints that live only inside this process, for machines without a MIDI
// sequencer: what a source sends goes, through one delivery thread, to the
// destinations a test connected to it.

#include "MidiBackend.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class LoopbackBackend final : public MidiBackend
{
public:
    LoopbackBackend();
    ~LoopbackBackend() override;

    const char* Name() const override { return "loopback"; }
    OSStatus CreateClient(MIDIClientRef, const std::string&) override { return noErr; }
    void DisposeClient(MIDIClientRef) override {}
    OSStatus CreateSource(MIDIClientRef client, MIDIEndpointRef source, const std::string& name,
                          MIDIProtocolID protocol) override;
    OSStatus CreateDestination(MIDIClientRef client, MIDIEndpointRef destination, const std::string& name,
                               MIDIProtocolID protocol, const MIDIReceiveBlock& receive) override;
    void DisposeEndpoint(MIDIEndpointRef endpoint) override;
    OSStatus Send(MIDIEndpointRef source, const MIDIEventList& eventList) override;
    OSStatus Connect(MIDIEndpointRef source, MIDIEndpointRef destination, void* connRefCon) override;

private:
    struct Destination
    {
        MIDIProtocolID protocol;
        MIDIReceiveBlock receive;
        std::atomic<bool> disposed{false};
    };

    struct Connection
    {
        MIDIEndpointRef source;
        MIDIEndpointRef destination;
        void* refCon;
    };

    /** A queued copy of a sent list. Slots are made once and reused, so
        forwarding a list allocates nothing. */
    struct Slot
    {
        MIDIEndpointRef source = 0;
        std::vector<std::uint32_t> storage;
    };

    struct Target
    {
        Destination* destination;
        void* refCon;
    };

    bool OnDeliveryThread() const { return std::this_thread::get_id() == m_thread.get_id(); }
    void Run();
    void Deliver(const Target& target, const MIDIEventList& eventList);

    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_space;
    std::map<MIDIEndpointRef, MIDIProtocolID> m_sources;
    std::map<MIDIEndpointRef, std::unique_ptr<Destination>> m_destinations;
    std::vector<Connection> m_connections;
    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_freeSlots;
    std::vector<std::size_t> m_queue; // ring of slot indices
    std::size_t m_queueHead = 0;
    std::size_t m_queued = 0;
    bool m_stopping = false;

    // Held by the delivery thread while it calls receive blocks, so that a
    // dispose from another thread can wait for a running call.
    std::mutex m_callbackMutex;

    // Delivery thread only.
    std::vector<Target> m_targets;
    std::vector<std::unique_ptr<Destination>> m_retired;
    std::vector<std::uint32_t> m_translated;
    std::vector<std::uint8_t> m_byteScratch;
    std::vector<std::uint32_t> m_wordScratch;

    std::thread m_thread;
};
