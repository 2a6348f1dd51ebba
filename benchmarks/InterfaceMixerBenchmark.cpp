// The audio-interface mixer pages against the program's comms manager, fed with the answers the
// real stand-in core's studio gives to every path the page subscribes. Measures building the page
// (goals: Mistral 60 ms, Brisa 35 ms with the images in the cache), registering its controls
// (Mistral: 25 ms), the answer burst (70 ms of message-thread time, no payload over 16.7 ms),
// tearing it down (40 ms, every subscription taken back), how strip registration grows with the
// number of strips (t(200) / t(32) at most 7.5), a state burst over 200 strips with a repaint
// of the visible area, and the heap each strip holds (200 KB).

#include "AIMStrip.h"
#include "AIMStripContainer.h"
#include "AudioInterfaceMixerContent.h"
#include "BenchmarkComms.h"
#include "DefaultStudioData.h"
#include "StudioModel.h"
#include "VantorOrvoStyleManager.h"
#include "VantorTargetHash.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <map>
#include <memory>
#include <vector>

namespace
{
/** The program's manager, counting registrations and reading its own listener table: the balance
    of subscriptions is what the table holds, not a tally of calls, since a listener may be
    unregistered more than once (each later call finds nothing to take back) and meter data
    registers listeners without a subscription call. */
class SubscribingManager : public BenchmarkComms::Manager
{
public:
    juce::int64 RegisterForNotifications(PacketListener* listener, const juce::String& fullPath) override
    {
        ++m_registrations;
        return BenchmarkComms::Manager::RegisterForNotifications(listener, fullPath);
    }

    /** Places of listeners in the table: each registration adds one, its unregistration takes it back. */
    int Balance() const
    {
        const juce::SpinLock::ScopedLockType sl(m_listenersLock);
        size_t total = 0;
        for (const auto& entry : m_listeners)
            total += entry.second.listeners.Size();
        return static_cast<int>(total);
    }

    /** Calls to register a listener for a path. */
    int Registrations() const { return m_registrations; }

    /** The paths subscribed now, as the core would answer them. */
    juce::StringArray Paths() const
    {
        const juce::SpinLock::ScopedLockType sl(m_listenersLock);
        juce::StringArray paths;
        for (const auto& entry : m_listeners)
            if (entry.second.path.isNotEmpty() && !entry.second.listeners.IsEmpty())
                paths.add(entry.second.path);
        return paths;
    }

private:
    int m_registrations = 0;
};

SubscribingManager& Manager()
{
    static SubscribingManager manager;
    return manager;
}

VantorOrvo::PageContext Context()
{
    return {Manager(), VantorOrvoStyleManager::GetInstance(), juce::Value(juce::var(VantorOrvo::Authorised))};
}

const VantorOrvoCore::StudioModel& Studio()
{
    static VantorOrvoCore::StudioModel studio = []
    {
        VantorOrvoCore::StudioModel model;
        model.LoadFromJson(VantorOrvoCore::GetDefaultStudioData(), VantorOrvoCore::ReadDefaultStudioFile);
        return model;
    }();
    return studio;
}

/** A value-changed frame as the core writes it. */
juce::MemoryBlock Frame(const juce::String& path, const juce::MemoryBlock& body)
{
    juce::MemoryOutputStream frame;
    frame.writeInt(16);
    frame.writeShort(1);
    frame.writeShort(0);
    frame.writeInt(0);
    frame.writeInt((int)body.getSize() + 16);
    frame.writeInt(PayloadValueChanged);
    frame.writeInt64(VantorTargetHash(path));
    frame.write(body.getData(), body.getSize());
    return frame.getMemoryBlock();
}

/** The core's answer to every path subscribed now. */
std::vector<juce::MemoryBlock> Answers()
{
    std::vector<juce::MemoryBlock> frames;
    for (const auto& path : Manager().Paths())
    {
        juce::MemoryBlock body;
        if (Studio().EncodeLeaf(path, body).wasOk())
            frames.push_back(Frame(path, body));
    }
    return frames;
}

struct Page
{
    explicit Page(AIMGUIConstants::AudioInterfaceType model)
        : content(std::make_unique<AudioInterfaceMixerContent>("DataRoot", model, Context()))
    {
        content->setBounds(0, 0, 1136, 810);
    }

    std::unique_ptr<AudioInterfaceMixerContent> content;
};

void Construction(benchmark::State& state, AIMGUIConstants::AudioInterfaceType model)
{
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch build;
        std::unique_ptr<Page> page;
        build.Time([&] { page = std::make_unique<Page>(model); });
        state.SetIterationTime(build.Seconds());
        page.reset();
        BenchmarkComms::Pump();
    }
}

void MistralConstruction(benchmark::State& state)
{
    Construction(state, AIMGUIConstants::Mistral);
}
BENCHMARK(MistralConstruction)->Unit(benchmark::kMillisecond)->UseManualTime();

void BrisaConstruction(benchmark::State& state)
{
    Construction(state, AIMGUIConstants::Brisa);
}
BENCHMARK(BrisaConstruction)->Unit(benchmark::kMillisecond)->UseManualTime();

/** Registering the Mistral page's controls, the core's answers to all of them, and the teardown. */
void MistralRegisterAnswerAndTeardown(benchmark::State& state)
{
    double registerSeconds = 0, burstSeconds = 0, teardownSeconds = 0, slowestPayload = 0;
    int registrations = 0, payloads = 0, balance = 0;
    for (auto _ : state)
    {
        const auto before = Manager().Balance();
        const auto registrationsBefore = Manager().Registrations();
        auto page = std::make_unique<Page>(AIMGUIConstants::Mistral);
        BenchmarkComms::Stopwatch registering, teardown;
        registering.Time([&] { page->content->RegisterChildren(); });
        registrations = Manager().Registrations() - registrationsBefore;

        const auto frames = Answers();
        payloads = static_cast<int>(frames.size());
        for (const auto& frame : frames)
        {
            BenchmarkComms::Stopwatch one;
            one.Time([&] { Manager().DispatchPacketMessage(frame); });
            slowestPayload = std::max(slowestPayload, one.Seconds());
            burstSeconds += one.Seconds();
        }
        teardown.Time(
            [&]
            {
                page->content->DeregisterChildren();
                page.reset();
            });
        balance = Manager().Balance() - before;
        registerSeconds += registering.Seconds();
        teardownSeconds += teardown.Seconds();
        state.SetIterationTime(registering.Seconds());
        BenchmarkComms::Pump();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["register_ms"] = registerSeconds / n * 1000.0;
    state.counters["burst_ms"] = burstSeconds / n * 1000.0;
    state.counters["slowest_payload_ms"] = slowestPayload * 1000.0;
    state.counters["teardown_ms"] = teardownSeconds / n * 1000.0;
    state.counters["registrations"] = registrations;
    state.counters["payloads"] = payloads;
    state.counters["balance_after"] = balance;
}
BENCHMARK(MistralRegisterAnswerAndTeardown)->Unit(benchmark::kMillisecond)->UseManualTime();

/** N strips on one page, every one also subscribing the page's alternate-speaker switch, built and
    registered; compare t(200) with t(32). Also the heap each strip holds. */
void SyntheticStrips(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    Vantor::TooltipManager tooltips;
    const VantorOrvoVmPath page("DataRoot.MistralPage");
    double bytesPerStrip = 0;
    for (auto _ : state)
    {
        juce::OwnedArray<AIMStrip> strips;
        const auto heapBefore = mallinfo2().uordblks;
        BenchmarkComms::Stopwatch build;
        build.Time(
            [&]
            {
                for (int i = 0; i < count; ++i)
                {
                    auto* strip = strips.add(new AIMStrip(
                        Context(), page, page.Extend("PerMistralAdatInput[" + juce::String(i) + "]"),
                        tooltips, i + 1, AIMGUIConstants::Mistral, AIMGUIConstants::DigitalInput));
                    strip->setBounds(102 * i, 16, 100, 782);
                    strip->RegisterChildren();
                }
            });
        bytesPerStrip = static_cast<double>(mallinfo2().uordblks - heapBefore) / count;
        state.SetIterationTime(build.Seconds());
        for (auto* strip : strips)
            strip->DeregisterChildren();
        strips.clear();
        BenchmarkComms::Pump();
    }
    state.counters["kb_per_strip"] = bytesPerStrip / 1024.0;
}
BENCHMARK(SyntheticStrips)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

/** A burst that changes a state of each of 200 strips (every strip regreys), then the visible area
    painted in software. */
void StateBurstOver200Strips(benchmark::State& state)
{
    constexpr int kStrips = 200;
    juce::Component holder;
    holder.setSize(102 * kStrips, 798);
    Vantor::TooltipManager tooltips;
    const VantorOrvoVmPath page("DataRoot.MistralPage");
    juce::OwnedArray<AIMStrip> strips;
    std::vector<juce::MemoryBlock> frames;
    for (int i = 0; i < kStrips; ++i)
    {
        const auto path = page.Extend("PerMistralAdatInput[" + juce::String(i) + "]");
        auto* strip = strips.add(new AIMStrip(Context(), page, path, tooltips, i + 1,
                                              AIMGUIConstants::Mistral, AIMGUIConstants::DigitalInput));
        strip->setBounds(102 * i, 16, 100, 782);
        holder.addAndMakeVisible(strip);
        Vantor::ZelProperties::ZelProperty_Boolean on;
        on.set_m_value(true);
        juce::MemoryBlock body(on.SerializeAsString().data(), on.ByteSizeLong());
        frames.push_back(Frame(path.Extend("SourceValid.BoolLedState").GetPath(), body));
    }
    juce::Image image(juce::Image::ARGB, 1136, 810, true, juce::SoftwareImageType());
    bool on = true;
    for (auto _ : state)
    {
        BenchmarkComms::Stopwatch burst;
        burst.Time(
            [&]
            {
                for (auto& frame : frames)
                {
                    // Alternate the value so every round changes every strip.
                    auto* bytes = static_cast<char*>(frame.getData());
                    bytes[frame.getSize() - 1] = on ? 1 : 0;
                    Manager().DispatchPacketMessage(frame);
                }
                juce::Graphics g(image);
                holder.paintEntireComponent(g, false);
            });
        on = !on;
        state.SetIterationTime(burst.Seconds());
    }
    strips.clear();
}
BENCHMARK(StateBurstOver200Strips)->Unit(benchmark::kMillisecond)->UseManualTime();
} // namespace
