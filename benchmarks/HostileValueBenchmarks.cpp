// Values no studio sends, arriving at the plug-in mixer's centre column: the message thread's
// time for one of them, answered at once by a sane one, as a relay between core and client
// would deliver them. Goal for each: within a frame (16 ms).
//
// - HostileTrackName/N: a bus-compressor thumbnail's track name of N characters (4,000, 16,000,
//   and as long as a frame allows), compacted into the thumbnail's width.
// - HostilePageRange: the bus-compressor page selector's highest page at the largest integer,
//   laid out in the selector's 206 pixels.

#include "AnsweringStudioComms.h"
#include "BenchmarkComms.h"
#include "BusCompPanel.h"
#include "CentreSectionPanel.h"
#include "MeterDataDistributor.h"
#include "PageContext.h"
#include "VantorOrvoStyleManager.h"

#include <benchmark/benchmark.h>

#include <limits>

namespace
{
const juce::String kMixer = "DataRoot.PluginMixer";

struct HostileBench
{
    HostileBench()
    {
        static const bool distributor = []
        {
            MeterDataDistributor::CreateInstance(BenchmarkComms::Get());
            return true;
        }();
        juce::ignoreUnused(distributor);
        const VantorOrvo::PageContext context{m_comms, VantorOrvoStyleManager::GetInstance(),
                                              juce::Value(juce::var(VantorOrvo::Authorised)), nullptr,
                                              nullptr};
        m_centre = std::make_unique<CentreSectionPanel>(kMixer, context);
        m_centre->setBounds(0, 0, 508, 900);
        m_centre->setVisible(true);
        m_centre->RegisterChildren();
        m_comms.DispatchAnswers();
        BenchmarkComms::Pump();
    }

    ~HostileBench() { m_centre->DeregisterChildren(); }

    BenchmarkComms::AnsweringManager m_comms;
    std::unique_ptr<CentreSectionPanel> m_centre;
};

void HostileTrackName(benchmark::State& state)
{
    HostileBench bench;
    const auto path = kMixer + ".BusCompThumbnailSlot.1.HostTrackName.StringDisplay";
    Vantor::ZelProperties::ZelProperty_String hostile, sane;
    hostile.set_m_value(std::string((size_t)state.range(0), 'W'));
    sane.set_m_value("Drum Bus");
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch watch;
        watch.Time(
            [&]
            {
                bench.m_comms.Send(path, hostile);
                bench.m_comms.Send(path, sane);
            });
        state.SetIterationTime(watch.Seconds());
    }
}
BENCHMARK(HostileTrackName)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(1024 * 1024 - 64)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void HostilePageRange(benchmark::State& state)
{
    HostileBench bench;
    const auto path = kMixer + ".BusCompPage.MaxVal";
    Vantor::ZelProperties::ZelProperty_Int32 hostile, sane;
    hostile.set_m_value(std::numeric_limits<int>::max());
    sane.set_m_value(2);
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch watch;
        watch.Time(
            [&]
            {
                bench.m_comms.Send(path, hostile);
                bench.m_comms.Send(path, sane);
            });
        state.SetIterationTime(watch.Seconds());
    }
    state.counters["pages shown"] =
        (double)bench.m_centre->GetBusCompPanel().GetPageSelector().m_pageAreas.size();
}
BENCHMARK(HostilePageRange)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
