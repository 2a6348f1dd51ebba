// Channel strips at mixer scale, with the strip sections built so far (the
// fader section in both forms, in an expandable pair of a bottom part, and
// the base parts of the top and middle rows), against a comms double that
// answers every subscription with the stand-in core's value through the real
// dispatch.
//
// - StripBuild/N: building strips 0..N-1 one at a time (construct, register,
//   SendUpdate, tooltips, the answers dispatched): "p95 ms" per strip (goal: at
//   most 5 ms at every N, and at 200 at most 1.5 times the figure at 32),
//   "total ms", "auto-select subscriptions" (goal: one), "heap KB/strip" (goal:
//   at most 1024 for a whole strip; this piece's sections at most 400).
// On the real grid (200 strips, 1864 x 1080 beside the centre column, what was
// invalidated painted in software), with the stand-in core's own strip meter
// simulators feeding the meter datagram drain as MixerMeters does:
// - StripTopMeters/steady:0: one 20 Hz drain of the core's strip meter datagrams
//   into the top parts' image meters and lamps: "drain ms" (goal: at most 2.5 ms
//   with "paint ms"), "meters" and "hidden meters" counted; steady:1: the same
//   values again, "repaints/drain" and "allocs/drain" (goal: both zero);
//   sections:1: the processing sections' meters drained with them, as the core
//   sends them all (their own goals are in the processing sections' benchmarks).
// - StripTopLamp: one slot's overload flag flipping: "painted px/change" (goal:
//   the lamp's own "lamp px", nothing else).
// - StripTopOutputMeters: ShowChannelStripOutputMeters flipping, "retargets/flip"
//   counted: "ms" (goal: 0.3 frame, 5 ms).
// - StripMeterSectionPaint: one expanded meter section painted whole: "ms"
//   (goal: 0.3 ms).
// - StripSendSwitch: a send switch toggling: its UpdateImages alone "update ms"
//   (goal: 0.1 ms) and with the toggle's notification "toggle ms".
// - StripSidebarRelayout: the bottom sidebar following the track section's
//   expansion: "ms" (goal: 0.05 frame, 0.83 ms).
// - StripTrackBarHover: the pointer entering and leaving a track bar:
//   "painted px/change" (goal: the bar's "bar px").
// - StripSectionsExpand/Sends and /Track: the section flipping for every strip:
//   "ms" (goal: one frame), "repaints/flip" against the "parts shown", and the
//   requests each part on screen passes to its row ("most requests/part", goal
//   one, two for a part the flip resizes: the framework also asks the row for a
//   resized component's old bounds), counted with the grid on the desktop ("on
//   screen:1"), as off screen the parts' repaint gates let everything through;
//   the time is taken off screen, without the window's own painting.
// - StripFlipFadersExpanded, StripFlipEQExpanded (600 parts and the sidebars),
//   StripFlipLevelsToPlugins: the setting flipping for every strip (goal: one
//   frame, 16.7 ms, each), and StripSelectionChange: the selection moving to
//   another strip in view (goal: half a frame, 8.3 ms); counted as above: one
//   request per strip part a change touches ("most requests/part"), "part
//   requests/change", and "repaints/change", every request reaching the grid.

#include "AllocationCounter.h"
#include "AnsweringStudioComms.h"
#include "BenchmarkComms.h"
#include "ChannelBottom.h"
#include "ChannelFaderAssembly.h"
#include "ChannelMeterExpanded.h"
#include "ChannelMiddle.h"
#include "ChannelOutputMinimised.h"
#include "ChannelStripExpandableSectionsManager.h"
#include "ChannelTop.h"
#include "CorePackets.h"
#include "DirtyRegionPainter.h"
#include "ExpandableComponent.h"
#include "GridBench.h"
#include "GridSidebars.h"
#include "MeterDataDistributor.h"
#include "MeterSimulator.h"
#include "MeterWithOverload.h"
#include "SendRotaryContainer.h"
#include "StripHost.h"
#include "TooltipManager.h"
#include "TrackLabelComponent.h"
#include "VantorOrvoStyleManager.h"
#include "VantorTargetHash.h"

#include "PropertyTypes.pb.h"

#include <benchmark/benchmark.h>

#include <limits>

#include <algorithm>
#include <functional>
#include <limits>
#include <malloc.h>
#include <memory>
#include <vector>

namespace
{
const juce::String kMixer = "DataRoot.PluginMixer";
using BenchmarkComms::AnsweringManager;

/** The grid as the strips see it: the benchmark's manager, a tooltip manager and the view. */
class BenchHost : public StripHost
{
public:
    explicit BenchHost(AnsweringManager& comms) : m_comms(comms) { m_overlay.setSize(1920, 1080); }

    CommsManager& GetCommsManager() override { return m_comms; }
    VantorOrvoStyleManager& GetStyleManager() override { return VantorOrvoStyleManager::GetInstance(); }
    Vantor::TooltipManager* GetTooltipManager() override { return &m_tooltips; }
    void RepaintStrip(int) override { m_view.repaint(); }
    int GetNumSpireDevices() const override { return 1; }
    juce::Component* GetOverlayParent() override { return &m_overlay; }
    juce::Component* GetContextMenuParent() override { return &m_overlay; }
    void SetSelectedStripX(int x) override { m_selectedX = x; }
    bool IsFollowingSelectedStrip() const override { return true; }
    int GetStripWidth() const override { return 107; }
    juce::Viewport* GetStripViewport() override { return &m_view; }
    int GetNumStripsBuilt() const override { return 0; }
    bool IsStripDragValid() const override { return false; }
    int GetDragSourceIndex() const override { return -1; }
    void SetDragSourceIndex(int) override {}
    ChannelStripSection* GetStripPart(Row, int) override { return nullptr; }
    juce::Component* GetDropLine() override { return nullptr; }
    bool IsStripDragInProgress() const override { return false; }
    void SetStripDragInProgress(bool) override {}

    AnsweringManager& m_comms;
    Vantor::TooltipManager m_tooltips;
    juce::Component m_overlay;
    juce::Viewport m_view;
    int m_selectedX = 0;
};

/** A bottom part as far as this piece builds it: the output pair in an expandable section. */
class BenchBottomPart : public ChannelStripSection,
                        public Mediator<ExpandableComponent>,
                        public ChannelStripExpandableSectionsManager::WantsUpdate
{
public:
    BenchBottomPart(int index, StripHost* host) : ChannelStripSection(kMixer, index, host)
    {
        auto minimised = std::make_unique<ChannelOutputMinimised>(kMixer, index, host);
        auto expanded = std::make_unique<ChannelFaderAssembly>(kMixer, index, host);
        m_minimised = minimised.get();
        m_expanded = expanded.get();
        m_output = std::make_unique<ExpandableComponent>(std::move(minimised), std::move(expanded));
        m_output->RegisterMediator(this);
        addChildComponent(*m_output);
        setSize(107, 334);
    }

    ~BenchBottomPart() override { m_output->DeregisterMediator(this); }

    void UpdateExpandableSection(ChannelStripExpandableSectionsManager::Section section, bool expanded,
                                 bool visible) override
    {
        if (section != ChannelStripExpandableSectionsManager::Faders)
            return;
        m_output->Expand(expanded);
        m_output->setVisible(visible);
    }

    void MediateChange(const ExpandableComponent& changed) override
    {
        m_output->setTopLeftPosition(0, getHeight() - changed.getHeight());
    }

    void AttachTooltips() override
    {
        m_minimised->AttachTooltips();
        m_expanded->AttachTooltips();
    }

    std::unique_ptr<ExpandableComponent> m_output;
    ChannelOutputMinimised* m_minimised = nullptr;
    ChannelFaderAssembly* m_expanded = nullptr;
};

struct Strip
{
    std::unique_ptr<ChannelStripSection> top, middle;
    std::unique_ptr<BenchBottomPart> bottom;
};

/** The strips of a grid, built one at a time, in a 1920 x 1080 view. As the grid does, it hears
    the manager's changes and hands them to every strip's parts. */
struct Grid : public ChannelStripExpandableSectionsManager::Listener
{
    Grid() : host(comms), manager(kMixer, comms)
    {
        manager.RegisterListener(this);
        host.m_view.setViewedComponent(&content, false);
        host.m_view.setScrollBarsShown(false, false);
        host.m_view.setBounds(0, 0, 1920, 1080);
        host.m_view.setVisible(true);
        content.setVisible(true);
        comms.DispatchAnswers();
    }

    ~Grid()
    {
        for (auto& strip : strips)
            for (ChannelStripSection* part :
                 {strip.top.get(), strip.middle.get(), static_cast<ChannelStripSection*>(strip.bottom.get())})
                part->DeregisterChildren();
        strips.clear();
        host.m_view.setViewedComponent(nullptr, false);
    }

    void OnSectionExpanded(ChannelStripExpandableSectionsManager::Section, bool, bool) override
    {
        for (auto& strip : strips)
            manager.SendUpdate(strip.bottom.get());
    }

    void AddStrip()
    {
        const int index = (int)strips.size();
        Strip strip;
        strip.top = std::make_unique<ChannelStripSection>(kMixer, index, &host);
        strip.middle = std::make_unique<ChannelStripSection>(kMixer, index, &host);
        strip.bottom = std::make_unique<BenchBottomPart>(index, &host);
        for (ChannelStripSection* part :
             {strip.top.get(), strip.middle.get(), static_cast<ChannelStripSection*>(strip.bottom.get())})
        {
            part->RegisterChildren();
            part->setVisible(true);
        }
        manager.SendUpdate(strip.bottom.get());
        strip.bottom->setTopLeftPosition(index * 107, 1080 - 334);
        content.addAndMakeVisible(*strip.bottom);
        content.setSize((index + 1) * 107, 1080);
        strip.top->AttachTooltips();
        strip.middle->AttachTooltips();
        strip.bottom->AttachTooltips();
        comms.DispatchAnswers();
        strips.push_back(std::move(strip));
    }

    AnsweringManager comms;
    BenchHost host;
    ChannelStripExpandableSectionsManager manager;
    juce::Component content;
    std::vector<Strip> strips;
};

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

void StripBuild(benchmark::State& state)
{
    const auto count = (int)state.range(0);
    std::vector<double> perStrip;
    double total = 0.0;
    double heapPerStrip = 0.0, sectionsHeapPerStrip = 0.0;
    int autoSelect = 0;
    for (auto _ : state)
    {
        Grid grid;
        BenchmarkComms::Pump();
        const auto heapBefore = HeapInUse();
        perStrip.clear();
        for (int i = 0; i < count; ++i)
        {
            BenchmarkComms::Stopwatch watch;
            watch.Time([&] { grid.AddStrip(); });
            perStrip.push_back(watch.Seconds());
        }
        heapPerStrip = (double)(HeapInUse() - heapBefore) / count / 1024.0;
        autoSelect = grid.comms.SubscriptionsOf(kMixer + ".AutoSelectChannelStrip.BoolLedState");

        // The fader sections alone, for the share of this piece.
        const auto sectionsBefore = HeapInUse();
        {
            std::vector<std::unique_ptr<ChannelStripSection>> sections;
            for (int i = 0; i < 16; ++i)
            {
                sections.push_back(std::make_unique<ChannelOutputMinimised>(kMixer, i, &grid.host));
                sections.push_back(std::make_unique<ChannelFaderAssembly>(kMixer, i, &grid.host));
            }
            sectionsHeapPerStrip = (double)(HeapInUse() - sectionsBefore) / 16 / 1024.0;
        }
        total = 0.0;
        for (auto seconds : perStrip)
            total += seconds;
        state.SetIterationTime(total);
    }

    auto sorted = perStrip;
    std::sort(sorted.begin(), sorted.end());
    const auto p95 =
        sorted[(size_t)std::min<int>((int)sorted.size() - 1, (int)(0.95 * (double)sorted.size()))];
    state.counters["p95 ms"] = p95 * 1000.0;
    state.counters["total ms"] = total * 1000.0;
    state.counters["auto-select subscriptions"] = autoSelect;
    state.counters["heap KB/strip"] = heapPerStrip;
    state.counters["sections heap KB/strip"] = sectionsHeapPerStrip;
}
BENCHMARK(StripBuild)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Arg(200)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

//==============================================================================
// The top parts, sends and track sections on the real grid.

using BenchmarkGrid::GridBench;
using Vantor::ZelProperties::MeterValuesBatchData;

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

/** Whether a component and every parent of it below `root` are visible. */
bool ShownBelow(const juce::Component& component, const juce::Component& root)
{
    for (auto* c = &component; c != nullptr && c != &root; c = c->getParentComponent())
        if (!c->isVisible())
            return false;
    return true;
}

/** Whether a component shows inside the grid's window at all. */
bool OnScreen(const juce::Component& component, const juce::Component& root)
{
    return ShownBelow(component, root) &&
           root.getLocalArea(&component, component.getLocalBounds()).intersects(root.getLocalBounds());
}

/** The stand-in core's channel strip meters (its sources playing programme material: the top
    parts' and the processing sections') with the seeds the core gives them: one tick of their
    datagrams per 20 Hz drain. */
class CoreStripMeters
{
public:
    /** With `sections`, the processing sections' meters (data types 4 to 6) play as well. */
    explicit CoreStripMeters(bool sections = false)
    {
        juce::int64 seed = 1;
        for (const auto& source : BenchmarkComms::Studio().GetMeterSources())
        {
            const auto sourceSeed = seed++;
            const auto sectionMeter = source.meterDataType >= 4 && source.meterDataType <= 6;
            if (source.PlaysProgramme() && (sections || !sectionMeter))
                m_simulators.push_back(std::make_unique<VantorOrvoCore::MeterSimulator>(source, sourceSeed));
        }
    }

    /** The datagrams of the next tick, each batch changed by `change` first when given. */
    std::vector<juce::MemoryBlock> Tick(const std::function<void(MeterValuesBatchData&)>& change = {})
    {
        std::vector<juce::MemoryBlock> datagrams;
        for (auto& simulator : m_simulators)
        {
            simulator->Advance(0.05);
            auto batch = simulator->MakeBatch();
            if (change)
                change(*batch);
            const auto packet =
                VantorOrvoCore::CorePackets::Build(VantorOrvoCore::CorePackets::kMeterValuesType,
                                                   VantorTargetHash(meterTarget), std::move(batch));
            datagrams.push_back(VantorOrvoCore::CorePackets::MakeDatagram(packet, m_sequence++));
        }
        return datagrams;
    }

    void HoldStill()
    {
        for (auto& simulator : m_simulators)
            simulator->HoldStill();
    }

private:
    std::vector<std::unique_ptr<VantorOrvoCore::MeterSimulator>> m_simulators;
    juce::uint32 m_sequence = 0;
};

/** The grid at 200 strips, built and answered, its invalidated regions painted in software. */
struct StripGrid
{
    StripGrid()
    {
        BenchmarkGrid::EnsureMeterDistributor();
        for (int i = 0; i < 200; ++i)
            bench.AddStrip();
        BenchmarkComms::Pump();
        painter = &DirtyRegionPainter::InstallOn(*bench.m_grid);
        Settle();
    }

    ~StripGrid() { bench.m_grid->setCachedComponentImage(nullptr); }

    /** Runs what is waiting and paints it, outside any measurement. */
    void Settle()
    {
        BenchmarkComms::Pump();
        painter->invalidateAll();
        painter->PaintDirty();
    }

    /** The meters of the strips' top parts. */
    std::vector<MeterWithOverload*> TopMeters()
    {
        std::vector<MeterWithOverload*> meters;
        for (auto* top : bench.m_grid->GetTopParts())
            FindAll(*top, meters);
        return meters;
    }

    GridBench bench{200};
    DirtyRegionPainter* painter = nullptr;
};

/** One drain as the 50 ms timer runs it, after the receiver queued `datagrams`. */
void Drain(const std::vector<juce::MemoryBlock>& datagrams)
{
    auto& manager = BenchmarkComms::Get();
    for (const auto& datagram : datagrams)
        manager.Queue(datagram);
    manager.Drain();
    BenchmarkComms::Pump();
}

void StripTopMeters(benchmark::State& state)
{
    const bool steady = state.range(0) != 0;
    StripGrid grid;
    CoreStripMeters core(state.range(1) != 0);
    if (steady)
        core.HoldStill();

    // Ten seconds of the core's meters, time enough for a transient on most sources.
    std::vector<std::vector<juce::MemoryBlock>> ticks;
    for (int i = 0; i < (steady ? 1 : 200); ++i)
        ticks.push_back(core.Tick());
    for (int i = 0; i < 40; ++i) // ballistics and buffers settle
        Drain(ticks[(size_t)i % ticks.size()]);
    grid.Settle();

    BenchmarkComms::Stopwatch drain, paint;
    long long allocations = 0;
    const auto repaintsBefore = grid.painter->Invalidations();
    size_t next = 0;
    for (auto _ : state)
    {
        const auto& datagrams = ticks[next];
        next = (next + 1) % ticks.size();
        auto& manager = BenchmarkComms::Get();
        for (const auto& datagram : datagrams)
            manager.Queue(datagram);
        const auto before = AllocationCountOnThisThread();
        drain.Time(
            [&]
            {
                manager.Drain();
                BenchmarkComms::Pump();
            });
        paint.Time([&] { grid.painter->PaintDirty(); });
        allocations += AllocationCountOnThisThread() - before;
    }

    const auto drains = (double)state.iterations();
    const auto meters = grid.TopMeters();
    const auto hidden =
        std::count_if(meters.begin(), meters.end(),
                      [&](MeterWithOverload* meter) { return !ShownBelow(*meter, *grid.bench.m_grid); });
    state.counters["drain ms"] = drain.Seconds() / drains * 1000.0;
    state.counters["paint ms"] = paint.Seconds() / drains * 1000.0;
    state.counters["repaints/drain"] = (double)(grid.painter->Invalidations() - repaintsBefore) / drains;
    state.counters["allocs/drain"] = (double)allocations / drains;
    state.counters["meters"] = (double)meters.size();
    state.counters["hidden meters"] = (double)hidden;
}
BENCHMARK(StripTopMeters)
    ->ArgNames({"steady", "sections"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

void StripTopLamp(benchmark::State& state)
{
    StripGrid grid;
    CoreStripMeters core;
    core.HoldStill();

    // The stereo pair of the second strip (Heritage B, meter slot 1) lights its left lamp.
    const auto clear = core.Tick();
    const auto lit = core.Tick(
        [](MeterValuesBatchData& batch)
        {
            if (batch.metergroup() == Vantor::ZelProperties::GMG_VantorHeritageBChannelStripPlugin &&
                batch.meterdatatype() == Vantor::ZelProperties::ChannelStripMeterType_Input)
                batch.set_overloadvalues(0, true);
        });
    for (int i = 0; i < 10; ++i)
        Drain(clear);
    grid.Settle();

    std::vector<MeterWithOverload*> meters;
    FindAll(*grid.bench.m_grid->GetTopParts()[1], meters);
    int lampArea = 0;
    for (auto* meter : meters)
        if (ShownBelow(*meter, *grid.bench.m_grid) && meter->GetValueIndex() == 0 &&
            meter->GetType() == Vantor::ZelProperties::ChannelStripMeterType_Input)
            lampArea = meter->GetLamp().getWidth() * meter->GetLamp().getHeight();

    int step = 0;
    double painted = 0.0;
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch watch;
        watch.Time(
            [&]
            {
                Drain(step++ % 2 == 0 ? lit : clear);
                painted += (double)grid.painter->DirtyArea();
                grid.painter->PaintDirty();
            });
        state.SetIterationTime(watch.Seconds());
    }
    state.counters["painted px/change"] = painted / std::max(step, 1);
    state.counters["lamp px"] = lampArea;
}
BENCHMARK(StripTopLamp)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

/** A change at 200 strips on the real grid and the painting of what it invalidated, per change. */
template <typename Change> void OnGrid(benchmark::State& state, StripGrid& grid, Change&& change)
{
    int step = 0;
    double dirty = 0.0;
    const auto repaintsBefore = grid.painter->Invalidations();
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch watch;
        watch.Time(
            [&]
            {
                change(step++);
                BenchmarkComms::Pump();
                dirty += (double)grid.painter->DirtyArea();
                grid.painter->PaintDirty();
            });
        state.SetIterationTime(watch.Seconds());
    }
    state.counters["painted px/change"] = dirty / std::max(step, 1);
    state.counters["repaints/change"] =
        (double)(grid.painter->Invalidations() - repaintsBefore) / std::max(step, 1);
}

void StripTopOutputMeters(benchmark::State& state)
{
    StripGrid grid;
    const auto meters = grid.TopMeters();
    std::vector<int> types;
    for (auto* meter : meters)
        types.push_back((int)meter->GetType());
    grid.bench.Send("ShowChannelStripOutputMeters.BoolLedState", true);
    BenchmarkComms::Pump();
    int retargets = 0;
    for (size_t i = 0; i < meters.size(); ++i)
        retargets += (int)meters[i]->GetType() != types[i] ? 1 : 0;
    grid.Settle();

    OnGrid(state, grid,
           [&](int step) { grid.bench.Send("ShowChannelStripOutputMeters.BoolLedState", step % 2 == 1); });
    state.counters["retargets/flip"] = retargets;
}
BENCHMARK(StripTopOutputMeters)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void StripMeterSectionPaint(benchmark::State& state)
{
    StripGrid grid;
    std::vector<ChannelMeterExpanded*> sections;
    FindAll(*grid.bench.m_grid->GetTopParts()[1], sections);
    auto& section = *sections.front();
    juce::Image image(juce::Image::ARGB, section.getWidth(), section.getHeight(), true,
                      juce::SoftwareImageType());
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch watch;
        watch.Time(
            [&]
            {
                juce::Graphics g(image);
                section.paintEntireComponent(g, true);
            });
        state.SetIterationTime(watch.Seconds());
    }
}
BENCHMARK(StripMeterSectionPaint)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void StripSendSwitch(benchmark::State& state)
{
    StripGrid grid;
    std::vector<SendRotaryContainer*> sends;
    for (auto* bottom : grid.bench.m_grid->GetMiddleParts())
        FindAll(*bottom, sends);
    for (auto* bottom : grid.bench.m_grid->GetBottomParts())
        FindAll(*bottom, sends);
    const auto found = std::find_if(sends.begin(), sends.end(),
                                    [](SendRotaryContainer* send) {
                                        return send->GetSwitch() != nullptr && send->GetSwitch()->isVisible();
                                    });
    if (found == sends.end())
    {
        state.SkipWithError("no send with a switch");
        return;
    }
    auto& send = **found;
    auto& button = *send.GetSwitch();

    BenchmarkComms::Stopwatch update, toggle;
    for (auto _ : state)
    {
        toggle.Time(
            [&]
            {
                button.setToggleState(!button.getToggleState(), juce::dontSendNotification);
                BenchmarkComms::Pump();
            });
        update.Time([&] { send.UpdateImages(); });
        grid.painter->PaintDirty();
    }
    const auto toggles = (double)state.iterations();
    state.counters["update ms"] = update.Seconds() / toggles * 1000.0;
    state.counters["toggle ms"] = toggle.Seconds() / toggles * 1000.0;
}
BENCHMARK(StripSendSwitch)->Iterations(200)->Unit(benchmark::kMillisecond);

void StripSidebarRelayout(benchmark::State& state)
{
    StripGrid grid;
    auto& sidebar = grid.bench.m_grid->GetBottomSidebar();
    int step = 0;
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch watch;
        watch.Time(
            [&] {
                sidebar.OnSectionExpanded(ChannelStripExpandableSectionsManager::Track, step++ % 2 == 0,
                                          true);
            });
        state.SetIterationTime(watch.Seconds());
        grid.painter->PaintDirty();
    }
}
BENCHMARK(StripSidebarRelayout)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

void StripTrackBarHover(benchmark::State& state)
{
    StripGrid grid;
    std::vector<TrackLabelComponent*> bars;
    FindAll(*grid.bench.m_grid->GetBottomParts()[0], bars);
    const auto shown =
        std::find_if(bars.begin(), bars.end(),
                     [&](TrackLabelComponent* bar) { return OnScreen(*bar, *grid.bench.m_grid); });
    if (shown == bars.end())
    {
        state.SkipWithError("no track bar shown");
        return;
    }
    auto& bar = **shown;
    auto& background = bar.GetBackground() != nullptr ? static_cast<juce::Component&>(*bar.GetBackground())
                                                      : static_cast<juce::Component&>(bar);
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(), {10.0f, 5.0f}, {},
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &background,
                                 &background, now, {10.0f, 5.0f}, now, 0, false);
    OnGrid(state, grid,
           [&](int step)
           {
               if (step % 2 == 0)
                   bar.mouseEnter(event);
               else
                   bar.mouseExit(event);
           });
    state.counters["bar px"] = bar.getWidth() * bar.getHeight();
}
BENCHMARK(StripTrackBarHover)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

/** Keeps the repaint requests that reach a row of strip parts, each an area of the row, and
    passes them on to the grid. */
class RowRepaintLog : public juce::CachedComponentImage
{
public:
    explicit RowRepaintLog(juce::Component& row) : m_row(row) {}

    void paint(juce::Graphics& g) override { m_row.paintEntireComponent(g, false); }
    bool invalidateAll() override
    {
        areas.push_back(m_row.getLocalBounds());
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        areas.push_back(area);
        return true;
    }
    void releaseResources() override {}

    std::vector<juce::Rectangle<int>> areas;

private:
    juce::Component& m_row;
};

/** The repaint requests a change sends up from the strip parts on screen, told apart by the part
    they fall in; one that covers more than one part (a row laid out again) is counted on its own.
    Installed on the given rows of the grid for as long as it lives. */
class PartRequests
{
public:
    PartRequests(ChannelMixer& mixer, std::initializer_list<juce::Component*> rows) : m_mixer(mixer)
    {
        for (auto* row : rows)
        {
            auto* log = new RowRepaintLog(*row);
            row->setCachedComponentImage(log);
            m_rows.emplace_back(row, log);
        }
    }

    ~PartRequests()
    {
        for (auto& row : m_rows)
            row.first->setCachedComponentImage(nullptr);
    }

    void Clear()
    {
        for (auto& row : m_rows)
            row.second->areas.clear();
    }

    /** Counts what reached the rows since `Clear`, one change. */
    void Count()
    {
        parts = 0;
        for (auto& row : m_rows)
        {
            std::vector<bool> wide(row.second->areas.size(), true);
            for (auto* part : row.first->getChildren())
            {
                if (!OnScreen(*part, m_mixer) || part->getCachedComponentImage() == nullptr)
                    continue;
                ++parts;
                int requests = 0;
                for (size_t i = 0; i < row.second->areas.size(); ++i)
                    if (part->getBounds().contains(row.second->areas[i]))
                    {
                        ++requests;
                        wide[i] = false;
                    }
                most = std::max(most, requests);
                least = std::min(least, requests);
                total += requests;
            }
            rowWide += (int)std::count(wide.begin(), wide.end(), true);
        }
        ++changes;
    }

    void Report(benchmark::State& state) const
    {
        const auto per = (double)std::max(changes, 1);
        state.counters["parts shown"] = parts;
        state.counters["most requests/part"] = most;
        state.counters["fewest requests/part"] = changes > 0 ? least : 0;
        state.counters["part requests/change"] = total / per;
        state.counters["row-wide requests/change"] = rowWide / per;
    }

private:
    ChannelMixer& m_mixer;
    std::vector<std::pair<juce::Component*, RowRepaintLog*>> m_rows;
    int most = 0, least = std::numeric_limits<int>::max(), rowWide = 0, changes = 0, parts = 0;
    double total = 0.0;
};

/** A change on the real grid at 200 strips, "ms" per change with the painting of what it
    invalidated. Counted (on screen: 1) with the grid on the desktop, as on the page: off screen the
    parts' repaint gates let everything through. Timed off screen, where the window's own painting
    is left out. Besides the requests per strip part, "repaints/change" counts every request that
    reaches the grid, its own included. */
template <typename Change>
void OnGridCounted(benchmark::State& state, StripGrid& grid, std::initializer_list<juce::Component*> rows,
                   Change&& change)
{
    if (state.range(0) == 0)
    {
        OnGrid(state, grid, change);
        return;
    }
    auto& mixer = *grid.bench.m_grid;
    mixer.addToDesktop(0);
    grid.Settle();
    {
        PartRequests requests(mixer, rows);
        OnGrid(state, grid,
               [&](int step)
               {
                   requests.Clear();
                   change(step);
                   BenchmarkComms::Pump();
                   requests.Count();
               });
        requests.Report(state);
    }
    mixer.removeFromDesktop();
}

void StripSectionsExpand(benchmark::State& state)
{
    const juce::String leaf =
        state.range(1) == 0 ? "SendsExpanded.BoolLedState" : "TrackExpanded.BoolLedState";
    state.SetLabel(state.range(1) == 0 ? "sends" : "track");
    StripGrid grid;
    auto& mixer = *grid.bench.m_grid;
    OnGridCounted(state, grid, {&mixer.GetMiddleRow(), &mixer.GetBottomRow()},
                  [&](int step) { grid.bench.Send(leaf, step % 2 == 0); });
}
BENCHMARK(StripSectionsExpand)
    ->ArgNames({"on screen", "track"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/** A mixer-wide setting flipping for every strip and placeholder. */
void Flip(benchmark::State& state, const juce::String& leaf)
{
    StripGrid grid;
    auto& mixer = *grid.bench.m_grid;
    OnGridCounted(state, grid, {&mixer.GetTopRow(), &mixer.GetMiddleRow(), &mixer.GetBottomRow()},
                  [&](int step) { grid.bench.Send(leaf, step % 2 == 0); });
}

void StripFlipFadersExpanded(benchmark::State& state)
{
    Flip(state, "FadersExpanded.BoolLedState");
}
BENCHMARK(StripFlipFadersExpanded)
    ->ArgName("on screen")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void StripFlipEQExpanded(benchmark::State& state)
{
    Flip(state, "EQExpanded.BoolLedState");
}
BENCHMARK(StripFlipEQExpanded)
    ->ArgName("on screen")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void StripFlipLevelsToPlugins(benchmark::State& state)
{
    Flip(state, "PanAndFaderLevelSetToPlugins.BoolLedState");
}
BENCHMARK(StripFlipLevelsToPlugins)
    ->ArgName("on screen")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void StripSelectionChange(benchmark::State& state)
{
    StripGrid grid;
    auto& mixer = *grid.bench.m_grid;
    // The selection walks the strips in view, as clicks would move it: the core clears the old
    // slot's leaf and sets the new one's in one go.
    auto selected = [](int step)
    { return "ChannelStripSlot." + juce::String(step % 16 + 1) + ".IsSelected.BoolLedState"; };
    grid.bench.Send(selected(0), true);
    grid.Settle();
    OnGridCounted(state, grid, {&mixer.GetTopRow(), &mixer.GetMiddleRow(), &mixer.GetBottomRow()},
                  [&](int step)
                  {
                      grid.bench.Send(selected(step), false);
                      grid.bench.Send(selected(step + 1), true);
                  });
}
BENCHMARK(StripSelectionChange)
    ->ArgName("on screen")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
