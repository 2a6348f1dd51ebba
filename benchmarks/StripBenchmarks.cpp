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
// - StripFlip/...: at 200 strips in a 1920 x 1080 view (16 strips shown),
//   software painting of what was invalidated: the faders section expanding or
//   collapsing, the levels-to-plug-ins setting flipping (goal: one frame,
//   16.7 ms, each) and the selection moving to another strip (goal: half a frame).

#include "AnsweringStudioComms.h"
#include "BenchmarkComms.h"
#include "ChannelFaderAssembly.h"
#include "ChannelOutputMinimised.h"
#include "ChannelStripExpandableSectionsManager.h"
#include "DirtyRegionPainter.h"
#include "ExpandableComponent.h"
#include "StripHost.h"
#include "TooltipManager.h"
#include "VantorOrvoStyleManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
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
    void RepaintMixer() override { m_view.repaint(); }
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

/** A change at 200 strips and its painting, in milliseconds per change. */
template <typename Change> void Flip(benchmark::State& state, Change&& change)
{
    Grid grid;
    for (int i = 0; i < 200; ++i)
        grid.AddStrip();
    BenchmarkComms::Pump();
    auto& painter = DirtyRegionPainter::InstallOn(grid.host.m_view);
    painter.invalidateAll();
    painter.PaintDirty();

    int step = 0;
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch watch;
        watch.Time(
            [&]
            {
                change(grid, step++);
                BenchmarkComms::Pump();
                painter.PaintDirty();
            });
        state.SetIterationTime(watch.Seconds());
    }
    grid.host.m_view.setCachedComponentImage(nullptr);
}

void Bool(Grid& grid, const juce::String& path, bool value)
{
    Vantor::ZelProperties::ZelProperty_Boolean message;
    message.set_m_value(value);
    grid.comms.Send(path, message);
}

void StripFlipFadersExpanded(benchmark::State& state)
{
    Flip(state,
         [](Grid& grid, int step) { Bool(grid, kMixer + ".FadersExpanded.BoolLedState", step % 2 == 1); });
}
BENCHMARK(StripFlipFadersExpanded)->UseManualTime()->Unit(benchmark::kMillisecond);

void StripFlipLevelsToPlugins(benchmark::State& state)
{
    Flip(state, [](Grid& grid, int step)
         { Bool(grid, kMixer + ".PanAndFaderLevelSetToPlugins.BoolLedState", step % 2 == 1); });
}
BENCHMARK(StripFlipLevelsToPlugins)->UseManualTime()->Unit(benchmark::kMillisecond);

void StripSelectionChange(benchmark::State& state)
{
    Flip(state,
         [](Grid& grid, int step)
         {
             const auto previous =
                 kMixer + ".ChannelStripSlot." + juce::String(step % 16 + 1) + ".IsSelected.BoolLedState";
             const auto next = kMixer + ".ChannelStripSlot." + juce::String((step + 1) % 16 + 1) +
                               ".IsSelected.BoolLedState";
             Bool(grid, previous, false);
             Bool(grid, next, true);
         });
}
BENCHMARK(StripSelectionChange)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
