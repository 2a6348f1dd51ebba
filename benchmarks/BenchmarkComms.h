#pragma once

// The comms manager the benchmarks feed: the program's own manager on the
// program's real clock, its timer stopped so that each benchmark drives the
// drain itself, with the receiver's queue in reach.

#include "PicturePool.h"
#include "VantorOrvoCommsManager.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <ctime>

namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace BenchmarkComms
{
class Manager : public VantorOrvoCommsManager
{
public:
    Manager() : VantorOrvoCommsManager(MakeSettings())
    {
        stopTimer();
        SetExpectedVersion(1, 0);
    }

    /** What the receiver thread does with one datagram. */
    void Queue(const juce::MemoryBlock& datagram) { QueueDatagram(datagram.getData(), datagram.getSize()); }

    /** The 50 ms timer's drain. */
    void Drain() { DrainDatagrams(); }

private:
    static Settings MakeSettings()
    {
        static CommsAlertPresenter alerts;
        Settings settings;
        settings.alerts = &alerts; // no message boxes
        settings.shutDownProtobufLibrary = false;
        return settings; // the system clock
    }
};

/** One manager for every benchmark of the run. */
inline Manager& Get()
{
    static Manager manager;
    return manager;
}

/** Runs every message that is waiting, as the message loop would, and what the picture pool hands
    over meanwhile (a strip shows once its pictures are made). */
inline void Pump()
{
    do
    {
        while (juce::dispatchNextMessageOnSystemQueue(true))
        {
        }
    } while (Vantor::PicturePool::Outstanding() > 0 && Vantor::PicturePool::Finish());
}

/** The calling thread's processor time in seconds: on a machine shared with other work the wall
    clock also counts the time the thread waited for a processor, and this does not. */
inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/** Seconds on the real clock, accumulated over the calls of `fn`. */
class Stopwatch
{
public:
    template <typename Fn> void Time(Fn&& fn)
    {
        const auto start = std::chrono::steady_clock::now();
        fn();
        m_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    double Seconds() const noexcept { return m_seconds; }

private:
    double m_seconds = 0;
};
} // namespace BenchmarkComms
