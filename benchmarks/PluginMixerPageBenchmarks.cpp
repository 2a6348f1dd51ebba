// The plug-in mixer page's side panel, against a comms double that answers every
// subscription with the stand-in core's value, painting in software.
//
// - OptionsPanelBuild: the options panel made, registered, given the core's answers,
//   laid out at its size on the page (136 x 810) and painted once: "ms" (goal: at
//   most 20 ms), and its parts "build ms", "answers ms" and "paint ms". "first ms" is
//   the first panel of the process, which also pays for the fonts and looks that
//   every later page shares.

#include "AnsweringStudioComms.h"
#include "BenchmarkComms.h"
#include "PageContext.h"
#include "PluginMixerOptionsPanel.h"
#include "PluginMixerZoomManager.h"
#include "VantorOrvoStyleManager.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kPanelWidth = 136, kPanelHeight = 810;

void OptionsPanelBuild(benchmark::State& state)
{
    // The double's studio is loaded once for the process; that is not the panel's time.
    BenchmarkComms::Studio();
    BenchmarkComms::AnsweringManager comms;
    juce::Component zone;
    zone.setSize(1920, kPanelHeight);
    const VantorOrvo::PageContext context{comms, VantorOrvoStyleManager::GetInstance(),
                                          juce::Value(juce::var(VantorOrvo::Authorised)), &zone, nullptr};
    auto zoom = std::make_shared<PluginMixerZoomManager>(nullptr);
    juce::Image canvas(juce::Image::ARGB, kPanelWidth, kPanelHeight, true, juce::SoftwareImageType());

    double build = 0.0, answers = 0.0, paint = 0.0, first = -1.0;
    for (auto _ : state)
    {
        std::unique_ptr<PluginMixerOptionsPanel> panel;
        BenchmarkComms::Stopwatch building, answering, painting;
        building.Time(
            [&]
            {
                panel = std::make_unique<PluginMixerOptionsPanel>("DataRoot.PluginMixer", "PLUG-IN MIXER",
                                                                  context, zoom);
                zone.addAndMakeVisible(*panel);
                panel->setBounds(0, 0, kPanelWidth, kPanelHeight);
                panel->RegisterChildren();
            });
        answering.Time(
            [&]
            {
                comms.DispatchAnswers();
                BenchmarkComms::Pump();
                panel->AddHelp();
            });
        painting.Time(
            [&]
            {
                juce::Graphics g(canvas);
                panel->paintEntireComponent(g, true);
            });
        const auto total = building.Seconds() + answering.Seconds() + painting.Seconds();
        state.SetIterationTime(total);
        if (first < 0.0)
            first = total;
        build += building.Seconds();
        answers += answering.Seconds();
        paint += painting.Seconds();
        panel->DeregisterChildren();
        panel.reset();
        BenchmarkComms::Pump();
    }
    const auto perIteration = 1000.0 / (double)std::max<benchmark::IterationCount>(state.iterations(), 1);
    state.counters["build ms"] = build * perIteration;
    state.counters["answers ms"] = answers * perIteration;
    state.counters["paint ms"] = paint * perIteration;
    state.counters["first ms"] = first * 1000.0;
}
} // namespace

BENCHMARK(OptionsPanelBuild)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
