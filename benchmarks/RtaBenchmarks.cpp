// The meter window's analyser page, its three hot paths measured one by one.
//
// - RtaMeterUpdate: one analyser update of 31 levels and 31 peaks handed to the graph and one of
//   the text data to the readouts, moving every bar; goal at most 20 us together.
// - RtaGraphPaint: the 432 x 182 graph software-painted whole into an image; goal at most 0.5 ms
//   (3 % of a 60 Hz frame).
// - RtaDbRelabel: both dB columns (22 numbers) laid out again for a new scale; goal at most
//   0.2 ms, and "allocs/relabel" zero once the columns have been laid out a first time.

#include "AllocationCounter.h"
#include "BenchmarkComms.h"
#include "MeterPluginOrvoRTAModule.h"
#include "VantorOrvoStyleManager.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
VantorOrvo::PageContext RtaContext()
{
    return {BenchmarkComms::Get(), VantorOrvoStyleManager::GetInstance(),
            juce::Value(juce::var(VantorOrvo::Authorised))};
}

/** Two sets of analyser values far enough apart that every bar moves between them. */
std::array<MeterDataValues, 2> MovingValues()
{
    std::array<MeterDataValues, 2> sets;
    for (size_t s = 0; s < sets.size(); ++s)
    {
        auto& values = sets[s];
        for (int i = 0; i < 31; ++i)
        {
            const auto level = -20.0f - 0.8f * (float)i + 3.0f * std::sin((float)(i + 7 * (int)s));
            values.m_currentValues.push_back(level);
            values.m_peakValues.push_back(level + 4.0f);
        }
        values.m_hasPeaks = true;
        values.m_maxValueCount = 31;
    }
    return sets;
}
} // namespace

static void RtaMeterUpdate(benchmark::State& state)
{
    const auto context = RtaContext();
    MeterPluginOrvoRTAModule module(context,
                                    VantorOrvoVmPath("DataRoot.PluginMixer.SelectedMeterPluginSlot.1"), 3);
    module.setSize(480, 222);
    module.GetGraph().SetRange(-80.0f, 0.0f);
    const auto sets = MovingValues();
    size_t tick = 0;
    for (auto _ : state)
    {
        const auto& values = sets[tick++ % 2];
        module.GetGraph().NewValues(values);
        module.GetReadouts().NewValues(values);
    }
    BenchmarkComms::Pump();
}

static void RtaGraphPaint(benchmark::State& state)
{
    const auto context = RtaContext();
    MeterPluginOrvoRTAModule module(context,
                                    VantorOrvoVmPath("DataRoot.PluginMixer.SelectedMeterPluginSlot.1"), 3);
    module.setSize(480, 222);
    auto& graph = module.GetGraph();
    graph.SetRange(-80.0f, 0.0f);
    graph.NewValues(MovingValues()[0]);
    juce::Image image(juce::Image::ARGB, graph.getWidth(), graph.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        graph.paintEntireComponent(g, false);
    }
    BenchmarkComms::Pump();
}

static void RtaDbRelabel(benchmark::State& state)
{
    const auto context = RtaContext();
    MeterPluginOrvoRTAModule module(context,
                                    VantorOrvoVmPath("DataRoot.PluginMixer.SelectedMeterPluginSlot.1"), 3);
    module.setSize(480, 222);
    auto& graph = module.GetGraph();
    long long allocations = 0;
    size_t relabels = 0;
    for (auto _ : state)
    {
        // 0 .. -120 dB (three-digit labels) and -20 .. -80 dB in turn.
        const auto wide = relabels++ % 2 == 0;
        graph.SetRange(wide ? -120.0f : -80.0f, wide ? 0.0f : -20.0f);
        const auto before = AllocationCountOnThisThread();
        module.UpdateDBLabels();
        allocations += AllocationCountOnThisThread() - before;
    }
    state.counters["allocs/relabel"] = (double)allocations / (double)juce::jmax<size_t>(1, relabels);
    BenchmarkComms::Pump();
}

BENCHMARK(RtaMeterUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(RtaGraphPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(RtaDbRelabel)->Unit(benchmark::kMicrosecond);
