// A page of meters fed as the comms manager's 20 Hz drain feeds them: every
// batch goes through the meter data distributor to 32 stereo bar meters and 8
// needle meters. Reports the message-thread time per batch, and the repaints
// per batch, which must be zero while the values do not change.

#include "MeterDataDistributor.h"
#include "RotatingNeedleMeter.h"
#include "VantorOrvoBarMeter.h"

#include "PropertyTypes.pb.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <memory>
#include <vector>

namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace
{
using Vantor::ZelProperties::GMG_NativeChannelStripPlugin;

constexpr int kBarMeters = 32;
constexpr int kNeedleMeters = 8;
constexpr int kValuesPerSlot = 2;

void Pump()
{
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}

/** Counts the needle moves, each of which repaints the needle's area. */
struct MoveCounter : juce::ComponentListener
{
    void componentMovedOrResized(juce::Component&, bool, bool) override { ++moves; }
    long moves = 0;
};

struct MeterPage
{
    MeterPage()
    {
        page.setBounds(0, 0, 1200, 600);
        for (int i = 0; i < kBarMeters; ++i)
        {
            auto* meter =
                bars.add(new VantorOrvoBarMeter(GMG_NativeChannelStripPlugin, 0, i + 1, kValuesPerSlot, 0,
                                                true, true, false, 3, 0, false, true));
            meter->SetStaticPositions(6, 2, 3);
            meter->SetDisplayRangeAndColours(-60.0f, 6.0f, juce::Colours::green, juce::Colours::yellow,
                                             juce::Colours::red, juce::Colours::red, -10.0f, 0.0f,
                                             juce::Colours::red, juce::Colours::black);
            meter->setBounds(i * 30, 0, 14, 300);
            page.addAndMakeVisible(meter);
        }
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

/** One datagram holding every slot of the page; the values follow `phase`. */
std::unique_ptr<TargetedPayload> MakeBatch(double phase)
{
    auto batch = std::make_unique<Vantor::ZelProperties::MeterValuesBatchData>();
    batch->set_metergroup(GMG_NativeChannelStripPlugin);
    batch->set_meterdatatype(0);
    batch->set_maxvaluecount(kValuesPerSlot);
    batch->set_haspeaks(true);
    batch->set_hasoverloads(true);
    for (int slot = 1; slot <= kBarMeters + kNeedleMeters; ++slot)
    {
        batch->add_slotnumbers(slot);
        for (int k = 0; k < kValuesPerSlot; ++k)
        {
            const auto level = (float)(0.5 + 0.45 * std::sin(phase + slot * 0.3 + k));
            batch->add_currentmetervalues(slot > kBarMeters ? -20.0f + 23.0f * level : level);
            batch->add_peakvalues(level);
            batch->add_overloadvalues(false);
            batch->add_overloadinfholdvalues(false);
        }
    }
    return std::make_unique<TargetedPayload>(0, std::move(batch));
}

/** Batches whose values change every time: the cost of a moving page. */
void MovingMeterPage(benchmark::State& state)
{
    MeterPage page;
    auto& distributor = *MeterDataDistributor::getInstance();
    std::vector<std::unique_ptr<TargetedPayload>> batches;
    for (int i = 0; i < 60; ++i) // three seconds at 20 Hz
        batches.push_back(MakeBatch(i * 0.35));

    size_t next = 0;
    for (auto _ : state)
    {
        distributor.ProcessDatagramPayload(*batches[next]);
        Pump();
        next = (next + 1) % batches.size();
    }
    state.counters["repaints/batch"] =
        benchmark::Counter((double)page.Repaints() / (double)state.iterations());
}
BENCHMARK(MovingMeterPage)->Unit(benchmark::kMicrosecond);

/** The same batch again and again, once the ballistics have settled: nothing
    may repaint. */
void SteadyMeterPage(benchmark::State& state)
{
    MeterPage page;
    auto& distributor = *MeterDataDistributor::getInstance();
    const auto batch = MakeBatch(1.0);
    for (int i = 0; i < 2000; ++i) // let the release ballistics come to rest
    {
        distributor.ProcessDatagramPayload(*batch);
        Pump();
    }
    const auto before = page.Repaints();

    for (auto _ : state)
    {
        distributor.ProcessDatagramPayload(*batch);
        Pump();
    }
    state.counters["repaints/batch"] =
        benchmark::Counter((double)(page.Repaints() - before) / (double)state.iterations());
}
BENCHMARK(SteadyMeterPage)->Unit(benchmark::kMicrosecond);
} // namespace
