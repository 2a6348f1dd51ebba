// The processing sections of the channel strips (input, dynamics, filters and
// EQ, minimised and expanded):
//
// - SectionsBuild: a strip's eight processing forms built, registered and given
//   their kind: "ms/strip" (goal with the sends, ten forms: at most 1.5 ms) and
//   "heap KB/strip".
// - SectionImageRegistrations: the eight forms' image tables filled: "ms/strip"
//   (goal: at most 0.3 ms) and "heap KB/strip" (goal: at most 50 KB).
// - SectionsKindChange: UpdateImages of the eight forms on a change of plug-in
//   kind: "ms/change" (goal: at most 0.5 ms).
// - DynamicsMeterMapping: one gain-reduction value mapped to a frame (goal: at
//   most 20 ns).
// - SectionMeters/200: 1,200 meters (200 strips x 6) given new values at 25 Hz,
//   their repaints gathered by the grid's repaint scheduler and flushed once a
//   frame: "update % of thread" (goal: at most 0.5 %), "repaints/frame" against
//   "moved parts/frame" (goal: one repaint per part whose meters moved, never one
//   per meter) and "steady repaints/frame" with every value held (goal: 0).

#include "BenchmarkComms.h"
#include "ChannelDynamicsExpanded.h"
#include "ChannelDynamicsMinimised.h"
#include "ChannelEQExpanded.h"
#include "ChannelEQMinimised.h"
#include "ChannelFilters.h"
#include "ChannelInputExpanded.h"
#include "ChannelInputMinimised.h"
#include "ChannelStripDynamicsMeter.h"
#include "RepaintScheduler.h"
#include "StripHost.h"
#include "StripImageTables.h"
#include "TooltipManager.h"
#include "VantorOrvoStyleManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>

namespace
{
const juce::String kMixer = "DataRoot.PluginMixer";
using Kind = Vantor::ZelProperties::AssignerRegularity;

class SectionHost : public StripHost
{
public:
    CommsManager& GetCommsManager() override { return BenchmarkComms::Get(); }
    VantorOrvoStyleManager& GetStyleManager() override { return VantorOrvoStyleManager::GetInstance(); }
    Vantor::TooltipManager* GetTooltipManager() override { return nullptr; }
    void RepaintMixer() override {}
    Vantor::RepaintScheduler* GetRepaintScheduler() override { return scheduler.get(); }
    int GetNumSpireDevices() const override { return 0; }
    juce::Component* GetOverlayParent() override { return nullptr; }
    juce::Component* GetContextMenuParent() override { return nullptr; }
    void SetSelectedStripX(int) override {}
    bool IsFollowingSelectedStrip() const override { return false; }
    int GetStripWidth() const override { return 107; }
    juce::Viewport* GetStripViewport() override { return nullptr; }
    int GetNumStripsBuilt() const override { return 0; }
    bool IsStripDragValid() const override { return false; }
    int GetDragSourceIndex() const override { return -1; }
    void SetDragSourceIndex(int) override {}
    ChannelStripSection* GetStripPart(Row, int) override { return nullptr; }
    juce::Component* GetDropLine() override { return nullptr; }
    bool IsStripDragInProgress() const override { return false; }
    void SetStripDragInProgress(bool) override {}

    /** Null unless a benchmark gives the strips one, as the grid does. */
    std::unique_ptr<Vantor::RepaintScheduler> scheduler;
};

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

/** The eight processing forms of one strip. */
struct Forms
{
    Forms(int index, StripHost& host)
        : inputMin(kMixer, index, &host), inputExp(kMixer, index, &host), dynMin(kMixer, index, &host),
          dynExp(kMixer, index, &host), filtMin(kMixer, index, &host), filtExp(kMixer, index, &host),
          eqMin(kMixer, index, &host), eqExp(kMixer, index, &host)
    {
    }

    std::array<ChannelStripSection*, 8> All()
    {
        return {&inputMin, &inputExp, &dynMin, &dynExp, &filtMin, &filtExp, &eqMin, &eqExp};
    }

    ChannelInputMinimised inputMin;
    ChannelInputExpanded inputExp;
    ChannelDynamicsMinimised dynMin;
    ChannelDynamicsExpanded dynExp;
    ChannelFiltersMinimised filtMin;
    ChannelFiltersExpanded filtExp;
    ChannelEQMinimised eqMin;
    ChannelEQExpanded eqExp;
};

void SectionsBuild(benchmark::State& state)
{
    SectionHost host;
    constexpr int kStrips = 32;
    double seconds = 0.0, heapKB = 0.0;
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<Forms>> strips;
        const auto before = HeapInUse();
        BenchmarkComms::Stopwatch watch;
        for (int i = 0; i < kStrips; ++i)
            watch.Time(
                [&]
                {
                    strips.push_back(std::make_unique<Forms>(i, host));
                    for (auto* form : strips.back()->All())
                    {
                        form->RegisterChildren();
                        form->SetPluginType((Kind)104);
                        form->SetMeterSlot(1);
                    }
                });
        heapKB = (double)(HeapInUse() - before) / kStrips / 1024.0;
        seconds = watch.Seconds();
        state.SetIterationTime(seconds);
        for (auto& strip : strips)
            for (auto* form : strip->All())
                form->DeregisterChildren();
    }
    state.counters["ms/strip"] = seconds * 1000.0 / kStrips;
    state.counters["heap KB/strip"] = heapKB;
}
BENCHMARK(SectionsBuild)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void SectionImageRegistrations(benchmark::State& state)
{
    constexpr int kStrips = 64;
    double seconds = 0.0, heapKB = 0.0;
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<ChannelStripResources>> stores;
        const auto before = HeapInUse();
        BenchmarkComms::Stopwatch watch;
        for (int i = 0; i < kStrips; ++i)
            watch.Time(
                [&]
                {
                    for (auto registerImages :
                         {&RegisterChannelInputMinimisedImages, &RegisterChannelInputExpandedImages,
                          &RegisterChannelDynamicsMinimisedImages, &RegisterChannelDynamicsExpandedImages,
                          &RegisterChannelFiltersMinimisedImages, &RegisterChannelFiltersExpandedImages,
                          &RegisterChannelEQMinimisedImages, &RegisterChannelEQExpandedImages})
                    {
                        stores.push_back(std::make_unique<ChannelStripResources>());
                        registerImages(*stores.back());
                    }
                });
        heapKB = (double)(HeapInUse() - before) / kStrips / 1024.0;
        seconds = watch.Seconds();
        state.SetIterationTime(seconds);
    }
    state.counters["ms/strip"] = seconds * 1000.0 / kStrips;
    state.counters["heap KB/strip"] = heapKB;
}
BENCHMARK(SectionImageRegistrations)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void SectionsKindChange(benchmark::State& state)
{
    SectionHost host;
    Forms forms(0, host);
    for (auto* form : forms.All())
    {
        form->RegisterChildren();
        form->SetPluginType((Kind)104);
        form->SetMeterSlot(1);
    }
    int changes = 0;
    double seconds = 0.0;
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch watch;
        const auto kind = (Kind)(changes++ % 2 == 0 ? 113 : 104);
        watch.Time(
            [&]
            {
                for (auto* form : forms.All())
                    form->SetPluginType(kind);
            });
        seconds += watch.Seconds();
        state.SetIterationTime(watch.Seconds());
    }
    state.counters["ms/change"] = seconds * 1000.0 / juce::jmax(1, changes);
    for (auto* form : forms.All())
        form->DeregisterChildren();
}
BENCHMARK(SectionsKindChange)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void DynamicsMeterMapping(benchmark::State& state)
{
    const std::array<float, 6> breakpoints{0, 10, 20, 30, 40, 50};
    float value = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ChannelStripDynamicsMeter::FrameFor(value, breakpoints));
        value = value <= -25.0f ? 1.0f : value - 0.37f;
    }
}
BENCHMARK(DynamicsMeterMapping);

void SectionMeters(benchmark::State& state)
{
    SectionHost host;
    host.scheduler = std::make_unique<Vantor::RepaintScheduler>();
    const auto count = (int)state.range(0);
    std::vector<std::unique_ptr<Forms>> strips;
    std::vector<Vantor::ImageMeter*> meters;
    for (int i = 0; i < count; ++i)
    {
        strips.push_back(std::make_unique<Forms>(i, host));
        auto& forms = *strips.back();
        for (auto* form : forms.All())
        {
            form->SetPluginType((Kind)104);
            form->SetMeterSlot(i + 1);
        }
        for (Vantor::ImageMeter* meter :
             {(Vantor::ImageMeter*)forms.inputMin.GetMeter(), (Vantor::ImageMeter*)forms.inputExp.GetMeter(),
              (Vantor::ImageMeter*)forms.dynMin.GetCompMeter(),
              (Vantor::ImageMeter*)forms.dynMin.GetGateMeter(),
              (Vantor::ImageMeter*)forms.dynExp.GetCompMeter(),
              (Vantor::ImageMeter*)forms.dynExp.GetGateMeter()})
            if (meter != nullptr)
                meters.push_back(meter);
    }
    // What building the strips asked for is not part of a frame.
    host.scheduler->Flush();

    juce::Random random(7);
    std::vector<MeterDataValues> values(meters.size());
    for (auto& v : values)
        v.m_currentValues = {0.0f};
    std::vector<int> framesBefore(meters.size());
    std::vector<const juce::Component*> movedParts;

    // One frame: every meter is handed its value as the datagram drain does, then the
    // scheduler repaints the parts whose meters moved. Returns the repaints.
    auto runFrame = [&](BenchmarkComms::Stopwatch& watch)
    {
        for (size_t i = 0; i < meters.size(); ++i)
            framesBefore[i] = meters[i]->GetCurrentFrame();
        int repaints = 0;
        watch.Time(
            [&]
            {
                for (size_t i = 0; i < meters.size(); ++i)
                {
                    meters[i]->NewValues(values[i]);
                    meters[i]->OnDataChange();
                }
                repaints = host.scheduler->Flush();
            });
        movedParts.clear();
        for (size_t i = 0; i < meters.size(); ++i)
            if (meters[i]->GetCurrentFrame() != framesBefore[i])
                movedParts.push_back(meters[i]->getParentComponent());
        std::sort(movedParts.begin(), movedParts.end());
        movedParts.erase(std::unique(movedParts.begin(), movedParts.end()), movedParts.end());
        return repaints;
    };

    int frames = 0;
    double seconds = 0.0;
    long repaints = 0, moved = 0;
    for (auto _ : state)
    {
        for (auto& v : values)
            v.m_currentValues[0] = -1.0f - 7.0f * random.nextFloat();
        BenchmarkComms::Stopwatch watch;
        repaints += runFrame(watch);
        moved += (long)movedParts.size();
        ++frames;
        seconds += watch.Seconds();
        state.SetIterationTime(watch.Seconds());
    }

    // Held values: the meters stay where they are and nothing is repainted.
    constexpr int kSteadyFrames = 10;
    long steadyRepaints = 0;
    for (int i = 0; i < kSteadyFrames; ++i)
    {
        BenchmarkComms::Stopwatch watch;
        steadyRepaints += runFrame(watch);
    }

    // 25 frames a second: the share of the message thread the updates take.
    state.counters["meters"] = (double)meters.size();
    state.counters["update % of thread"] = seconds / juce::jmax(1, frames) * 25.0 * 100.0;
    state.counters["repaints/frame"] = (double)repaints / juce::jmax(1, frames);
    state.counters["moved parts/frame"] = (double)moved / juce::jmax(1, frames);
    state.counters["steady repaints/frame"] = (double)steadyRepaints / kSteadyFrames;
}
BENCHMARK(SectionMeters)->Arg(200)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
