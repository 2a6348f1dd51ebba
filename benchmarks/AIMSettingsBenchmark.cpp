// The device settings popup and the I/O-mode overlay of the larger mixer page. Goals: the popup
// built in 10 ms, its first opening painted in software within one frame (16.7 ms), the overlay's
// first layout with its routing picture decoded in 30 ms (also reported in processor time, which a
// loaded machine does not stretch); building the page decodes no routing picture (a counter).

#include "AIMSettingsPopup.h"
#include "BenchmarkComms.h"
#include "MixerBlockers.h"
#include "PageContext.h"
#include "VantorOrvoStyleManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// The juce::Value is made anew on each call, so contexts from separate calls do not share it,
// while the comms and the style manager are the shared instances.
VantorOrvo::PageContext SettingsContext()
{
    return {BenchmarkComms::Get(), VantorOrvoStyleManager::GetInstance(),
            juce::Value(juce::var(VantorOrvo::Authorised))};
}

void MistralSettingsPopupBuild(benchmark::State& state)
{
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch build;
        // Declared outside the timed lambda so that the popup outlives it; otherwise its
        // destruction would count as build time.
        std::unique_ptr<AIMSettingsPopup> popup;
        build.Time(
            [&]
            {
                popup = std::make_unique<AIMSettingsPopup>(
                    SettingsContext(), VantorOrvoVmPath("DataRoot.MistralPage"), AIMGUIConstants::Mistral);
            });
        // With manual time only the seconds set here count, so the teardown and the pump below
        // stay out of the result.
        state.SetIterationTime(build.Seconds());
        popup.reset();
        BenchmarkComms::Pump();
    }
}
BENCHMARK(MistralSettingsPopupBuild)->Unit(benchmark::kMillisecond)->UseManualTime();

void MistralSettingsPopupFirstOpening(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Built before the stopwatch exists: construction has its own benchmark above and must not
        // count here.
        auto popup = std::make_unique<AIMSettingsPopup>(
            SettingsContext(), VantorOrvoVmPath("DataRoot.MistralPage"), AIMGUIConstants::Mistral);
        BenchmarkComms::Stopwatch open;
        open.Time(
            [&]
            {
                // The resize, the creation of the cleared image and the painting are all timed
                // together. The popup is on no window, so it is painted straight into the image.
                popup->setBounds(0, 0, 948, 410);
                juce::Image image(juce::Image::ARGB, 948, 410, true, juce::SoftwareImageType());
                juce::Graphics g(image);
                popup->paintEntireComponent(g, false);
            });
        state.SetIterationTime(open.Seconds());
        popup.reset();
        BenchmarkComms::Pump();
    }
}
BENCHMARK(MistralSettingsPopupFirstOpening)->Unit(benchmark::kMillisecond)->UseManualTime();

void MistralOverlayFirstLayoutWithDecode(benchmark::State& state)
{
    double processorSeconds = 0;
    for (auto _ : state)
    {
        // The cache drops only images that nothing else still holds. This makes each iteration
        // decode the picture again, and it relies on the previous blocker having been destroyed at
        // the end of its iteration.
        juce::ImageCache::releaseUnusedImages();
        auto blocker = std::make_unique<MistralMixerBlocker>(BenchmarkComms::Get(),
                                                             VantorOrvoVmPath("DataRoot.MistralPage"));
        // Must be read before the bounds and the sample rate are given, as those are the steps
        // timed as the first layout.
        const auto builtWithoutPicture = !blocker->GetPicture().getImage().isValid();
        auto rate = std::make_unique<Vantor::ZelProperties::ZelProperty_SampleRate>();
        rate->set_m_value(Vantor::ZelProperties::Rate48000);
        const TargetedPayload payload(blocker->GetSampleRateTargetId(), std::move(rate));
        BenchmarkComms::Stopwatch show;
        const auto processorBefore = BenchmarkComms::ThreadSeconds();
        show.Time(
            [&]
            {
                blocker->setBounds(0, 0, 1092, 798);
                blocker->ProcessPayload(payload);
            });
        processorSeconds += BenchmarkComms::ThreadSeconds() - processorBefore;
        state.SetIterationTime(show.Seconds());
        // Overwritten in each iteration, so the report shows the last one's result.
        state.counters["builtWithoutPicture"] = builtWithoutPicture ? 1 : 0;
        blocker.reset();
        BenchmarkComms::Pump();
    }
    // The sum covers all iterations, so it is averaged here: 0.06 s over 3 iterations gives 20 ms.
    state.counters["processor_ms"] = processorSeconds / static_cast<double>(state.iterations()) * 1000.0;
}
BENCHMARK(MistralOverlayFirstLayoutWithDecode)->Unit(benchmark::kMillisecond)->UseManualTime();
} // namespace
