#pragma once

// What the libRondel tests share: a client on a chosen backend, and a
// recorder of what arrives at a destination.

#include "RondelMidi.h"
#include "RondelMidiTesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

/** A MIDI client on the backend RONDEL_MIDI_BACKEND names (backend empty:
    the automatic choice); disposed of, and the choice forgotten, at the end. */
class ScopedMidiClient
{
public:
    explicit ScopedMidiClient(const char* backend)
    {
        if (backend[0] != 0)
            setenv("RONDEL_MIDI_BACKEND", backend, 1);
        else
            unsetenv("RONDEL_MIDI_BACKEND");

        RondelMidiTestResetBackend();
        auto name = MIDIStringCreateWithUTF8("Rondel tests");
        m_status = MIDIClientCreate(name, &m_client);
        MIDIStringRelease(name);
    }

    ~ScopedMidiClient()
    {
        if (m_status == noErr)
            MIDIClientDispose(m_client);

        unsetenv("RONDEL_MIDI_BACKEND");
        RondelMidiTestSetSequencerAvailable(true);
        RondelMidiTestResetBackend();
    }

    OSStatus Status() const { return m_status; }
    MIDIClientRef Ref() const { return m_client; }

private:
    OSStatus m_status = noErr;
    MIDIClientRef m_client = 0;
};

/** One list as a destination received it. */
struct ReceivedList
{
    const MIDIEventList* pointer = nullptr;
    MIDIProtocolID protocol = kMIDIProtocol_1_0;
    std::vector<std::uint32_t> words;
    void* refCon = nullptr;
    std::thread::id thread;
};

/** Collects what a destination receives, from whatever thread delivers it. */
class ListRecorder
{
public:
    void Record(const MIDIEventList* eventList, void* refCon)
    {
        ReceivedList received{eventList, eventList->protocol, {}, refCon, std::this_thread::get_id()};
        auto packet = &eventList->packet[0];

        for (std::uint32_t p = 0; p < eventList->numPackets; ++p, packet = MIDIEventPacketNext(packet))
            received.words.insert(received.words.end(), packet->words, packet->words + packet->wordCount);

        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lists.push_back(std::move(received));
        }
        m_arrived.notify_all();
    }

    /** The lists once count have arrived (or those there are after a generous deadline). */
    std::vector<ReceivedList> WaitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_arrived.wait_for(lock, std::chrono::seconds(20), [&] { return m_lists.size() >= count; });
        return m_lists;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<ReceivedList> m_lists;
};

/** A list of one packet holding words. */
inline std::vector<std::uint32_t> MakeEventList(MIDIProtocolID protocol,
                                                const std::vector<std::uint32_t>& words)
{
    std::vector<std::uint32_t> storage(sizeof(MIDIEventList) / 4 + words.size());
    auto eventList = reinterpret_cast<MIDIEventList*>(storage.data());
    auto packet = MIDIEventListInit(eventList, protocol);
    MIDIEventListAdd(eventList, storage.size() * 4, packet, 0, words.size(), words.data());
    return storage;
}

inline const MIDIEventList* AsEventList(const std::vector<std::uint32_t>& storage)
{
    return reinterpret_cast<const MIDIEventList*>(storage.data());
}
