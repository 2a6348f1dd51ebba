// Memory the plug-in mixer page takes for its strips and gives back, against a comms
// double that answers every subscription with the stand-in core's value (strips past the
// studio's 24 repeat its slots), painting in software at 1920 x 1080.
//
// - GridMemory: the page entered and its 24 strips built, the core's slot count rising to
//   the page's most (512) and every strip built as the page's timer builds them, then the
//   count falling to 24 and to 0 (a fall hides strips and keeps them built, so that a rise
//   shows them again without rebuilding), then the page left as the page view leaves it. Resident memory at
//   each step: "24 MB" (before the count rose), "512 MB", "back to 24 MB", "to 0 MB", and "left MB" beside
//   "before MB" (before the page was entered). Goal: once left within 10 MB of "before MB"; the falls give
//   back only what the hidden strips' pictures and text no longer need. "heap ..." are the allocator's bytes
//   in use at the same steps, which tell what is still held from what is free but not given back.
//
//   Each figure is taken as it stands once the timers that follow a teardown have run: the
//   image cache lets go of pictures nobody draws a few seconds after their last holder went,
//   and the free memory is given back to the system then; the benchmark does both at once
//   rather than wait.

#include "AnsweringStudioComms.h"
#include "BenchmarkComms.h"
#include "ChannelMixer.h"
#include "FreedMemory.h"
#include "PageContext.h"
#include "PluginMixerContent.h"
#include "VantorOrvoStyleManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace StripMemory
{
constexpr int kPageWidth = 1920, kPageHeight = 1080;

double ResidentMB()
{
    long pages = 0, resident = 0;
    if (auto* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return (double)resident * (double)sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

/** The allocator's bytes in use, its large blocks (each a mapping of its own) included. */
double HeapMB()
{
    const auto info = mallinfo2();
    return (double)(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void SendSlotCount(BenchmarkComms::AnsweringManager& comms, int count)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;
    message.set_m_value(count);
    comms.Send("DataRoot.PluginMixer.NumChannelStripSlots", message);
}
} // namespace StripMemory

namespace
{
void GridMemory(benchmark::State& state)
{
    namespace M = StripMemory;
    BenchmarkComms::Studio();
    BenchmarkComms::AnsweringManager comms;
    juce::Component overlay;
    overlay.setSize(M::kPageWidth, M::kPageHeight);
    const VantorOrvo::PageContext context{comms, VantorOrvoStyleManager::GetInstance(),
                                          juce::Value(juce::var(VantorOrvo::Authorised)), &overlay, nullptr};
    juce::Image canvas(juce::Image::RGB, M::kPageWidth, M::kPageHeight, true, juce::SoftwareImageType());

    const auto measure = [&](const std::string& name)
    {
        BenchmarkComms::Pump();
        juce::ImageCache::releaseUnusedImages();
        Vantor::FreedMemory::GiveBack();
        state.counters[name + " MB"] = M::ResidentMB();
        state.counters["heap " + name + " MB"] = M::HeapMB();
    };

    const auto enter = [&]
    {
        ChannelMixer::Settings settings;
        settings.displayUserArea = juce::Rectangle<int>(0, 0, M::kPageWidth, M::kPageHeight);
        auto page = std::make_unique<Content::PluginMixer>(
            "DataRoot", context, std::make_unique<ChannelMixer>("DataRoot", context, settings));
        page->setBounds(0, 0, M::kPageWidth, M::kPageHeight);
        page->setVisible(true);
        page->RegisterChildren();
        return page;
    };
    // Left as the page view leaves a page.
    const auto leave = [&](std::unique_ptr<Content::PluginMixer>& page)
    {
        Vantor::FreedMemory freed;
        page->DeregisterChildren();
        page.reset();
        freed.GiveBackSoon();
    };

    const auto buildStrips = [&](Content::PluginMixer& page)
    {
        comms.DispatchAnswers();
        while (page.GetNumPendingStrips() > 0)
        {
            page.BuildNextStrip();
            comms.DispatchAnswers();
        }
        // What the double counts of each subscription is its own, not the client's.
        comms.m_subscriptions.clear();
    };
    const auto paint = [&](Content::PluginMixer& page)
    {
        BenchmarkComms::Pump();
        juce::Graphics g(canvas);
        page.paintEntireComponent(g, true);
    };

    for (auto _ : state)
    {
        // The program has shown the page once: what it made on first use (fonts, looks, the
        // framework's own stores) stays for its life, and is not what the strips hold.
        auto page = enter();
        buildStrips(*page);
        paint(*page);
        leave(page);
        measure("before");

        page = enter();
        buildStrips(*page);
        paint(*page);
        measure("24");

        // The core's count rises; the page's timer builds one strip a tick.
        M::SendSlotCount(comms, Content::PluginMixer::kMaxChannelStripSlots);
        buildStrips(*page);
        paint(*page);
        measure("512");

        for (const auto count : {24, 0})
        {
            M::SendSlotCount(comms, count);
            paint(*page);
            measure(count == 24 ? "back to 24" : "to 0");
        }

        leave(page);
        measure("left");
    }
}
} // namespace

BENCHMARK(GridMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
