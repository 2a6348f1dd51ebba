// The plug-in mixer's strip grid with real strip parts and placeholders, against a
// comms double that answers every subscription with the stand-in core's value, at
// the visible size (1864 x 1080 beside the centre column), painting in software.
//
// - GridStripBuild/N: one complete strip per tick (construct, register, SendUpdate,
//   layout, tooltips) and the core's answers to it, for strips 0..N-1: "first ms"
//   (goal: at most 4 ms), "last10 median ms" (goal: at most 1.25 x first),
//   "total ms" (goals 130/260/520/810 ms at 32/64/128/200), "slowest tick ms"
//   (goal: under a frame, 16.7 ms), "answers ms @last" (a new strip's answers at
//   the last strip, goal: at most 2 ms), "heap KB/strip" (goal: at most 400).
// - GridSectionExpand: at 200 strips the input section expanding or collapsing for
//   every strip and placeholder, painted: "ms" (goal: at most 8 ms plus one repaint).
//   "first ms" is the first expansion, which also makes the expanded forms of the strips in
//   view (the others wait until they come into view), "first paint ms" its paint alone, which
//   also prepares the new forms' artwork the first time it is drawn; "median ms" a change once
//   they are made.
// - GridArrowStep: an arrow key at 200 strips, the five viewports in step, painted:
//   "ms" (goal: at most 2 ms plus paint). Off the desktop a moved view invalidates
//   nothing ("painted px/change" says what was painted), so this is the step alone.
// - GridRepaint/100 and /75: the whole visible grid repainted at 100 % and 75 % zoom
//   (goal: at most 8 ms and 12 ms). "first paint ms" is the grid's first paint at that zoom,
//   which also scales each picture once to the size it is drawn at for every later paint;
//   the timed repaints follow it.

#include "BenchmarkComms.h"
#include "ChannelMiddle.h"
#include "DirtyRegionPainter.h"
#include "GridBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <vector>

namespace
{
using BenchmarkGrid::GridBench;
using BenchmarkGrid::kGridHeight;
using BenchmarkGrid::kGridWidth;

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void GridStripBuild(benchmark::State& state)
{
    const auto count = (int)state.range(0);
    std::vector<double> ticks;
    double lastAnswers = 0.0, heapPerStrip = 0.0;
    for (auto _ : state)
    {
        GridBench bench(count);
        const auto heapBefore = HeapInUse();
        ticks.clear();
        for (int i = 0; i < count; ++i)
        {
            const auto [build, answers] = bench.AddStrip();
            ticks.push_back(build + answers);
            lastAnswers = answers;
        }
        heapPerStrip = (double)(HeapInUse() - heapBefore) / count / 1024.0;
        double total = 0.0;
        for (const auto seconds : ticks)
            total += seconds;
        state.SetIterationTime(total);
    }

    double total = 0.0;
    for (const auto seconds : ticks)
        total += seconds;
    const std::vector<double> last(ticks.end() - std::min<ptrdiff_t>(10, (ptrdiff_t)ticks.size()),
                                   ticks.end());
    state.counters["first ms"] = ticks.front() * 1000.0;
    state.counters["last10 median ms"] = Median(last) * 1000.0;
    state.counters["total ms"] = total * 1000.0;
    state.counters["slowest tick ms"] = *std::max_element(ticks.begin(), ticks.end()) * 1000.0;
    state.counters["answers ms @last"] = lastAnswers * 1000.0;
    state.counters["heap KB/strip"] = heapPerStrip;
}
BENCHMARK(GridStripBuild)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Arg(200)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/** A change at 200 strips and the painting of what it invalidated, per change. */
template <typename Change> void AtTwoHundredStrips(benchmark::State& state, Change&& change)
{
    GridBench bench(200);
    for (int i = 0; i < 200; ++i)
        bench.AddStrip();
    BenchmarkComms::Pump();
    auto& painter = DirtyRegionPainter::InstallOn(*bench.m_grid);
    painter.invalidateAll();
    painter.PaintDirty();

    int step = 0;
    double dirty = 0.0;
    std::vector<double> changes, paints;
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch watch, paint;
        watch.Time(
            [&]
            {
                change(bench, step++);
                BenchmarkComms::Pump();
                dirty += (double)painter.DirtyArea();
                paint.Time([&] { painter.PaintDirty(); });
            });
        state.SetIterationTime(watch.Seconds());
        changes.push_back(watch.Seconds());
        paints.push_back(paint.Seconds());
    }
    state.counters["painted px/change"] = dirty / std::max(step, 1);
    state.counters["first ms"] = changes.empty() ? 0.0 : changes.front() * 1000.0;
    state.counters["median ms"] = Median(changes) * 1000.0;
    state.counters["first paint ms"] = paints.empty() ? 0.0 : paints.front() * 1000.0;
    bench.m_grid->setCachedComponentImage(nullptr);
}

void GridSectionExpand(benchmark::State& state)
{
    AtTwoHundredStrips(state, [](GridBench& bench, int step)
                       { bench.Send("InputExpanded.BoolLedState", step % 2 == 0); });
}
BENCHMARK(GridSectionExpand)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void GridArrowStep(benchmark::State& state)
{
    AtTwoHundredStrips(state,
                       [](GridBench& bench, int step)
                       {
                           const auto key =
                               step % 2 == 0 ? juce::KeyPress::rightKey : juce::KeyPress::leftKey;
                           bench.m_grid->keyPressed(juce::KeyPress(key));
                       });
}
BENCHMARK(GridArrowStep)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

void GridRepaint(benchmark::State& state)
{
    const auto zoom = (float)state.range(0) / 100.0f;
    GridBench bench(200);
    for (int i = 0; i < 200; ++i)
        bench.AddStrip();
    BenchmarkComms::Pump();
    // At a smaller zoom the page gives the grid more room and scales it back onto the strip area.
    bench.m_grid->setBounds(0, 0, juce::roundToInt((float)kGridWidth / zoom),
                            juce::roundToInt(kGridHeight / zoom));
    juce::Image image(juce::Image::ARGB, kGridWidth, kGridHeight, true, juce::SoftwareImageType());
    const auto paint = [&]
    {
        BenchmarkComms::Stopwatch watch;
        watch.Time(
            [&]
            {
                juce::Graphics g(image);
                g.addTransform(juce::AffineTransform::scale(zoom));
                bench.m_grid->paintEntireComponent(g, true);
            });
        return watch.Seconds();
    };
    state.counters["first paint ms"] = paint() * 1000.0;
    for (auto _ : state)
        state.SetIterationTime(paint());
}
BENCHMARK(GridRepaint)->Arg(100)->Arg(75)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
