// The plug-in mixer page's side panel, against a comms double that answers every
// subscription with the stand-in core's value, painting in software.
//
// - OptionsPanelBuild: the options panel made, registered, given the core's answers,
//   laid out at its size on the page (136 x 810) and painted once: "ms" (goal: at
//   most 20 ms), and its parts "build ms", "answers ms" and "paint ms". "first ms" is
//   the first panel of the process, which also pays for the fonts and looks that
//   every later page shares.
// - PageEmptyBuild: the page made, registered, given the core's answers (its strips are
//   only queued: no build tick runs) and first painted at 1920 x 1080: "ms" (goal: at
//   most 100 ms), and its parts "build ms", "answers ms" and "paint ms".
// - PageZoomSwitch: the core's zoom switch flipping between the default (100 %) and the
//   overview (75 %) zoom with 200 strips built: its time (goal: at most 16.7 ms) and
//   the repaint of what it invalidated, "paint ms" (the grid issue's 8 / 12 ms). The first
//   switch there and back, whose paints also scale each picture once to its size at the
//   other zoom, is not among them: its paints are "first paints ms".

#include "AnsweringStudioComms.h"
#include "BenchmarkComms.h"
#include "ChannelMixer.h"
#include "DirtyRegionPainter.h"
#include "PageContext.h"
#include "PluginMixerContent.h"
#include "PluginMixerOptionsPanel.h"
#include "PluginMixerZoomManager.h"
#include "VantorOrvoStyleManager.h"

#include <benchmark/benchmark.h>

#include <utility>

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

constexpr int kPageWidth = 1920, kPageHeight = 1080;

VantorOrvo::PageContext PageContextOn(BenchmarkComms::AnsweringManager& comms, juce::Component& overlay)
{
    return {comms, VantorOrvoStyleManager::GetInstance(), juce::Value(juce::var(VantorOrvo::Authorised)),
            &overlay, nullptr};
}

void PageEmptyBuild(benchmark::State& state)
{
    BenchmarkComms::Studio();
    BenchmarkComms::AnsweringManager comms;
    juce::Component overlay;
    overlay.setSize(kPageWidth, kPageHeight);
    const auto context = PageContextOn(comms, overlay);
    juce::Image canvas(juce::Image::ARGB, kPageWidth, kPageHeight, true, juce::SoftwareImageType());

    double build = 0.0, answers = 0.0, paint = 0.0;
    for (auto _ : state)
    {
        std::unique_ptr<Content::PluginMixer> page;
        BenchmarkComms::Stopwatch building, answering, painting;
        building.Time(
            [&]
            {
                page = std::make_unique<Content::PluginMixer>("DataRoot", context);
                page->setBounds(0, 0, kPageWidth, kPageHeight);
                page->setVisible(true);
                page->RegisterChildren();
            });
        answering.Time(
            [&]
            {
                comms.DispatchAnswers();
                BenchmarkComms::Pump();
            });
        painting.Time(
            [&]
            {
                juce::Graphics g(canvas);
                page->paintEntireComponent(g, true);
            });
        state.SetIterationTime(building.Seconds() + answering.Seconds() + painting.Seconds());
        build += building.Seconds();
        answers += answering.Seconds();
        paint += painting.Seconds();
        page->DeregisterChildren();
        page.reset();
        BenchmarkComms::Pump();
    }
    const auto perIteration = 1000.0 / (double)std::max<benchmark::IterationCount>(state.iterations(), 1);
    state.counters["build ms"] = build * perIteration;
    state.counters["answers ms"] = answers * perIteration;
    state.counters["paint ms"] = paint * perIteration;
}

void PageZoomSwitch(benchmark::State& state)
{
    BenchmarkComms::Studio();
    BenchmarkComms::AnsweringManager comms;
    juce::Component overlay;
    overlay.setSize(kPageWidth, kPageHeight);
    const auto context = PageContextOn(comms, overlay);
    ChannelMixer::Settings settings;
    settings.displayUserArea = juce::Rectangle<int>(0, 0, kPageWidth, kPageHeight);
    auto page = std::make_unique<Content::PluginMixer>(
        "DataRoot", context, std::make_unique<ChannelMixer>("DataRoot", context, settings));
    page->setBounds(0, 0, kPageWidth, kPageHeight);
    page->setVisible(true);
    page->RegisterChildren();
    comms.DispatchAnswers();
    BenchmarkComms::Pump();

    // 200 strips, built as the page's timer would build them.
    auto& grid = *page->GetChannelMixer();
    grid.SetSlotCount(200);
    while (grid.GetMiddleParts().size() < 200)
    {
        grid.BuildStrip(grid.GetMiddleParts().size());
        comms.DispatchAnswers();
    }
    BenchmarkComms::Pump();
    auto& painter = DirtyRegionPainter::InstallOn(*page);
    painter.PaintDirty();

    bool zoomedIn = true;
    const auto switchZoom = [&]
    {
        zoomedIn = !zoomedIn;
        Vantor::ZelProperties::ZelProperty_Boolean message;
        message.set_m_value(zoomedIn);
        BenchmarkComms::Stopwatch switching, painting;
        switching.Time([&] { comms.Send("DataRoot.PluginMixer.ZoomPluginMixerPage.BoolLedState", message); });
        painting.Time([&] { painter.PaintDirty(); });
        return std::make_pair(switching.Seconds(), painting.Seconds());
    };
    const auto out = switchZoom().second;
    const auto back = switchZoom().second;
    state.counters["first paints ms"] = (out + back) * 1000.0;

    double paint = 0.0;
    for (auto _ : state)
    {
        const auto [switching, painting] = switchZoom();
        state.SetIterationTime(switching);
        paint += painting;
    }
    state.counters["paint ms"] =
        paint * 1000.0 / (double)std::max<benchmark::IterationCount>(state.iterations(), 1);
    page->setCachedComponentImage(nullptr);
    page->DeregisterChildren();
    page.reset();
    BenchmarkComms::Pump();
}
} // namespace

BENCHMARK(PageEmptyBuild)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PageZoomSwitch)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OptionsPanelBuild)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
