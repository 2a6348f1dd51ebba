// The plug-in mixer's transport panel across a 1920-pixel page, its bound keys
// answered with the stand-in core's values, painting in software.
//
// - TransportTimeUpdate: one "TimePosition.StringDisplay" update (ten a second
//   while the DAW plays) and the painting of what it invalidated: "ms" (goal: at
//   most 0.05 ms) and "painted px/update" (goal: the time label's area alone,
//   240 x 30 = 7200).
// - TransportRepaint: the whole panel painted (for scale).

#include "AnsweringStudioComms.h"
#include "BenchmarkComms.h"
#include "DirtyRegionPainter.h"
#include "PageContext.h"
#include "TransportPanel.h"
#include "VantorOrvoStyleManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
const juce::String kMixer = "DataRoot.PluginMixer";
constexpr int kWidth = 1920, kHeight = 56;

struct TransportBench
{
    TransportBench()
    {
        m_page.setSize(kWidth, 1080);
        const VantorOrvo::PageContext context{m_comms, VantorOrvoStyleManager::GetInstance(),
                                              juce::Value(juce::var(VantorOrvo::Authorised)), &m_page,
                                              nullptr};
        m_panel = std::make_unique<TransportPanel>(kMixer, context);
        m_page.addAndMakeVisible(*m_panel);
        m_panel->setBounds(0, 0, kWidth, kHeight);
        m_panel->RegisterChildren();
        m_comms.DispatchAnswers();
        // The studio starts with the transport in the centre column's header, where the
        // time display is hidden: show the bar, as a user watching the time would.
        Vantor::ZelProperties::ZelProperty_Boolean bar;
        bar.set_m_value(true);
        m_comms.Send(kMixer + ".ShowTransportBar.BoolLedState", bar);
        BenchmarkComms::Pump();
    }

    ~TransportBench() { m_panel->DeregisterChildren(); }

    void SendTime(const juce::String& text)
    {
        Vantor::ZelProperties::ZelProperty_String message;
        message.set_m_value(text.toStdString());
        m_comms.Send(kMixer + ".Transport.TimePosition.StringDisplay", message);
    }

    BenchmarkComms::AnsweringManager m_comms;
    juce::Component m_page;
    std::unique_ptr<TransportPanel> m_panel;
};

void TransportTimeUpdate(benchmark::State& state)
{
    TransportBench bench;
    auto& painter = DirtyRegionPainter::InstallOn(*bench.m_panel);
    painter.invalidateAll();
    painter.PaintDirty();

    int frame = 0;
    double dirty = 0.0;
    for (auto _ : state)
    {
        const auto text = juce::String::formatted("01:00:%02d:%02d", (frame / 25) % 60, frame % 25);
        ++frame;
        BenchmarkComms::Stopwatch watch;
        watch.Time(
            [&]
            {
                bench.SendTime(text);
                dirty += (double)painter.DirtyArea();
                painter.PaintDirty();
            });
        state.SetIterationTime(watch.Seconds());
    }
    state.counters["painted px/update"] = dirty / std::max(frame, 1);
    bench.m_panel->setCachedComponentImage(nullptr);
}
BENCHMARK(TransportTimeUpdate)->Iterations(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void TransportRepaint(benchmark::State& state)
{
    TransportBench bench;
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch watch;
        watch.Time(
            [&]
            {
                juce::Graphics g(image);
                bench.m_panel->paintEntireComponent(g, true);
            });
        state.SetIterationTime(watch.Seconds());
    }
}
BENCHMARK(TransportRepaint)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
