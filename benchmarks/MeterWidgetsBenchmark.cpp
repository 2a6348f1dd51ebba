// Meter pages fed as the program feeds them: each tick queues one datagram as
// the receiver thread does and runs the 50 ms timer's drain, which decodes it
// in the meter data distributor and hands every slot to real meter widgets;
// then the messages the widgets posted run, as the message loop would run them.
//
// - MeterPage: 32 stereo bar meters and 8 needle meters.
// - MixerMeters: the plug-in mixer at full scale, 200 channel strips of 12
//   single-channel bar meters (2,400 bars) in one datagram per tick, moving
//   or steady, with or without painting what was invalidated into an image as
//   a window's backing store would be painted.
//
// Counters: "updates %core@20Hz" is the message-thread time of a tick (drain
// and posted updates) at 20 ticks a second, as a share of one core (goal at
// mixer scale: at most 1); "paint %core@20Hz" the same for painting (goal: at
// most 8 together with the updates); "repaints/tick" and "allocs/tick" (malloc
// included), which must both be zero while the values do not move; "receiver
// allocs/tick", what queueing the datagram costs on the receiver's side.

#include "AllocationCounter.h"
#include "BenchmarkComms.h"
#include "DirtyRegionPainter.h"
#include "MeterDataDistributor.h"
#include "RotatingNeedleMeter.h"
#include "VantorOrvoBarMeter.h"
#include "VantorTargetHash.h"

#include "PropertyTypes.pb.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace
{
using Vantor::ZelProperties::GMG_NativeChannelStripPlugin;

constexpr double kTicksPerSecond = 20.0;

/** The process-wide distributor, working on the benchmarks' manager. */
MeterDataDistributor& Distributor()
{
    static MeterDataDistributor* distributor = []
    {
        auto& manager = BenchmarkComms::Get();
        auto* d = MeterDataDistributor::CreateInstance(manager);
        manager.RegisterForMeterData(d, meterTarget, GMG_NativeChannelStripPlugin);
        return d;
    }();
    return *distributor;
}

/** A datagram as the core sends it: the 8-byte prefix and one packet holding the batch. */
juce::MemoryBlock Datagram(const Vantor::ZelProperties::MeterValuesBatchData& batch)
{
    auto payload = std::make_unique<TargetedPayload>(VantorTargetHash(meterTarget));
    payload->m_type = 3;
    const auto body = batch.SerializeAsString();
    payload->m_body.replaceAll(body.data(), body.size());
    VantorPacket packet(PacketHeader{}, std::move(payload));
    juce::MemoryBlock datagram("VO\0\0\0\0\0\1", 8);
    juce::MemoryBlock bytes;
    packet.Write(bytes);
    datagram.append(bytes.getData(), bytes.getSize());
    return datagram;
}

/** One batch of `slots` slots of `valuesPerSlot` values; the values follow `phase`. */
juce::MemoryBlock MakeDatagram(int slots, int valuesPerSlot, double phase,
                               const std::function<float(int slot, float level)>& shape)
{
    Vantor::ZelProperties::MeterValuesBatchData batch;
    batch.set_metergroup(GMG_NativeChannelStripPlugin);
    batch.set_meterdatatype(0);
    batch.set_maxvaluecount(valuesPerSlot);
    batch.set_haspeaks(true);
    batch.set_hasoverloads(true);
    for (int slot = 1; slot <= slots; ++slot)
    {
        batch.add_slotnumbers(slot);
        for (int k = 0; k < valuesPerSlot; ++k)
        {
            const auto level = (float)(0.5 + 0.45 * std::sin(phase + slot * 0.3 + k * 0.7));
            batch.add_currentmetervalues(shape(slot, level));
            batch.add_peakvalues(level);
            batch.add_overloadvalues(false);
            batch.add_overloadinfholdvalues(false);
        }
    }
    return Datagram(batch);
}

/** Counts the needle moves, each of which repaints the needle's area. */
struct MoveCounter : juce::ComponentListener
{
    void componentMovedOrResized(juce::Component&, bool, bool) override { ++moves; }
    long moves = 0;
};

VantorOrvoBarMeter* AddBar(juce::Component& page, juce::OwnedArray<VantorOrvoBarMeter>& bars, int slot,
                           int channels, int firstValueIndex, juce::Rectangle<int> bounds, int thickness,
                           int gap)
{
    auto* meter = bars.add(new VantorOrvoBarMeter(GMG_NativeChannelStripPlugin, 0, slot, channels, 0, true,
                                                  true, false, 3, firstValueIndex, false, true));
    meter->SetStaticPositions(thickness, gap, 3);
    meter->SetDisplayRangeAndColours(-60.0f, 6.0f, juce::Colours::green, juce::Colours::yellow,
                                     juce::Colours::red, juce::Colours::red, -10.0f, 0.0f, juce::Colours::red,
                                     juce::Colours::black);
    meter->setBounds(bounds);
    page.addAndMakeVisible(meter);
    return meter;
}

/** What one run of ticks measured. */
struct TickMeasure
{
    BenchmarkComms::Stopwatch updates, painting;
    long long allocations = 0;
    long long receiverAllocations = 0;

    void Report(benchmark::State& state, long repaints) const
    {
        const auto ticks = (double)state.iterations();
        state.counters["updates %core@20Hz"] = updates.Seconds() / ticks * kTicksPerSecond * 100.0;
        state.counters["paint %core@20Hz"] = painting.Seconds() / ticks * kTicksPerSecond * 100.0;
        state.counters["allocs/tick"] = (double)allocations / ticks;
        state.counters["receiver allocs/tick"] = (double)receiverAllocations / ticks;
        state.counters["repaints/tick"] = (double)repaints / ticks;
    }
};

/** One tick: the receiver's copy (not the message thread's work, not timed),
    then the drain and the posted updates, then the painting when asked. */
void Tick(const juce::MemoryBlock& datagram, TickMeasure& measure, DirtyRegionPainter* painter)
{
    auto& manager = BenchmarkComms::Get();
    const auto queued = AllocationCount();
    manager.Queue(datagram);
    measure.receiverAllocations += AllocationCount() - queued;

    const auto before = AllocationCount();
    measure.updates.Time(
        [&]
        {
            manager.Drain();
            BenchmarkComms::Pump();
        });
    if (painter != nullptr)
        measure.painting.Time([&] { painter->PaintDirty(); });
    measure.allocations += AllocationCount() - before;
}

//==============================================================================
struct MeterPage
{
    static constexpr int kBarMeters = 32;
    static constexpr int kNeedleMeters = 8;
    static constexpr int kValuesPerSlot = 2;

    explicit MeterPage(bool)
    {
        Distributor();
        // Shown, as a page in a window: meters out of view take no values.
        page.setBounds(0, 0, 1200, 600);
        page.setVisible(true);
        for (int i = 0; i < kBarMeters; ++i)
            AddBar(page, bars, i + 1, kValuesPerSlot, 0, {i * 30, 0, 14, 300}, 6, 2);
        for (int i = 0; i < kNeedleMeters; ++i)
        {
            auto* meter = needles.add(new Vantor::RotatingNeedleMeter(
                GMG_NativeChannelStripPlugin, 0, kBarMeters + i + 1, Vantor::MeterRange(-20.0f, 3.0f),
                Vantor::MeterRange(-0.8f, 0.8f), juce::Colours::white, juce::Colours::black, 40, false, 0,
                false, 1, {0.0f, 0.0f, 2.0f, 60.0f}));
            meter->setBounds(i * 140, 320, 130, 90);
            meter->GetNeedle().addComponentListener(&moveCounter);
            page.addAndMakeVisible(meter);
        }
    }

    ~MeterPage()
    {
        for (auto* needle : needles)
            needle->GetNeedle().removeComponentListener(&moveCounter);
    }

    static juce::MemoryBlock Datagram(double phase)
    {
        return MakeDatagram(kBarMeters + kNeedleMeters, kValuesPerSlot, phase,
                            [](int slot, float level)
                            { return slot > kBarMeters ? -20.0f + 23.0f * level : level; });
    }

    long Repaints() const
    {
        long total = moveCounter.moves;
        for (auto* bar : bars)
            total += bar->GetRepaintRequestCount();
        return total;
    }

    juce::Component page;
    juce::OwnedArray<VantorOrvoBarMeter> bars;
    juce::OwnedArray<Vantor::RotatingNeedleMeter> needles;
    MoveCounter moveCounter;
};

struct MixerPage
{
    static constexpr int kStrips = 200;
    static constexpr int kValuesPerStrip = 12;
    static constexpr int kStripsPerRow = 20;

    explicit MixerPage(bool paint)
    {
        Distributor();
        // Shown, as a page in a window: meters out of view take no values.
        page.setBounds(0, 0, kStripsPerRow * 60, (kStrips / kStripsPerRow) * 70);
        page.setVisible(true);
        for (int strip = 0; strip < kStrips; ++strip)
        {
            const auto x = (strip % kStripsPerRow) * 60;
            const auto y = (strip / kStripsPerRow) * 70;
            for (int k = 0; k < kValuesPerStrip; ++k)
                AddBar(page, bars, strip + 1, 1, k, {x + k * 5, y, 4, 60}, 4, 0);
        }
        // Painting: the page stands for a window whose backing store keeps
        // the invalidated regions (the bookkeeping a window does for every
        // repaint) and paints them.
        if (paint)
            painter = &DirtyRegionPainter::InstallOn(page); // the page owns it
    }

    static juce::MemoryBlock Datagram(double phase)
    {
        return MakeDatagram(kStrips, kValuesPerStrip, phase, [](int, float level) { return level; });
    }

    long Repaints() const
    {
        long total = 0;
        for (auto* bar : bars)
            total += bar->GetRepaintRequestCount();
        return total;
    }

    juce::Component page;
    juce::OwnedArray<VantorOrvoBarMeter> bars;
    DirtyRegionPainter* painter = nullptr;
};

DirtyRegionPainter* GetPainter(MeterPage&)
{
    return nullptr;
}
DirtyRegionPainter* GetPainter(MixerPage& page)
{
    return page.painter;
}

/** Values that change every tick: three seconds of them, over and over. */
template <typename Page> void Moving(benchmark::State& state, bool paint)
{
    Page page(paint);
    std::vector<juce::MemoryBlock> datagrams;
    for (int i = 0; i < 60; ++i)
        datagrams.push_back(Page::Datagram(i * 0.35));

    TickMeasure warm, measure;
    for (const auto& datagram : datagrams) // buffers grow to their steady size
        Tick(datagram, warm, nullptr);
    if (auto* painter = GetPainter(page))
        painter->PaintDirty();

    const auto before = page.Repaints();
    size_t next = 0;
    for (auto _ : state)
    {
        Tick(datagrams[next], measure, paint ? GetPainter(page) : nullptr);
        next = (next + 1) % datagrams.size();
    }
    measure.Report(state, page.Repaints() - before);
}

/** The same values again and again, once the ballistics have come to rest:
    nothing may repaint and nothing may be allocated. */
template <typename Page> void Steady(benchmark::State& state, bool paint)
{
    Page page(paint);
    const auto datagram = Page::Datagram(1.0);
    TickMeasure warm, measure;
    for (int i = 0; i < 1500; ++i)
        Tick(datagram, warm, nullptr);
    if (auto* painter = GetPainter(page))
        painter->PaintDirty();

    const auto before = page.Repaints();
    for (auto _ : state)
        Tick(datagram, measure, paint ? GetPainter(page) : nullptr);
    measure.Report(state, page.Repaints() - before);
}

void MovingMeterPage(benchmark::State& state)
{
    Moving<MeterPage>(state, false);
}
void SteadyMeterPage(benchmark::State& state)
{
    Steady<MeterPage>(state, false);
}
void MixerMetersMoving(benchmark::State& state)
{
    Moving<MixerPage>(state, state.range(0) != 0);
}
void MixerMetersSteady(benchmark::State& state)
{
    Steady<MixerPage>(state, state.range(0) != 0);
}

BENCHMARK(MovingMeterPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(SteadyMeterPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(MixerMetersMoving)->ArgName("paint")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MixerMetersSteady)->ArgName("paint")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
