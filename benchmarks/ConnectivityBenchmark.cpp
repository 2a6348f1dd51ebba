// (a) Value-changed packets from a frame's message through the packet reader
//     and the dispatch to N listeners that each parse the body, against bare
//     ParseFromArray of the same bodies N times: the "ratio" counter of the
//     dispatch run is its time over the bare parse's (goal: under 2).
// (b) Meter datagrams through the queue drain and the distributor to N meter
//     listeners, with the heap allocations counted: "allocs/value" must be 0
//     once the buffers have grown (only a fixed few per datagram remain).

#include "AllocationCounter.h"
#include "MeterDataDistributor.h"
#include "TCPClientConnection.h"
#include "VantorOrvoCommsManager.h"
#include "VantorTargetHash.h"

#include "PropertyTypes.pb.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

//==============================================================================
namespace
{
    using namespace Vantor::ZelProperties;

    /** A clock that never moves, so that no heartbeat or warning interferes. */
    class StillClock : public CommsTimeSource
    {
    public:
        juce::int64 NowMillis() override    { return 1'700'000'000'000; }
        void Sleep (int) override {}
    };

    /** The application's manager with the datagram queue in reach. */
    class BenchManager : public VantorOrvoCommsManager
    {
    public:
        explicit BenchManager (const Settings& settings) : VantorOrvoCommsManager (settings)
        {
            stopTimer();
            SetExpectedVersion (1, 0);
        }

        void Queue (const juce::MemoryBlock& datagram)
        {
            const juce::SpinLock::ScopedLockType sl (m_queueLock);
            m_datagramQueue.push_back (std::make_unique<juce::MemoryBlock> (datagram));
        }

        void Drain()    { DrainDatagrams(); }
    };

    /** One manager for every run, so that set-up is not measured again and again. */
    BenchManager& Manager();

    CommsManager::Settings BenchSettings()
    {
        static StillClock clock;
        static CommsAlertPresenter alerts;
        CommsManager::Settings settings;
        settings.timeSource = &clock;
        settings.alerts = &alerts;
        settings.shutDownProtobufLibrary = false;
        return settings;
    }

    BenchManager& Manager()
    {
        static BenchManager manager (BenchSettings());
        return manager;
    }

    juce::MemoryBlock Packet (int type, juce::int64 target, const std::string& body)
    {
        auto payload = std::make_unique<TargetedPayload> (target);
        payload->m_type = type;
        payload->m_body.replaceAll (body.data(), body.size());
        VantorPacket packet (PacketHeader {}, std::move (payload));
        juce::MemoryBlock bytes;
        packet.Write (bytes);
        return bytes;
    }

    /** Parses every value it is sent, as a bound widget does. */
    class ParsingListener : public PacketListener
    {
    public:
        void ProcessPayload (const TargetedPayload& payload) override
        {
            if (m_value.ParseFromArray (payload.GetBodyData(), payload.GetBodySize()))
                m_sum += m_value.m_value();
        }

        ZelProperty_Double m_value;
        double m_sum = 0;
    };

    const juce::String valuePath ("DataRoot.PluginMixer.ChannelStripSlot.3.Fader.Value");

    std::string ValueBody (double value)
    {
        ZelProperty_Double message;
        message.set_m_value (value);
        return message.SerializeAsString();
    }

    /** Seconds per iteration of the bare parse, keyed by N; the dispatch run
        divides its own time by it. */
    std::map<int, double>& BareSecondsPerIteration()
    {
        static std::map<int, double> seconds;
        return seconds;
    }

    constexpr int packetsPerIteration = 64;

    void BM_BareParse (benchmark::State& state)
    {
        const auto listeners = (int) state.range (0);
        std::vector<std::string> bodies;

        for (int i = 0; i < packetsPerIteration; ++i)
            bodies.push_back (ValueBody (i * 0.5 + 0.25));

        ZelProperty_Double value;
        double sum = 0;
        const auto start = std::chrono::steady_clock::now();

        for (auto _ : state)
            for (const auto& body : bodies)
                for (int l = 0; l < listeners; ++l)
                    if (value.ParseFromArray (body.data(), (int) body.size()))
                        sum += value.m_value();

        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        BareSecondsPerIteration()[listeners] = elapsed.count() / (double) state.iterations();
        benchmark::DoNotOptimize (sum);
        state.SetItemsProcessed (state.iterations() * packetsPerIteration);
    }

    void BM_DispatchValueChanged (benchmark::State& state)
    {
        const auto listenerCount = (int) state.range (0);
        auto& manager = Manager();
        std::vector<std::unique_ptr<ParsingListener>> listeners;

        for (int l = 0; l < listenerCount; ++l)
        {
            listeners.push_back (std::make_unique<ParsingListener>());
            manager.RegisterForNotifications (listeners.back().get(), valuePath);
        }

        std::vector<juce::MemoryBlock> frames;

        for (int i = 0; i < packetsPerIteration; ++i)
            frames.push_back (Packet (PayloadValueChanged, VantorTargetHash (valuePath), ValueBody (i * 0.5 + 0.25)));

        // Frames enter where the framework hands them over: the connection's
        // message callback (never connected, so nothing is written back).
        TCPClientConnection connection (manager);
        const auto start = std::chrono::steady_clock::now();

        for (auto _ : state)
            for (const auto& frame : frames)
                connection.messageReceived (frame);

        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        const auto perIteration = elapsed.count() / (double) state.iterations();
        state.SetItemsProcessed (state.iterations() * packetsPerIteration);

        const auto bare = BareSecondsPerIteration().find (listenerCount);

        if (bare != BareSecondsPerIteration().end() && bare->second > 0)
            state.counters["ratio"] = perIteration / bare->second;

        for (auto& listener : listeners)
            manager.UnregisterForNotifications (listener.get());
    }

    BENCHMARK (BM_BareParse)->Arg (1)->Arg (4)->Arg (16);
    BENCHMARK (BM_DispatchValueChanged)->Arg (1)->Arg (4)->Arg (16);

    //==============================================================================
    /** A meter widget's listener: keeps the values, as the widgets do. */
    class CountingMeterListener : public MeterDataChangeListener
    {
    public:
        CountingMeterListener (int slot) : MeterDataChangeListener (GMG_NativeChannelStripPlugin, 0, slot) {}

        void OnDataChange() override
        {
            const auto& values = GetFrontValues();
            m_sum += values.m_currentValues.empty() ? 0.f : values.m_currentValues.front();
        }

        float m_sum = 0;
    };

    constexpr int slotsPerBatch = 16;
    constexpr int valuesPerSlot = 8;

    juce::MemoryBlock MeterDatagram (int round)
    {
        MeterValuesBatchData batch;
        batch.set_metergroup (GMG_NativeChannelStripPlugin);
        batch.set_meterdatatype (0);
        batch.set_maxvaluecount (valuesPerSlot);
        batch.set_haspeaks (true);

        for (int slot = 0; slot < slotsPerBatch; ++slot)
        {
            batch.add_slotnumbers (slot + 1);

            for (int k = 0; k < valuesPerSlot; ++k)
            {
                batch.add_currentmetervalues ((float) (round + slot + k) * 0.01f);
                batch.add_peakvalues ((float) (round + slot + k) * 0.02f);
            }
        }

        juce::MemoryBlock datagram ("VO\0\0\0\0\0\1", 8);
        const auto packet = Packet (3, VantorTargetHash (meterTarget), batch.SerializeAsString());
        datagram.append (packet.getData(), packet.getSize());
        return datagram;
    }

    void BM_MeterDrainAndDistribution (benchmark::State& state)
    {
        const auto listenersPerSlot = (int) state.range (0);
        VantorOrvoCommsManagerInstance::Get();
        auto* distributor = MeterDataDistributor::getInstance();
        auto& manager = Manager();
        manager.RegisterForMeterData (distributor, meterTarget, GMG_NativeChannelStripPlugin);

        std::vector<std::unique_ptr<CountingMeterListener>> listeners;

        for (int slot = 1; slot <= slotsPerBatch; ++slot)
            for (int l = 0; l < listenersPerSlot; ++l)
                listeners.push_back (std::make_unique<CountingMeterListener> (slot));

        const auto datagram = MeterDatagram (1);

        // Let every buffer grow to its steady size first.
        for (int warm = 0; warm < 4; ++warm)
        {
            manager.Queue (datagram);
            manager.Drain();
        }

        long long drainAllocations = 0;

        for (auto _ : state)
        {
            state.PauseTiming();
            manager.Queue (datagram); // the receiver thread's copy, not part of the drain
            state.ResumeTiming();

            const auto before = AllocationCount();
            manager.Drain();
            drainAllocations += AllocationCount() - before;
        }

        const auto values = (double) state.iterations() * slotsPerBatch * valuesPerSlot * listenersPerSlot;
        state.counters["allocs/datagram"] = (double) drainAllocations / (double) state.iterations();
        state.counters["allocs/value"] = (double) drainAllocations / values;
        state.SetItemsProcessed ((int64_t) values);

        manager.UnregisterForNotifications (static_cast<PacketListener*> (distributor));
    }

    BENCHMARK (BM_MeterDrainAndDistribution)->Arg (1)->Arg (4);
}
