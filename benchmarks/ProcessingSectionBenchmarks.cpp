// The processing sections of the channel strips (input, dynamics, filters and
// EQ, minimised and expanded):
//
// - SectionsBuild: a strip's ten middle forms (the processing sections and the
//   sends) built, registered and given their kind: "ms/strip" (goal: at most
//   1.5 ms) and "heap KB/strip".
// - SectionImageRegistrations: the ten forms' image tables filled: "ms/strip"
//   (goal: at most 0.3 ms) and "heap KB/strip" (goal: at most 50 KB).
// - SectionsKindChange: UpdateImages of the ten forms on a change of plug-in
//   kind: "ms/change" (goal: at most 0.5 ms).
// - DynamicsMeterMapping: one gain-reduction value mapped to a frame (goal: at
//   most 20 ns).
// - SectionMeters/200: 1,200 meters (200 strips x 6) given new values at 25 Hz,
//   their repaints gathered by the grid's repaint scheduler and flushed once a
//   frame: "update % of thread" (goal: at most 0.5 %), "repaints/frame" against
//   "moved parts/frame" (goal: one repaint per part whose meters moved, never one
//   per meter) and "steady repaints/frame" with every value held (goal: 0).
// - SectionMetersOnGrid/zoom/steady: the same 1,200 meters on the real grid (200
//   Heritage B strips, each at its own meter slot, 1864 x 1080 beside the centre
//   column, zoom 100 % and 50 %), fed the stand-in core's section meter batches
//   through the datagram drain at 25 Hz, and what was invalidated painted into a
//   software image: "update % of thread" (drain and repaint requests), "with paint
//   % of thread" (goal: at most 5 %), "repaints/frame" and, steady, with the core's
//   meters held still, "repaints/frame" (goal: 0).
// - MiddleStackPaint: a strip's middle part with every section expanded, painted
//   whole in software, for each kind of the demo studio: "ms" per stack (goal: at
//   most 2 ms) and "slowest ms"; "first paint ms", each stack's first paint, which
//   decodes its pictures and makes their drawn-size copies.
// - StripArtworkDecoded/demo/expanded: a grid of 16 strips, of one kind or the demo
//   studio's kinds twice over, as the page opens or with every section expanded,
//   built and drawn ("decoded MB": the heap it takes beyond what a second such
//   grid takes, which finds the pictures decoded: goal at most 64 MB; "second
//   grid KB"); then every part's and section's tables registered in new stores
//   ("again KB").

#include "BenchmarkComms.h"
#include "ChannelDynamicsExpanded.h"
#include "ChannelDynamicsMinimised.h"
#include "ChannelEQExpanded.h"
#include "ChannelEQMinimised.h"
#include "ChannelFilters.h"
#include "ChannelInputExpanded.h"
#include "ChannelInputMinimised.h"
#include "ChannelMiddle.h"
#include "ChannelStripDynamicsMeter.h"
#include "CorePackets.h"
#include "DirtyRegionPainter.h"
#include "GridBench.h"
#include "MeterSimulator.h"
#include "RepaintScheduler.h"
#include "SendsExpanded.h"
#include "SendsMinimised.h"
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
    void RepaintStrip(int) override {}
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

using Registration = void (*)(ChannelStripResources&);
const Registration kAllRegistrations[] = {&RegisterChannelStripSectionImages,
                                          &RegisterChannelFaderAssemblyImages,
                                          &RegisterChannelOutputMinimisedImages,
                                          &RegisterChannelInputExpandedImages,
                                          &RegisterChannelInputMinimisedImages,
                                          &RegisterChannelDynamicsExpandedImages,
                                          &RegisterChannelDynamicsMinimisedImages,
                                          &RegisterChannelFiltersExpandedImages,
                                          &RegisterChannelFiltersMinimisedImages,
                                          &RegisterChannelEQExpandedImages,
                                          &RegisterChannelEQMinimisedImages,
                                          &RegisterSendRotaryContainerImages,
                                          &RegisterSendsExpandedImages,
                                          &RegisterSendsMinimisedImages,
                                          &RegisterTrackColourComponentImages,
                                          &RegisterTrackLabelComponentImages,
                                          &RegisterTrackLabelExpandedImages,
                                          &RegisterNameplateSectionImages,
                                          &RegisterChannelMeterMinimisedImages,
                                          &RegisterChannelMeterExpandedImages};

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

/** The heap with the blocks it maps for large allocations, such as decoded pictures. */
size_t HeapAndMappedInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

/** The ten middle forms of one strip: the processing sections and the sends. */
struct Forms
{
    Forms(int index, StripHost& host)
        : inputMin(kMixer, index, &host), inputExp(kMixer, index, &host), dynMin(kMixer, index, &host),
          dynExp(kMixer, index, &host), filtMin(kMixer, index, &host), filtExp(kMixer, index, &host),
          eqMin(kMixer, index, &host), eqExp(kMixer, index, &host), sendsMin(kMixer, index, &host),
          sendsExp(kMixer, index, &host)
    {
    }

    std::array<ChannelStripSection*, 10> All()
    {
        return {&inputMin, &inputExp, &dynMin, &dynExp,   &filtMin,
                &filtExp,  &eqMin,    &eqExp,  &sendsMin, &sendsExp};
    }

    ChannelInputMinimised inputMin;
    ChannelInputExpanded inputExp;
    ChannelDynamicsMinimised dynMin;
    ChannelDynamicsExpanded dynExp;
    ChannelFiltersMinimised filtMin;
    ChannelFiltersExpanded filtExp;
    ChannelEQMinimised eqMin;
    ChannelEQExpanded eqExp;
    SendsMinimised sendsMin;
    SendsExpanded sendsExp;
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
                          &RegisterChannelEQMinimisedImages, &RegisterChannelEQExpandedImages,
                          &RegisterSendsMinimisedImages, &RegisterSendsExpandedImages})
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

/** Every component of type T below `parent`, at any depth. */
template <typename T> void FindAll(juce::Component& parent, std::vector<T*>& found)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* t = dynamic_cast<T*>(child))
            found.push_back(t);
        FindAll(*child, found);
    }
}

void SectionMetersOnGrid(benchmark::State& state)
{
    constexpr int kStrips = 200, kHeritageB = 104, kGroup = 4;
    const auto zoom = (float)state.range(0) / 100.0f;
    const bool steady = state.range(1) != 0;
    BenchmarkGrid::EnsureMeterDistributor();
    BenchmarkGrid::GridBench bench(kStrips);
    for (int i = 0; i < kStrips; ++i)
        bench.AddStrip();
    for (int i = 0; i < kStrips; ++i)
    {
        const auto slot = kMixer + ".ChannelStripSlot." + juce::String(i + 1);
        Vantor::ZelProperties::ZelProperty_AssignerRegularity kind;
        kind.set_m_value((Kind)kHeritageB);
        bench.m_comms.Send(slot + ".PluginType.EnumValue", kind);
        Vantor::ZelProperties::ZelProperty_Int32 place;
        place.set_m_value(i + 1);
        bench.m_comms.Send(slot + ".MeterDataSlot.IntValue", place);
    }
    BenchmarkComms::Pump();
    // At a smaller zoom the page gives the grid more room and scales it back onto the strip area.
    bench.m_grid->setBounds(0, 0, juce::roundToInt((float)BenchmarkGrid::kGridWidth / zoom),
                            juce::roundToInt((float)BenchmarkGrid::kGridHeight / zoom));
    BenchmarkComms::Pump();
    auto& painter = DirtyRegionPainter::InstallOn(
        *bench.m_grid, {0, 0, BenchmarkGrid::kGridWidth, BenchmarkGrid::kGridHeight});
    painter.SetScale(zoom);

    std::vector<Vantor::ImageMeter*> meters;
    for (auto* middle : bench.m_grid->GetMiddleParts())
        FindAll(*middle, meters);

    // The core's section meters of the kind, at every strip's slot, with the core's seeds.
    std::vector<std::unique_ptr<VantorOrvoCore::MeterSimulator>> core;
    juce::int64 seed = 1;
    for (auto source : BenchmarkComms::Studio().GetMeterSources())
    {
        const auto sourceSeed = seed++;
        if (source.meterGroup != kGroup || source.meterDataType < 4 || source.meterDataType > 6)
            continue;
        source.slots.clear();
        for (int i = 1; i <= kStrips; ++i)
            source.slots.add(i);
        core.push_back(std::make_unique<VantorOrvoCore::MeterSimulator>(source, sourceSeed));
        if (steady)
            core.back()->HoldStill();
    }
    // Twenty seconds of them, enough for gates to close and open again.
    juce::uint32 sequence = 0;
    std::vector<std::vector<juce::MemoryBlock>> ticks(steady ? 1 : 500);
    for (auto& tick : ticks)
        for (auto& simulator : core)
        {
            simulator->Advance(0.04);
            const auto packet =
                VantorOrvoCore::CorePackets::Build(VantorOrvoCore::CorePackets::kMeterValuesType,
                                                   VantorTargetHash(meterTarget), simulator->MakeBatch());
            tick.push_back(VantorOrvoCore::CorePackets::MakeDatagram(packet, sequence++));
        }

    auto& manager = BenchmarkComms::Get();
    const auto feed = [&](size_t tick)
    {
        for (const auto& datagram : ticks[tick % ticks.size()])
            manager.Queue(datagram);
    };
    for (size_t i = 0; i < 40; ++i) // the meters take their first values
    {
        feed(i);
        manager.Drain();
        BenchmarkComms::Pump();
    }
    painter.invalidateAll();
    painter.PaintDirty();

    BenchmarkComms::Stopwatch update, paint;
    const auto repaintsBefore = painter.Invalidations();
    size_t next = 40;
    for (auto _ : state)
    {
        feed(next++);
        const auto before = update.Seconds() + paint.Seconds();
        update.Time(
            [&]
            {
                manager.Drain();
                BenchmarkComms::Pump();
            });
        paint.Time([&] { painter.PaintDirty(); });
        state.SetIterationTime(update.Seconds() + paint.Seconds() - before);
    }

    const auto frames = (double)state.iterations();
    state.SetLabel(steady ? "steady" : "moving");
    state.counters["meters"] = (double)meters.size();
    state.counters["update % of thread"] = update.Seconds() / frames * 25.0 * 100.0;
    state.counters["with paint % of thread"] = (update.Seconds() + paint.Seconds()) / frames * 25.0 * 100.0;
    state.counters["repaints/frame"] = (double)(painter.Invalidations() - repaintsBefore) / frames;
    bench.m_grid->setCachedComponentImage(nullptr);
}
BENCHMARK(SectionMetersOnGrid)
    ->ArgNames({"zoom", "steady"})
    ->Args({100, 0})
    ->Args({50, 0})
    ->Args({100, 1})
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void MiddleStackPaint(benchmark::State& state)
{
    constexpr int kKinds = 8; // the demo studio's slots 1..8: every kind once
    BenchmarkGrid::GridBench bench(kKinds);
    for (int i = 0; i < kKinds; ++i)
        bench.AddStrip();
    for (const auto* leaf :
         {"InputExpanded.BoolLedState", "DynamicsExpanded.BoolLedState", "FiltersExpanded.BoolLedState",
          "EQExpanded.BoolLedState", "SendsExpanded.BoolLedState"})
        bench.Send(leaf, true);
    BenchmarkComms::Pump();
    auto& parts = bench.m_grid->GetMiddleParts();
    const auto height = parts.getFirst()->getHeight();
    juce::Image image(juce::Image::ARGB, ChannelStripSection::kStripWidth, juce::jmax(1, height), true,
                      juce::SoftwareImageType());
    // The first paint of each stack decodes the pictures it shows and makes their drawn-size
    // copies: reported on its own, the repeated paints are the figure.
    BenchmarkComms::Stopwatch first;
    for (auto* part : parts)
        first.Time(
            [&]
            {
                juce::Graphics g(image);
                part->paintEntireComponent(g, true);
            });
    double seconds = 0.0, slowest = 0.0;
    int paints = 0;
    for (auto _ : state)
    {
        double iteration = 0.0;
        for (auto* part : parts)
        {
            BenchmarkComms::Stopwatch one;
            one.Time(
                [&]
                {
                    juce::Graphics g(image);
                    part->paintEntireComponent(g, true);
                });
            slowest = std::max(slowest, one.Seconds());
            iteration += one.Seconds();
            ++paints;
        }
        seconds += iteration;
        state.SetIterationTime(iteration / (double)parts.size());
    }
    state.counters["stack height"] = height;
    state.counters["ms"] = seconds / juce::jmax(1, paints) * 1000.0;
    state.counters["slowest ms"] = slowest * 1000.0;
    state.counters["first paint ms"] = first.Seconds() / (double)parts.size() * 1000.0;
}
BENCHMARK(MiddleStackPaint)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void StripArtworkDecoded(benchmark::State& state)
{
    // A full grid's width of strips: the demo studio's kinds twice over, or one kind throughout.
    constexpr int kStrips = 16, kHeritageB = 104;
    const bool demoKinds = state.range(0) != 0;
    const bool allExpanded = state.range(1) != 0;

    // A grid built and drawn, and the heap and mapped blocks that took.
    const auto drawnGrid = [&](size_t& grown)
    {
        const auto before = HeapAndMappedInUse();
        auto bench = std::make_unique<BenchmarkGrid::GridBench>(kStrips);
        for (int i = 0; i < kStrips; ++i)
            bench->AddStrip();
        if (!demoKinds)
            for (int i = 0; i < kStrips; ++i)
            {
                Vantor::ZelProperties::ZelProperty_AssignerRegularity kind;
                kind.set_m_value((Kind)kHeritageB);
                bench->m_comms.Send(
                    kMixer + ".ChannelStripSlot." + juce::String(i + 1) + ".PluginType.EnumValue", kind);
            }
        if (allExpanded)
            for (const auto* leaf : {"InputExpanded.BoolLedState", "DynamicsExpanded.BoolLedState",
                                     "FiltersExpanded.BoolLedState", "EQExpanded.BoolLedState",
                                     "SendsExpanded.BoolLedState", "TrackExpanded.BoolLedState"})
                bench->Send(leaf, true);
        BenchmarkComms::Pump();
        auto& painter = DirtyRegionPainter::InstallOn(
            *bench->m_grid, {0, 0, BenchmarkGrid::kGridWidth, BenchmarkGrid::kGridHeight});
        painter.invalidateAll();
        painter.PaintDirty();
        grown = HeapAndMappedInUse() - before;
        return bench;
    };

    double decodedMB = 0.0, secondKB = 0.0, registrationsKB = 0.0;
    for (auto _ : state)
    {
        // Pictures no store holds any more leave the cache, as after a run without the mixer.
        juce::ImageCache::releaseUnusedImages();
        // The second grid finds every picture the first one needed decoded already.
        size_t first = 0, second = 0;
        auto firstGrid = drawnGrid(first);
        auto secondGrid = drawnGrid(second);
        decodedMB = ((double)first - (double)second) / (1024.0 * 1024.0);
        secondKB = (double)second / 1024.0;

        // Every part's and section's tables registered in new stores.
        std::vector<std::unique_ptr<ChannelStripResources>> again;
        const auto beforeAgain = HeapAndMappedInUse();
        for (auto registerImages : kAllRegistrations)
        {
            again.push_back(std::make_unique<ChannelStripResources>());
            registerImages(*again.back());
        }
        registrationsKB = ((double)HeapAndMappedInUse() - (double)beforeAgain) / 1024.0;
        for (auto* grid : {firstGrid.get(), secondGrid.get()})
            grid->m_grid->setCachedComponentImage(nullptr);
    }
    state.SetLabel((juce::String(demoKinds ? "demo kinds" : "one kind") +
                    (allExpanded ? ", all expanded" : ", as opened"))
                       .toRawUTF8());
    state.counters["decoded MB"] = decodedMB;
    state.counters["second grid KB"] = secondKB;
    state.counters["again KB"] = registrationsKB;
}
BENCHMARK(StripArtworkDecoded)
    ->ArgNames({"demo", "expanded"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
} // namespace
