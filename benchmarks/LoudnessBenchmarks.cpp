// The loudness history graphs fed their blocks as the data listener hands them on, and painted
// in software into images of their sizes on the loudness page.
//
// - HistoryBlockChanged: a changed 613-value window block (curve, now line and time labels
//   rebuilt); goal at most 0.15 ms for the block, and at most 1.5 ms to paint the 316 x 175
//   graph with its backgrounds cut along the new curve.
// - HistoryBlockRepeated: the same block again, as most of the 25 a second are; goal at most
//   5 us, no repaint and no allocation.
// - WholeHistoryBlock: a changed 771-value whole-history block (759 points); goal at most 0.2 ms.

#include "AllocationCounter.h"
#include "BenchmarkComms.h"
#include "LoudnessHistoryGraph.h"
#include "LoudnessHistoryTimeReadouts.h"
#include "LoudnessUniverseGraph.h"
#include "VantorOrvoStyleManager.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
const VantorOrvoVmPath kPath{"DataRoot.PluginMixer.SelectedMeterPluginSlot.1"};

VantorOrvo::PageContext Context()
{
    return {BenchmarkComms::Get(), VantorOrvoStyleManager::GetInstance(),
            juce::Value(juce::var(VantorOrvo::Authorised))};
}

/** A block of `count` levels about -23 moved on by `shift`, then start, end and now timestamps
    of a window of `spanMs` ending `shift` tenths of a second after the start. */
MeterDataValues Block(int count, int shift, float spanMs)
{
    MeterDataValues values;
    for (int i = 0; i < count; ++i)
        values.m_currentValues.push_back(-23.0f + 5.0f * std::sin((float)(i + shift) * 0.05f));
    const float end = spanMs + (float)shift * 100.0f;
    for (const float ms : {end - spanMs, end, end})
        values.m_currentValues.insert(values.m_currentValues.end(), {0.0f, 0.0f, 0.0f, ms});
    values.m_maxValueCount = (juce::int32)values.m_currentValues.size();
    return values;
}

struct Graphs
{
    Graphs()
    {
        target = -23;
        scaleRange.GetValue() = 0;
        readouts.setBounds(22, 181, 373, 15);
        history = std::make_unique<DededIdaOrvo::LoudnessHistoryGraph>(context, kPath, 3, readouts, target,
                                                                       scaleRange);
        history->setBounds(58, 6, 316, 175);
        history->SetLabelOffset(36.0f);
        history->setVisible(true);
        whole = std::make_unique<DededIdaOrvo::LoudnessUniverseGraph>(context, kPath, 3, target, scaleRange);
        whole->setBounds(4, 199, 388, 20);
        whole->setVisible(true);
    }

    VantorOrvo::PageContext context = Context();
    juce::Value target;
    DededIdaOrvo::LoudnessModule::ScaleRange scaleRange;
    DededIdaOrvo::LoudnessHistoryTimeReadouts readouts;
    std::unique_ptr<DededIdaOrvo::LoudnessHistoryGraph> history;
    std::unique_ptr<DededIdaOrvo::LoudnessUniverseGraph> whole;
};
} // namespace

static void HistoryBlockChanged(benchmark::State& state)
{
    Graphs graphs;
    const MeterDataValues blocks[] = {Block(601, 0, 60000.0f), Block(601, 1, 60000.0f)};
    juce::Image image(juce::Image::ARGB, 316, 175, true, juce::SoftwareImageType());
    BenchmarkComms::Stopwatch block, paint;
    size_t n = 0;
    for (auto _ : state)
    {
        const auto& values = blocks[n++ % 2];
        block.Time([&] { graphs.history->NewValues(values); });
        paint.Time(
            [&]
            {
                juce::Graphics g(image);
                graphs.history->paint(g);
            });
    }
    const auto iterations = (double)state.iterations();
    state.counters["block ms"] = block.Seconds() / iterations * 1000.0;
    state.counters["paint ms"] = paint.Seconds() / iterations * 1000.0;
    state.counters["blocks drawn/iteration"] = (double)graphs.history->GetBlocksDrawn() / iterations;
}
BENCHMARK(HistoryBlockChanged)->Unit(benchmark::kMicrosecond);

static void HistoryBlockRepeated(benchmark::State& state)
{
    Graphs graphs;
    const auto values = Block(601, 0, 60000.0f);
    graphs.history->NewValues(values);
    const auto drawnBefore = graphs.history->GetBlocksDrawn();
    BenchmarkComms::Stopwatch watch;
    long long allocations = 0;
    for (auto _ : state)
    {
        const auto before = AllocationCountOnThisThread();
        watch.Time([&] { graphs.history->NewValues(values); });
        allocations += AllocationCountOnThisThread() - before;
    }
    const auto iterations = (double)state.iterations();
    state.counters["us/block"] = watch.Seconds() / iterations * 1e6;
    state.counters["allocs/block"] = (double)allocations / iterations;
    state.counters["redraws/block"] = (double)(graphs.history->GetBlocksDrawn() - drawnBefore) / iterations;
}
BENCHMARK(HistoryBlockRepeated)->Unit(benchmark::kMicrosecond);

static void WholeHistoryBlock(benchmark::State& state)
{
    Graphs graphs;
    const MeterDataValues blocks[] = {Block(759, 0, 3600000.0f), Block(759, 1, 3600000.0f)};
    juce::Image image(juce::Image::ARGB, 388, 20, true, juce::SoftwareImageType());
    BenchmarkComms::Stopwatch block, paint;
    size_t n = 0;
    for (auto _ : state)
    {
        const auto& values = blocks[n++ % 2];
        block.Time([&] { graphs.whole->NewValues(values); });
        paint.Time(
            [&]
            {
                juce::Graphics g(image);
                graphs.whole->paint(g);
            });
    }
    const auto iterations = (double)state.iterations();
    state.counters["block ms"] = block.Seconds() / iterations * 1000.0;
    state.counters["paint ms"] = paint.Seconds() / iterations * 1000.0;
}
BENCHMARK(WholeHistoryBlock)->Unit(benchmark::kMicrosecond);
