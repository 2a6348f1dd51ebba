// The plug-in mixer's centre column with its bus compressors, answered with the stand-in
// core's values: eight compressors on the page, painting in software.
//
// - BusCompThumbnailRebuild: a change of "NumBusCompThumbnailSlots" rebuilding the 8 full and
//   8 minimised thumbnails, each answered with its slot's values; goal at most 5 ms.
// - BusCompNeedles: one 25 Hz round of gain-reduction values to the 17 needles (8 + 8 + 1).
//   "thread %" is the share of the message thread at 25 rounds a second (goal 0.2 %); with
//   steady values "invalidations/round" must be 0. Painted (Arg 1), what each moving round
//   invalidated is painted into a software image of the column: goal 2 %, and "px/round"
//   stays within the needles' own meters.
// - BusCompFadeFrame: one frame of the component animator while all sixteen thumbnails and
//   the full view fade to bypassed, with its painting; goal at most 1 ms.
// - CentreColumnCountsUp: the bus-compressor count 0 -> 8 (16 thumbnails) and the meter
//   plug-in selector count 0 -> 8 together, everything built, subscribed and answered; goal at
//   most 8 ms.
// - CentreColumnWidthSwitch: the column going from 508 to 56 px wide and back, each a layout
//   (timed, goal at most 1 ms) followed by a software paint of the column (reported apart).
// - HostileTrackName/N: values no studio sends, answered at once by a sane one as a relay
//   between core and client would deliver them: a thumbnail's track name of N characters
//   (4,000, 16,000 and as long as a frame allows), compacted into the thumbnail's width; goal
//   within a frame (16 ms).
// - HostilePageRange: the page selector's highest page at the largest integer, laid out in the
//   selector's 206 pixels; goal within a frame.

#include "AnsweringStudioComms.h"
#include "BenchmarkComms.h"
#include "BusCompPanel.h"
#include "CentreSectionPanel.h"
#include "DirtyRegionPainter.h"
#include "MeterDataDistributor.h"
#include "MeterPluginPanel.h"
#include "PageContext.h"
#include "VantorOrvoStyleManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{
const juce::String kMixer = "DataRoot.PluginMixer";
constexpr int kWidth = 508, kHeight = 900;

struct CentreBench
{
    CentreBench()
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
        m_centre->setBounds(0, 0, kWidth, kHeight);
        m_centre->setVisible(true);
        m_centre->RegisterChildren();
        m_comms.DispatchAnswers();
        BenchmarkComms::Pump();
    }

    ~CentreBench()
    {
        m_centre->DeregisterChildren();
        m_centre->setCachedComponentImage(nullptr);
    }

    void Count(int n, const char* leaf = "NumBusCompThumbnailSlots")
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        message.set_m_value(n);
        m_comms.Send(kMixer + "." + leaf, message);
        m_comms.DispatchAnswers();
    }

    std::vector<Vantor::RotatingNeedleMeter*> Needles()
    {
        std::vector<Vantor::RotatingNeedleMeter*> needles;
        for (auto* thumb : m_centre->GetBusCompPanel().GetThumbnails())
            needles.push_back(&thumb->GetMeter());
        for (auto* thumb : m_centre->GetBusCompPanelMinimised().GetThumbnails())
            needles.push_back(&thumb->GetMeter());
        needles.push_back(&m_centre->GetBusCompPanel().GetBusComp().GetMeter());
        return needles;
    }

    BenchmarkComms::AnsweringManager m_comms;
    std::unique_ptr<CentreSectionPanel> m_centre;
};

void BusCompThumbnailRebuild(benchmark::State& state)
{
    CentreBench bench;
    int count = 8;
    for (auto _ : state)
    {
        // Alternating 8 and 7 rebuilds every thumbnail each time.
        count = count == 8 ? 7 : 8;
        BenchmarkComms::Stopwatch watch;
        watch.Time([&] { bench.Count(count); });
        state.SetIterationTime(watch.Seconds());
    }
    state.counters["thumbnails"] = (double)bench.m_centre->GetBusCompPanel().GetThumbnails().size() * 2;
}
BENCHMARK(BusCompThumbnailRebuild)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

void BusCompNeedles(benchmark::State& state)
{
    const bool painted = state.range(0) != 0;
    CentreBench bench;
    const auto needles = bench.Needles();
    auto& painter = DirtyRegionPainter::InstallOn(*bench.m_centre);
    painter.invalidateAll();
    painter.PaintDirty();

    MeterDataValues values;
    values.m_currentValues = {-6.0f};
    // Steady values first: after the first round nothing may move.
    for (auto* needle : needles)
        needle->NewValues(values);
    painter.PaintDirty();
    const auto before = painter.Invalidations();
    for (int round = 0; round < 25; ++round)
        for (auto* needle : needles)
            needle->NewValues(values);
    state.counters["invalidations/round (steady)"] = (double)(painter.Invalidations() - before) / 25.0;

    int round = 0;
    double dirty = 0.0, seconds = 0.0;
    for (auto _ : state)
    {
        values.m_currentValues = {-10.0f + 8.0f * std::sin((float)round * 0.3f)};
        ++round;
        BenchmarkComms::Stopwatch watch;
        watch.Time(
            [&]
            {
                for (auto* needle : needles)
                    needle->NewValues(values);
                if (painted)
                {
                    dirty += (double)painter.DirtyArea();
                    painter.PaintDirty();
                }
            });
        seconds += watch.Seconds();
        state.SetIterationTime(watch.Seconds());
    }
    state.counters["thread %"] = seconds / std::max(round, 1) * 25.0 * 100.0;
    if (painted)
        state.counters["px/round"] = dirty / std::max(round, 1);
}
BENCHMARK(BusCompNeedles)->Arg(0)->Arg(1)->Iterations(500)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BusCompFadeFrame(benchmark::State& state)
{
    CentreBench bench;
    auto& painter = DirtyRegionPainter::InstallOn(*bench.m_centre);
    painter.invalidateAll();
    painter.PaintDirty();

    bool bypassed = false;
    int frames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!juce::Desktop::getInstance().getAnimator().isAnimating())
        {
            bypassed = !bypassed;
            Vantor::ZelProperties::ZelProperty_Boolean message;
            message.set_m_value(bypassed);
            for (int slot = 1; slot <= 8; ++slot)
                bench.m_comms.Send(kMixer + ".BusCompThumbnailSlot." + juce::String(slot) +
                                       ".CompBypass.BoolLedState",
                                   message);
            bench.m_comms.Send(kMixer + ".BusCompSlot.1.CompBypass.BoolLedState", message);
            painter.PaintDirty();
        }
        juce::Thread::sleep(20);
        state.ResumeTiming();

        BenchmarkComms::Stopwatch watch;
        watch.Time(
            [&]
            {
                juce::Timer::callPendingTimersSynchronously();
                painter.PaintDirty();
            });
        ++frames;
        state.SetIterationTime(watch.Seconds());
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BusCompFadeFrame)->Iterations(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
void CentreColumnCountsUp(benchmark::State& state)
{
    CentreBench bench;
    for (auto _ : state)
    {
        bench.Count(0);
        bench.Count(0, "NumMeterPluginThumbnailSlots");
        BenchmarkComms::Stopwatch watch;
        watch.Time(
            [&]
            {
                bench.Count(8);
                bench.Count(8, "NumMeterPluginThumbnailSlots");
            });
        state.SetIterationTime(watch.Seconds());
    }
    state.counters["thumbnails"] = (double)bench.m_centre->GetBusCompPanel().GetThumbnails().size() * 2;
    if (auto* meters = dynamic_cast<MeterPluginPanel*>(bench.m_centre->GetMeterPluginPanel()))
        state.counters["selectors"] = meters->GetNumSelectorButtons();
}
BENCHMARK(CentreColumnCountsUp)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

void CentreColumnWidthSwitch(benchmark::State& state)
{
    CentreBench bench;
    auto& column = *bench.m_centre;
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
    const auto paint = [&]
    {
        juce::Graphics g(image);
        column.paintEntireComponent(g, false);
    };
    BenchmarkComms::Stopwatch painting;
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch watch;
        watch.Time([&] { column.setBounds(0, 0, 56, kHeight); });
        painting.Time(paint);
        watch.Time([&] { column.setBounds(0, 0, kWidth, kHeight); });
        painting.Time(paint);
        state.SetIterationTime(watch.Seconds() / 2.0);
    }
    state.counters["paint ms"] = painting.Seconds() / (2.0 * (double)state.iterations()) * 1000.0;
}
BENCHMARK(CentreColumnWidthSwitch)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
/** Times a hostile value of `leaf` followed at once by a sane one, as one delivery. */
void TimeHostileThenSane(benchmark::State& state, CentreBench& bench, const juce::String& leaf,
                         const google::protobuf::Message& hostile, const google::protobuf::Message& sane)
{
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch watch;
        watch.Time(
            [&]
            {
                bench.m_comms.Send(kMixer + "." + leaf, hostile);
                bench.m_comms.Send(kMixer + "." + leaf, sane);
            });
        state.SetIterationTime(watch.Seconds());
    }
}

void HostileTrackName(benchmark::State& state)
{
    CentreBench bench;
    Vantor::ZelProperties::ZelProperty_String hostile, sane;
    hostile.set_m_value(std::string((size_t)state.range(0), 'W'));
    sane.set_m_value("Drum Bus");
    TimeHostileThenSane(state, bench, "BusCompThumbnailSlot.1.HostTrackName.StringDisplay", hostile, sane);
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
    CentreBench bench;
    Vantor::ZelProperties::ZelProperty_Int32 hostile, sane;
    hostile.set_m_value(std::numeric_limits<int>::max());
    sane.set_m_value(2);
    TimeHostileThenSane(state, bench, "BusCompPage.MaxVal", hostile, sane);
    state.counters["pages shown"] =
        (double)bench.m_centre->GetBusCompPanel().GetPageSelector().m_pageAreas.size();
}
BENCHMARK(HostilePageRange)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
