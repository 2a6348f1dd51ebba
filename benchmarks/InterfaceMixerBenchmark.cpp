// The audio-interface mixer pages against the program's comms manager, fed with the answers the
// real stand-in core's studio gives to every path the page subscribes. Measures building the page
// (goals: Mistral 60 ms, Brisa 35 ms with the images in the cache), registering its controls
// (Mistral: 25 ms), the answer burst (70 ms of message-thread time, no payload over 16.7 ms),
// tearing it down (40 ms, every subscription taken back), how strip registration grows with the
// number of strips (t(200) / t(32) at most 7.5), a state burst over 200 strips with a repaint
// of the visible area, and the heap each strip holds (200 KB).
//
// The strips with their sections: each strip built (goal 1.5 ms) with its ~200 registrations and
// its first layout with the popovers (1 ms); the Mistral page's meters (43 slots and the gain
// reduction, 25 frames a second) fed through the datagram drain, decoded and distributed (0.15 ms a
// datagram), the moving bars painted into a software image of the 1920 x 1080 page (2 ms a frame),
// at most one repaint per strip a frame, steady values with no repaint and no allocation, hidden
// groups at most a tenth of shown ones; a whole strip painted (0.6 ms) and a fader or knob step
// repainting only that control (0.3 ms).
//
// The pictures the Mistral page holds once shown, decoded artwork and the copies scaled to their
// drawn sizes (20 MB).

#include "AIMFaderSection.h"
#include "AIMStrip.h"
#include "AIMStripContainer.h"
#include "AllocationCounter.h"
#include "AnsweringStudioComms.h"
#include "AudioInterfaceMixerContent.h"
#include "BenchmarkComms.h"
#include "BinaryData.h"
#include "DefaultStudioData.h"
#include "DirtyRegionPainter.h"
#include "DrawnSizeImages.h"
#include "MeterDataDistributor.h"
#include "StudioModel.h"
#include "VantorFader.h"
#include "VantorGuiRotary.h"
#include "VantorOrvoBarMeter.h"
#include "VantorOrvoStyleManager.h"
#include "VantorTargetHash.h"

#include "PropertyTypes.pb.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>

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

using BenchmarkComms::Frame;
using BenchmarkComms::Studio;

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
        // The whole page: the strips its first frame goes without as well.
        while (content->BuildNextPart())
        {
        }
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
    double bytesPerStrip = 0, processorSeconds = 0;
    for (auto _ : state)
    {
        juce::OwnedArray<AIMStrip> strips;
        const auto heapBefore = mallinfo2().uordblks;
        const auto processorBefore = BenchmarkComms::ThreadSeconds();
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
        processorSeconds += BenchmarkComms::ThreadSeconds() - processorBefore;
        bytesPerStrip = static_cast<double>(mallinfo2().uordblks - heapBefore) / count;
        state.SetIterationTime(build.Seconds());
        for (auto* strip : strips)
            strip->DeregisterChildren();
        strips.clear();
        BenchmarkComms::Pump();
    }
    state.counters["kb_per_strip"] = bytesPerStrip / 1024.0;
    // The ratio of t(200) to t(32) is read from this where other work loads the machine.
    state.counters["processor_ms"] = processorSeconds / static_cast<double>(state.iterations()) * 1000.0;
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

//==============================================================================
/** The answers to the paths subscribed now, dispatched as the core's burst would arrive. */
void AnswerEverything()
{
    for (const auto& frame : Answers())
        Manager().DispatchPacketMessage(frame);
    BenchmarkComms::Pump();
}

/** The bytes of the decoded artwork that something besides the image cache holds now: every
    picture of the program's resources that the cache has decoded and that is in use. */
size_t ArtworkBytesInUse()
{
    size_t bytes = 0;
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource(BinaryData::namedResourceList[i], size);
        // The cache knows a picture by the address of its file's bytes.
        const auto image = juce::ImageCache::getFromHashCode((juce::int64)(juce::pointer_sized_int)data);
        // One reference is the cache's, one this copy's: any more are the page's.
        if (image.isValid() && image.getReferenceCount() > 2)
        {
            const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
            bytes += (size_t)pixels.lineStride * (size_t)pixels.height;
        }
    }
    return bytes;
}

/** The Mistral page's pictures from a cold image cache (goal: 20 MB): the page built in a 1920 x
    1080 window, answered and painted once; then the decoded artwork it holds and the copies
    scaled to their drawn sizes that its painting made. */
void MistralPageImages(benchmark::State& state)
{
    double artwork = 0, copies = 0;
    for (auto _ : state)
    {
        juce::ImageCache::releaseUnusedImages();
        const auto copiesBefore = Vantor::DrawnSizeImages::BytesHeld();
        const auto artworkBefore = ArtworkBytesInUse();
        BenchmarkComms::Stopwatch showing;
        auto page = std::make_unique<Page>(AIMGUIConstants::Mistral);
        juce::Image image(juce::Image::ARGB, 1920, 1080, true, juce::SoftwareImageType());
        showing.Time(
            [&]
            {
                page->content->setBounds(0, 0, 1920, 1080);
                page->content->setVisible(true);
                page->content->RegisterChildren();
                AnswerEverything();
                juce::Graphics g(image);
                page->content->paintEntireComponent(g, false);
            });
        artwork = static_cast<double>(ArtworkBytesInUse() - artworkBefore);
        copies = static_cast<double>(Vantor::DrawnSizeImages::BytesHeld() - copiesBefore);
        state.SetIterationTime(showing.Seconds());
        page->content->DeregisterChildren();
        page.reset();
        BenchmarkComms::Pump();
    }
    state.counters["artwork_mb"] = artwork / (1024.0 * 1024.0);
    state.counters["drawn_size_copies_mb"] = copies / (1024.0 * 1024.0);
    state.counters["images_mb"] = (artwork + copies) / (1024.0 * 1024.0);
}
BENCHMARK(MistralPageImages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

/** Every input strip of the Mistral page, one at a time: construction with registration, then the
    first layout with a size (which adds the popovers). Per strip, in milliseconds. */
void AIMStripBuildAndFirstLayout(benchmark::State& state)
{
    struct Kind
    {
        const char* word;
        int count;
        AIMGUIConstants::StripType type;
    };
    const Kind kinds[] = {{"AnalogueInput", 8, AIMGUIConstants::AnalogueInput},
                          {"TalkbackChan", 1, AIMGUIConstants::TalkbackChan},
                          {"SpdifInput", 2, AIMGUIConstants::SpdifInput},
                          {"AdatInput", 16, AIMGUIConstants::DigitalInput},
                          {"PlaybackReturn", 8, AIMGUIConstants::PlaybackReturn}};
    const VantorOrvoVmPath page("DataRoot.MistralPage");
    double build = 0, layout = 0, slowestBuild = 0, slowestLayout = 0;
    int strips = 0, registrations = 0, balance = 0;
    for (auto _ : state)
    {
        Vantor::TooltipManager tooltips;
        juce::OwnedArray<AIMStrip> built;
        const auto before = Manager().Balance();
        int number = 0;
        for (const auto& kind : kinds)
            for (int i = 0; i < kind.count; ++i)
            {
                const auto registered = Manager().Registrations();
                BenchmarkComms::Stopwatch making, laying;
                AIMStrip* strip = nullptr;
                making.Time(
                    [&]
                    {
                        strip = built.add(new AIMStrip(
                            Context(), page,
                            page.Extend("PerMistral" + juce::String(kind.word) + "[" + juce::String(i) + "]"),
                            tooltips, ++number, AIMGUIConstants::Mistral, kind.type));
                        strip->RegisterChildren();
                    });
                laying.Time([&] { strip->setBounds(102 * number, 16, 100, 782); });
                registrations += Manager().Registrations() - registered;
                build += making.Seconds();
                layout += laying.Seconds();
                slowestBuild = std::max(slowestBuild, making.Seconds());
                slowestLayout = std::max(slowestLayout, laying.Seconds());
                ++strips;
            }
        state.SetIterationTime(build / std::max(1, strips));
        for (auto* strip : built)
            strip->DeregisterChildren();
        built.clear();
        BenchmarkComms::Pump();
        balance = Manager().Balance() - before;
    }
    state.counters["build_ms"] = build / strips * 1000.0;
    state.counters["build_slowest_ms"] = slowestBuild * 1000.0;
    state.counters["registrations/strip"] = static_cast<double>(registrations) / strips;
    state.counters["first_layout_ms"] = layout / strips * 1000.0;
    state.counters["first_layout_slowest_ms"] = slowestLayout * 1000.0;
    state.counters["balance_after"] = balance;
}
BENCHMARK(AIMStripBuildAndFirstLayout)->Unit(benchmark::kMillisecond)->UseManualTime();

/** The meter datagrams of the Mistral page as the core sends them: the 43 level slots (data type 1)
    and the gain reduction (data type 2, slot 1). */
juce::MemoryBlock MeterDatagram(int dataType, int slots, int valuesPerSlot, double phase)
{
    Vantor::ZelProperties::MeterValuesBatchData batch;
    batch.set_metergroup(Vantor::ZelProperties::GMG_UsbAudioDevice);
    batch.set_meterdatatype(dataType);
    batch.set_maxvaluecount(valuesPerSlot);
    batch.set_chunksize(slots == 1 ? valuesPerSlot : slots * valuesPerSlot);
    batch.set_chunkoffset(0);
    batch.set_haspeaks(true);
    batch.set_hasoverloads(dataType != 2);
    for (int slot = 1; slot <= slots; ++slot)
    {
        batch.add_slotnumbers(slot);
        for (int k = 0; k < valuesPerSlot; ++k)
        {
            const auto level = static_cast<float>(0.5 + 0.45 * std::sin(phase + slot * 0.3 + k * 0.7));
            batch.add_currentmetervalues(dataType == 2 ? -9.0f * level : level);
            batch.add_peakvalues(level);
            if (dataType != 2)
            {
                batch.add_overloadvalues(false);
                batch.add_overloadinfholdvalues(false);
            }
        }
    }
    auto payload = std::make_unique<TargetedPayload>(VantorTargetHash(meterTarget));
    payload->m_type = 3;
    const auto body = batch.SerializeAsString();
    payload->m_body.replaceAll(body.data(), body.size());
    VantorPacket packet(PacketHeader{}, std::move(payload));
    juce::MemoryBlock datagram("VO\0\0\0\0\0\1", 8);
    juce::MemoryBlock bytes;
    packet.Write(bytes);
    datagram.append(bytes.getData(), bytes.getSize());
    return datagram;
}

/** The distributor every meter widget reads, fed by the benchmarks' datagram drain. */
void EnsureMeterDistributor()
{
    static const bool made = []
    {
        auto& manager = BenchmarkComms::Get();
        auto* distributor = MeterDataDistributor::CreateInstance(manager);
        manager.RegisterForMeterData(distributor, meterTarget, Vantor::ZelProperties::GMG_UsbAudioDevice);
        return true;
    }();
    juce::ignoreUnused(made);
}

/** The bar meters below a component, at any depth. */
void FindBars(juce::Component& parent, std::vector<VantorOrvoBarMeter*>& bars)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* bar = dynamic_cast<VantorOrvoBarMeter*>(child))
            bars.push_back(bar);
        FindBars(*child, bars);
    }
}

/** The Mistral page in a 1920 x 1080 window, answered, its meters fed frame by frame. Arg 0: moving
    values, 1: steady values, 2: moving with every strip group hidden, 3: as 2 with the strips' meters
    as built, before the core named their slots. The monitor bus shows in every case and is no
    group: 3 is what it costs alone, so the hidden groups cost 2 - 3 against 0 - 3 shown. */
void AIMMistralMeters(benchmark::State& state)
{
    const auto mode = static_cast<int>(state.range(0));
    EnsureMeterDistributor();
    auto page = std::make_unique<Page>(AIMGUIConstants::Mistral);
    page->content->setBounds(0, 0, 1920, 1080);
    page->content->setVisible(true);
    page->content->RegisterChildren();
    AnswerEverything();
    if (mode >= 2)
        for (const auto* view : {"AnalogueInputsView", "DigitalInputsView", "PlaybackReturnsView"})
        {
            Vantor::ZelProperties::ZelProperty_Boolean off;
            off.set_m_value(false);
            juce::MemoryBlock body(off.SerializeAsString().data(), off.ByteSizeLong());
            Manager().DispatchPacketMessage(
                Frame("DataRoot.MistralPage.ViewState." + juce::String(view) + ".BoolLedState", body));
        }
    if (mode == 3)
        for (const auto& path : Manager().Paths())
        {
            // No bars on the strips' level meters, and the gain reduction back on the slot 0 it starts on.
            Vantor::ZelProperties::ZelPropertyIntArray slots;
            if (path.endsWith("CompressionMeter.MeterSlots"))
                slots.add_m_value(0);
            else if (!path.endsWith("LevelMeter.MeterSlots") || path.contains(".MasterSection."))
                continue;
            juce::MemoryBlock body(slots.SerializeAsString().data(), slots.ByteSizeLong());
            Manager().DispatchPacketMessage(Frame(path, body));
        }
    BenchmarkComms::Pump();
    auto& painter = DirtyRegionPainter::InstallOn(*page->content);
    std::vector<VantorOrvoBarMeter*> bars;
    FindBars(*page->content, bars);
    const auto repaints = [&]
    {
        long total = 0;
        for (auto* bar : bars)
            total += bar->GetRepaintRequestCount();
        return total;
    };

    std::vector<std::pair<juce::MemoryBlock, juce::MemoryBlock>> frames;
    for (int i = 0; i < 50; ++i)
        frames.emplace_back(MeterDatagram(1, 43, 1, mode == 1 ? 1.0 : i * 0.35),
                            MeterDatagram(2, 1, 2, mode == 1 ? 1.0 : i * 0.35));
    auto& manager = BenchmarkComms::Get();
    BenchmarkComms::Stopwatch decode, paint;
    long long allocations = 0;
    long long receiverAllocations = 0, paintAllocations = 0;
    const auto tick = [&](size_t index, bool measure)
    {
        // The receiver thread's copies are counted apart: they are not the message thread's work.
        const auto queued = AllocationCount();
        manager.Queue(frames[index].first);
        manager.Queue(frames[index].second);
        const auto before = AllocationCount();
        const auto drain = [&]
        {
            manager.Drain();
            BenchmarkComms::Pump();
        };
        if (measure)
        {
            receiverAllocations += before - queued;
            decode.Time(drain);
            const auto painting = AllocationCount();
            paint.Time([&] { painter.PaintDirty(); });
            allocations += painting - before;
            paintAllocations += AllocationCount() - painting;
        }
        else
        {
            drain();
            painter.PaintDirty();
        }
    };
    for (int i = 0; i < (mode == 1 ? 1500 : 50); ++i) // ballistics settle, buffers reach their size
        tick(static_cast<size_t>(i) % frames.size(), false);

    const auto repaintsBefore = repaints();
    size_t next = 0;
    for (auto _ : state)
    {
        tick(next, true);
        next = mode == 1 ? 0 : (next + 1) % frames.size();
    }
    const auto n = static_cast<double>(state.iterations());
    int shownBars = 0;
    for (auto* bar : bars)
    {
        auto shown = true;
        for (auto* c = static_cast<juce::Component*>(bar); c != page->content.get() && shown;
             c = c->getParentComponent())
            shown = c != nullptr && c->isVisible();
        shownBars += shown ? 1 : 0;
    }
    state.counters["decode_ms/datagram"] = decode.Seconds() / (2.0 * n) * 1000.0;
    state.counters["paint_ms/frame"] = paint.Seconds() / n * 1000.0;
    state.counters["frame_ms"] = (decode.Seconds() + paint.Seconds()) / n * 1000.0;
    state.counters["bar_repaints/frame"] = static_cast<double>(repaints() - repaintsBefore) / n;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
    state.counters["paint_allocs/frame"] = static_cast<double>(paintAllocations) / n;
    state.counters["receiver_allocs/frame"] = static_cast<double>(receiverAllocations) / n;
    state.counters["bars"] = static_cast<double>(bars.size());
    state.counters["bars_showing"] = shownBars;
    page->content->DeregisterChildren();
    page.reset();
    BenchmarkComms::Pump();
}
BENCHMARK(AIMMistralMeters)
    ->ArgName("moving0_steady1_hidden2_busalone3")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

/** One Mistral analogue strip, answered: the whole strip painted in software, and a fader or pan
    step with only what it invalidated painted (the area it invalidated against the control's). */
void AIMStripPaintAndDrag(benchmark::State& state)
{
    Vantor::TooltipManager tooltips;
    const VantorOrvoVmPath pagePath("DataRoot.MistralPage");
    juce::Component holder;
    holder.setBounds(0, 0, 100, 782);
    auto strip =
        std::make_unique<AIMStrip>(Context(), pagePath, pagePath.Extend("PerMistralAnalogueInput[2]"),
                                   tooltips, 3, AIMGUIConstants::Mistral, AIMGUIConstants::AnalogueInput);
    strip->setBounds(0, 0, 100, 782);
    holder.addAndMakeVisible(*strip);
    holder.setVisible(true);
    strip->RegisterChildren();
    AnswerEverything();

    juce::Image image(juce::Image::ARGB, 100, 782, true, juce::SoftwareImageType());
    auto& painter = DirtyRegionPainter::InstallOn(holder);
    painter.PaintDirty();
    auto& fader = strip->GetFaderSection().GetFaderControl();
    auto* pan = strip->GetFaderSection().GetMonoPan();
    BenchmarkComms::Stopwatch whole, faderStep, panStep;
    double faderDirty = 0, panDirty = 0, wholeProcessor = 0;
    int step = 0;
    for (auto _ : state)
    {
        const auto processorBefore = BenchmarkComms::ThreadSeconds();
        whole.Time(
            [&]
            {
                juce::Graphics g(image);
                holder.paintEntireComponent(g, false);
            });
        wholeProcessor += BenchmarkComms::ThreadSeconds() - processorBefore;
        ++step;
        fader.setValue(fader.getMinimum() + (fader.getMaximum() - fader.getMinimum()) * ((step % 20) / 20.0),
                       juce::sendNotificationSync);
        faderDirty += static_cast<double>(painter.DirtyArea());
        faderStep.Time([&] { painter.PaintDirty(); });
        if (pan != nullptr)
        {
            pan->setValue(pan->getMinimum() + (pan->getMaximum() - pan->getMinimum()) * ((step % 20) / 20.0),
                          juce::sendNotificationSync);
            panDirty += static_cast<double>(painter.DirtyArea());
            panStep.Time([&] { painter.PaintDirty(); });
        }
        BenchmarkComms::Pump();
        painter.PaintDirty();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["strip_paint_ms"] = whole.Seconds() / n * 1000.0;
    state.counters["strip_paint_processor_ms"] = wholeProcessor / n * 1000.0;
    state.counters["fader_step_ms"] = faderStep.Seconds() / n * 1000.0;
    state.counters["fader_dirty/area"] = faderDirty / n / (fader.getWidth() * fader.getHeight());
    if (pan != nullptr)
    {
        state.counters["pan_step_ms"] = panStep.Seconds() / n * 1000.0;
        state.counters["pan_dirty/area"] = panDirty / n / std::max(1, pan->getWidth() * pan->getHeight());
    }
    strip->DeregisterChildren();
    strip.reset();
    BenchmarkComms::Pump();
}
BENCHMARK(AIMStripPaintAndDrag)->Unit(benchmark::kMillisecond);
} // namespace
