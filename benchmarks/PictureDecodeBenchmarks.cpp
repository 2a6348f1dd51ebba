// Decoding a strip kind's pictures and making their drawn-size copies at 100 %, as a plug-in
// mixer strip of the native kind needs them before its first paint: every picture of every strip
// part and section for that kind, each decoded from its PNG and scaled to half its stored size.
//
// - PictureDecode/MessageThread: each made where it is first drawn, on the message thread, as a
//   strip's first paint made them before the picture pool;
// - PictureDecode/Pool: made on the picture pool, the message thread waiting for the last;
// - PictureDecode/OneThread: the same on a pool of one thread.
// Counters: "message ms", the message thread's processor time (taking what the workers hand over
// included); "wall ms", to the last copy made; "pictures" and "Mpx" (stored pixels decoded).
// Each iteration starts from pictures not yet decoded.

#include "BenchmarkComms.h"
#include "ChannelStripResources.h"
#include "DrawnSizeImages.h"
#include "PicturePool.h"
#include "StripImageTables.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <set>
#include <vector>

namespace PictureDecodeBench
{
using Clock = std::chrono::steady_clock;

/** Every store a strip's parts and sections register, and what the native kind draws from them. */
struct KindPictures
{
    KindPictures()
    {
        using Register = void (*)(ChannelStripResources&);
        const Register registers[] = {RegisterChannelStripSectionImages,
                                      RegisterChannelFaderAssemblyImages,
                                      RegisterChannelOutputMinimisedImages,
                                      RegisterChannelInputExpandedImages,
                                      RegisterChannelInputMinimisedImages,
                                      RegisterChannelDynamicsExpandedImages,
                                      RegisterChannelDynamicsMinimisedImages,
                                      RegisterChannelFiltersExpandedImages,
                                      RegisterChannelFiltersMinimisedImages,
                                      RegisterChannelEQExpandedImages,
                                      RegisterChannelEQMinimisedImages,
                                      RegisterSendRotaryContainerImages,
                                      RegisterSendsExpandedImages,
                                      RegisterSendsMinimisedImages,
                                      RegisterTrackColourComponentImages,
                                      RegisterTrackLabelComponentImages,
                                      RegisterTrackLabelExpandedImages,
                                      RegisterNameplateSectionImages,
                                      RegisterChannelMeterMinimisedImages,
                                      RegisterChannelMeterExpandedImages};
        std::set<juce::ImagePixelData*> seen;
        for (auto* add : registers)
        {
            stores.push_back(std::make_unique<ChannelStripResources>());
            add(*stores.back());
            stores.back()
                ->GetTable((Vantor::ZelProperties::AssignerRegularity)89)
                .ForEach(
                    [&](juce::int64, const ImageStackData& stack)
                    {
                        if (!seen.insert(stack.image.getPixelData()).second)
                            return;
                        wanted.push_back(Vantor::DrawnSizeImages::AtDividedSize(stack.image, stack.numFrames,
                                                                                stack.isVertical, 2, 1.0));
                        pixels += (double)stack.image.getWidth() * stack.image.getHeight();
                    });
        }
    }

    ~KindPictures()
    {
        wanted.clear();
        stores.clear();
        // Nothing kept for the next: it decodes afresh.
        Vantor::KeptPictures::Clear();
    }

    std::vector<std::unique_ptr<ChannelStripResources>> stores;
    std::vector<Vantor::DrawnSizeImages::Wanted> wanted;
    double pixels = 0;
};

void Report(benchmark::State& state, double messageMs, double wallMs, const KindPictures& pictures,
            int iterations)
{
    const auto n = (double)std::max(iterations, 1);
    state.counters["message ms"] = messageMs / n;
    state.counters["wall ms"] = wallMs / n;
    state.counters["pictures"] = (double)pictures.wanted.size();
    state.counters["Mpx"] = pictures.pixels / 1.0e6;
}

void OnMessageThread(benchmark::State& state)
{
    BenchmarkComms::Studio();
    double messageMs = 0, wallMs = 0;
    int iterations = 0;
    for (auto _ : state)
    {
        KindPictures pictures;
        juce::Image target(juce::Image::ARGB, 400, 400, true, juce::SoftwareImageType());
        juce::Graphics g(target);
        const auto start = Clock::now();
        const auto cpu = BenchmarkComms::ThreadSeconds();
        for (const auto& one : pictures.wanted)
        {
            const auto frame = one.vertical
                                   ? one.strip.getBounds().withHeight(one.strip.getHeight() / one.frameCount)
                                   : one.strip.getBounds().withWidth(one.strip.getWidth() / one.frameCount);
            Vantor::DrawnSizeImages::DrawFrame(
                g, one.strip, one.frameCount, one.vertical, 0,
                {0.0f, 0.0f, (float)(frame.getWidth() / 2), (float)(frame.getHeight() / 2)},
                juce::RectanglePlacement::stretchToFit);
        }
        messageMs += (BenchmarkComms::ThreadSeconds() - cpu) * 1000.0;
        const auto wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        wallMs += wall;
        state.SetIterationTime(wall / 1000.0);
        ++iterations;
    }
    KindPictures pictures;
    Report(state, messageMs, wallMs, pictures, iterations);
}

void OnPool(benchmark::State& state, int threads)
{
    BenchmarkComms::Studio();
    const auto before = Vantor::PicturePool::Threads();
    Vantor::PicturePool::SetThreads(threads > 0 ? threads : before);
    double messageMs = 0, wallMs = 0;
    int iterations = 0;
    for (auto _ : state)
    {
        KindPictures pictures;
        const auto start = Clock::now();
        const auto cpu = BenchmarkComms::ThreadSeconds();
        bool ready = Vantor::DrawnSizeImages::Prepare(pictures.wanted, [&ready] { ready = true; });
        // Waiting costs the message thread nothing; taking each copy over is what it pays.
        while (!ready)
            juce::dispatchNextMessageOnSystemQueue(false);
        messageMs += (BenchmarkComms::ThreadSeconds() - cpu) * 1000.0;
        const auto wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        wallMs += wall;
        state.SetIterationTime(wall / 1000.0);
        ++iterations;
    }
    KindPictures pictures;
    Report(state, messageMs, wallMs, pictures, iterations);
    state.counters["threads"] = (double)Vantor::PicturePool::Threads();
    Vantor::PicturePool::SetThreads(before);
}

const bool registeredPictureDecode = []
{
    benchmark::RegisterBenchmark("PictureDecode/MessageThread", OnMessageThread)
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PictureDecode/Pool", OnPool, 0)
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PictureDecode/OneThread", OnPool, 1)
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace PictureDecodeBench
