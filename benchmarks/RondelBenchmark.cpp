// libRondel: how fast a list crosses the loopback backend from a source to a
// wrapper destination's C callback (goal: p99 at most 1 ms, no allocation per
// forwarded list), and how long translating a 64-word list takes (goal: at
// most 5 us), between the two protocols and to and from sequencer events as
// the ALSA backend does it.

#include "AllocationCounter.h"
#include "Rondel.h"
#include "RondelMidiTesting.h"
#include "UmpTranslator.h"

#include <alsa/asoundlib.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

// Clock ticks of the newest callback. It is written before arrivals goes up, so it may be read
// only after an acquire load has seen that increment.
std::atomic<long long> lastArrival{0};
std::atomic<long long> arrivals{0};

// Runs on the delivery side while the benchmark thread spins on arrivals. The release increment
// publishes the relaxed time store before it; swapping the two would let the waiter read the
// previous list's time.
void RecordArrival(const MIDIEventList*, void*)
{
    lastArrival.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    arrivals.fetch_add(1, std::memory_order_release);
}

/** A list of one packet of words. */
std::vector<std::uint32_t> MakeList(MIDIProtocolID protocol, const std::vector<std::uint32_t>& words)
{
    // Counted in 32-bit words, which also gives the alignment the cast needs. Callers cast data()
    // back to a list, so the vector has to outlive that pointer.
    std::vector<std::uint32_t> storage(sizeof(MIDIEventList) / 4 + words.size());
    auto list = reinterpret_cast<MIDIEventList*>(storage.data());
    MIDIEventListAdd(list, storage.size() * 4, MIDIEventListInit(list, protocol), 0, words.size(),
                     words.data());
    return storage;
}

/** 64 words of channel voice messages: 64 messages in MIDI 1.0, 32 in MIDI 2.0. */
std::vector<std::uint32_t> SixtyFourWords(MIDIProtocolID protocol)
{
    std::vector<std::uint32_t> words;

    // The word count ends the loop, not i: one word is added per pass in MIDI 1.0 and two in MIDI
    // 2.0, so both land exactly on 64.
    for (std::uint32_t i = 0; words.size() < 64; ++i)
    {
        // Even passes give notes and odd ones controllers, with i in the low bits so neighbouring
        // messages differ: i = 1 gives 0x20B10701, i = 2 gives 0x20903C02.
        if (protocol == kMIDIProtocol_1_0)
            words.push_back(i % 2 == 0 ? 0x20903C00 | (i & 0x7F) : 0x20B10700 | (i & 0x7F));
        else
            words.insert(words.end(), {i % 2 == 0 ? 0x40903C00u : 0x40B10700u, 0x12345678u * i});
    }

    return words;
}

// Sends one list at a time and waits for its callback before the next, so each latency is a single
// crossing with no queueing in it.
void BM_RondelLoopbackDelivery(benchmark::State& state)
{
    setenv("RONDEL_MIDI_BACKEND", "loopback", 1);
    RondelMidiTestResetBackend();

    MIDIClientRef client = 0;
    MIDIEndpointRef source = 0, destination = 0;
    auto name = MIDIStringCreateWithUTF8("Rondel benchmark");
    const bool made =
        MIDIClientCreate(name, &client) == noErr &&
        MIDISourceCreateWithProtocolWrapper(client, "source", kMIDIProtocol_1_0, &source) == noErr &&
        MIDIDestinationCreateWithProtocolWrapper(client, "destination", kMIDIProtocol_1_0, &destination,
                                                 RecordArrival) == noErr &&
        RondelMidiTestConnect(source, destination, nullptr) == noErr;
    // The chain above stops at the first failing call, and the name is released whichever way it
    // ended.
    MIDIStringRelease(name);

    if (!made)
    {
        state.SkipWithError("the loopback endpoints could not be made");
        return;
    }

    const auto list = MakeList(kMIDIProtocol_1_0, {0x20903C64, 0x20803C00});
    std::vector<double> latencies;
    // Reserved up front so that storing a sample does not allocate inside the counted loop.
    latencies.reserve(1 << 20);

    // One list through first, so the delivery thread is running.
    MIDIReceivedEventList(source, reinterpret_cast<const MIDIEventList*>(list.data()));
    while (arrivals.load(std::memory_order_acquire) == 0)
        std::this_thread::yield();

    // Read after the first list has arrived, so what starting delivery allocated stays out of the
    // count.
    const auto allocationsBefore = AllocationCount();
    long long lists = 0;

    for (auto _ : state)
    {
        // Taken before sending: the callback may run before the next line does, and a target read
        // afterwards would then wait for a list that was never sent.
        const auto expected = arrivals.load(std::memory_order_acquire) + 1;
        const auto sent = Clock::now().time_since_epoch().count();
        MIDIReceivedEventList(source, reinterpret_cast<const MIDIEventList*>(list.data()));

        while (arrivals.load(std::memory_order_acquire) < expected)
            std::this_thread::yield();

        ++lists;
        // Samples beyond the reserved room are dropped rather than growing the vector, which would
        // count as an allocation.
        if (latencies.size() < latencies.capacity())
            latencies.push_back((double)(lastArrival.load(std::memory_order_relaxed) - sent));
    }

    // Read before the client is disposed of and the results are worked out, so only the loop is
    // counted.
    const auto allocations = AllocationCount() - allocationsBefore;
    MIDIClientDispose(client);
    unsetenv("RONDEL_MIDI_BACKEND");
    RondelMidiTestResetBackend();

    std::sort(latencies.begin(), latencies.end());
    // For a nanosecond clock this is 1e6 * 1 / 1e9 = 0.001, so 250,000 ticks become 250 us.
    // Starting from a double avoids integer division.
    const double toMicroseconds = 1e6 * Clock::period::num / Clock::period::den;
    state.counters["p50 us"] = latencies[latencies.size() / 2] * toMicroseconds;
    // With 20,000 samples this is index 19,800 of the sorted list.
    state.counters["p99 us"] = latencies[latencies.size() * 99 / 100] * toMicroseconds;
    state.counters["allocs/list"] = (double)allocations / (double)lists;
}

void BM_RondelTranslate64WordsToOtherProtocol(benchmark::State& state)
{
    const auto from = (MIDIProtocolID)state.range(0);
    const auto to = from == kMIDIProtocol_1_0 ? kMIDIProtocol_2_0 : kMIDIProtocol_1_0;
    const auto list = MakeList(from, SixtyFourWords(from));
    // Room for the larger direction: 64 one-word messages become two-word ones in MIDI 2.0, 128
    // words plus the headers.
    std::vector<std::uint32_t> out(1024);
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> words;
    // The scratch buffers are reused by each call, so their first growth is not timed.
    bytes.reserve(1024);
    words.reserve(1024);

    for (auto _ : state)
    {
        TranslateEventList(*reinterpret_cast<const MIDIEventList*>(list.data()), to,
                           reinterpret_cast<MIDIEventList*>(out.data()), out.size() * 4, bytes, words);
        benchmark::DoNotOptimize(out.data());
    }

    state.SetLabel(from == kMIDIProtocol_1_0 ? "MIDI 1.0 to 2.0" : "MIDI 2.0 to 1.0");
}

// Goes in two stages, MIDI 2.0 words to MIDI 1.0 bytes and those bytes to sequencer events, and
// times both together.
void BM_RondelTranslate64WordsToSequencerEvents(benchmark::State& state)
{
    const auto words = SixtyFourWords(kMIDIProtocol_2_0);
    snd_midi_event_t* encoder = nullptr;
    snd_midi_event_new(256, &encoder);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1024);
    long long events = 0;

    for (auto _ : state)
    {
        bytes.clear();
        UmpToMidi1Bytes(words.data(), words.size(), bytes);
        // Clears any state left by the previous pass, so each pass encodes from the same start.
        snd_midi_event_reset_encode(encoder);

        for (std::size_t position = 0; position < bytes.size();)
        {
            snd_seq_event_t event;
            const long used = snd_midi_event_encode(encoder, bytes.data() + position,
                                                    (long)(bytes.size() - position), &event);
            // Without progress the position would stand still and the loop would never end.
            if (used <= 0)
                break;
            position += (std::size_t)used;
            // The encoder can consume bytes without completing a message; it then reports the none
            // type, which is not counted.
            events += event.type != SND_SEQ_EVENT_NONE ? 1 : 0;
            benchmark::DoNotOptimize(event);
        }
    }

    snd_midi_event_free(encoder);
    state.counters["events/list"] = (double)events / (double)state.iterations();
}

void BM_RondelTranslateSequencerEventsTo64Words(benchmark::State& state)
{
    std::vector<snd_seq_event_t> events(64);

    for (std::size_t i = 0; i < events.size(); ++i)
    {
        auto& event = events[i];
        snd_seq_ev_clear(&event);
        event.type = SND_SEQ_EVENT_NOTEON;
        event.data.note.channel = 0;
        event.data.note.note = (unsigned char)(i & 0x7F);
        event.data.note.velocity = 100;
    }

    snd_midi_event_t* decoder = nullptr;
    snd_midi_event_new(256, &decoder);
    // Turns off running status. Otherwise note-ons after the first on the same channel would
    // decode without their status byte, as two bytes instead of three.
    snd_midi_event_no_status(decoder, 1);
    UmpEncoder encoder(kMIDIProtocol_1_0);
    std::vector<std::uint32_t> words;
    words.reserve(1024);
    unsigned char bytes[16];

    for (auto _ : state)
    {
        words.clear();

        for (auto& event : events)
        {
            const long size = snd_midi_event_decode(decoder, bytes, sizeof bytes, &event);
            if (size > 0)
                encoder.Feed(bytes, (std::size_t)size, words);
        }

        benchmark::DoNotOptimize(words.data());
    }

    snd_midi_event_free(decoder);
    // Words are cleared at the start of each pass, so this is the size of the last pass, not a
    // total.
    state.counters["words/list"] = (double)words.size();
}
} // namespace

// Wall time, because the work happens partly on another thread while this one yields.
BENCHMARK(BM_RondelLoopbackDelivery)->Iterations(20000)->UseRealTime();
BENCHMARK(BM_RondelTranslate64WordsToOtherProtocol)->Arg(kMIDIProtocol_1_0)->Arg(kMIDIProtocol_2_0);
BENCHMARK(BM_RondelTranslate64WordsToSequencerEvents);
BENCHMARK(BM_RondelTranslateSequencerEventsTo64Words);
