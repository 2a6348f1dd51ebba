// Value dispatch against bare parsing: value-changed packets from a frame's
// message through the packet reader and the dispatch to N listeners that each
// parse the body, against ParseFromArray of the same bodies N times. Both
// sides run in the same loop, alternating, on the program's real clock; the
// "ratio" counter is the dispatch's total time over the bare parse's (goals:
// at most 2 with one listener, at most 1.5 from four on).

#include "AllocationCounter.h"
#include "BenchmarkComms.h"
#include "TCPClientConnection.h"
#include "VantorTargetHash.h"

#include "PropertyTypes.pb.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace Vantor::ZelProperties;

juce::MemoryBlock Packet(int type, juce::int64 target, const std::string& body)
{
    auto payload = std::make_unique<TargetedPayload>(target);
    payload->m_type = type;
    payload->m_body.replaceAll(body.data(), body.size());
    VantorPacket packet(PacketHeader{}, std::move(payload));
    juce::MemoryBlock bytes;
    packet.Write(bytes);
    return bytes;
}

/** Parses every value it is sent, as a bound widget does. */
class ParsingListener : public PacketListener
{
public:
    void ProcessPayload(const TargetedPayload& payload) override
    {
        if (m_value.ParseFromArray(payload.GetBodyData(), payload.GetBodySize()))
            m_sum += m_value.m_value();
    }

    ZelProperty_Double m_value;
    double m_sum = 0;
};

const juce::String valuePath("DataRoot.PluginMixer.ChannelStripSlot.3.Fader.Value");

std::string ValueBody(double value)
{
    ZelProperty_Double message;
    message.set_m_value(value);
    return message.SerializeAsString();
}

constexpr int packetsPerIteration = 64;

void BM_DispatchAgainstBareParse(benchmark::State& state)
{
    const auto listenerCount = (int)state.range(0);
    auto& manager = BenchmarkComms::Get();
    std::vector<std::unique_ptr<ParsingListener>> listeners;

    for (int l = 0; l < listenerCount; ++l)
    {
        listeners.push_back(std::make_unique<ParsingListener>());
        manager.RegisterForNotifications(listeners.back().get(), valuePath);
    }

    std::vector<std::string> bodies;
    std::vector<juce::MemoryBlock> frames;

    for (int i = 0; i < packetsPerIteration; ++i)
    {
        bodies.push_back(ValueBody(i * 0.5 + 0.25));
        frames.push_back(Packet(PayloadValueChanged, VantorTargetHash(valuePath), bodies.back()));
    }

    // Frames enter where the framework hands them over: the connection's
    // message callback (never connected, so nothing is written back).
    TCPClientConnection connection(manager);
    ZelProperty_Double value;
    double sum = 0;

    const auto bare = [&]
    {
        for (const auto& body : bodies)
            for (int l = 0; l < listenerCount; ++l)
                if (value.ParseFromArray(body.data(), (int)body.size()))
                    sum += value.m_value();
    };

    const auto dispatch = [&]
    {
        for (const auto& frame : frames)
            connection.messageReceived(frame);
    };

    BenchmarkComms::Stopwatch bareTime, dispatchTime;
    long long dispatchAllocations = 0;
    bool bareFirst = true;

    for (auto _ : state)
    {
        // Alternating which side goes first cancels what the order favours.
        if (bareFirst)
            bareTime.Time(bare);

        const auto before = AllocationCount();
        dispatchTime.Time(dispatch);
        dispatchAllocations += AllocationCount() - before;

        if (!bareFirst)
            bareTime.Time(bare);

        bareFirst = !bareFirst;
    }

    benchmark::DoNotOptimize(sum);
    const auto packets = (double)state.iterations() * packetsPerIteration;
    state.counters["ratio"] = dispatchTime.Seconds() / bareTime.Seconds();
    state.counters["dispatch ns/packet"] = dispatchTime.Seconds() * 1e9 / packets;
    state.counters["bare ns/packet"] = bareTime.Seconds() * 1e9 / packets;
    state.counters["allocs/packet"] = (double)dispatchAllocations / packets;

    for (auto& listener : listeners)
        manager.UnregisterForNotifications(listener.get());
}

BENCHMARK(BM_DispatchAgainstBareParse)->Arg(1)->Arg(4)->Arg(16);
} // namespace
