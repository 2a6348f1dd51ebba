// The meter plug-in display's overview page fed as the program feeds it: datagrams queued as the
// receiver thread queues them, drained by the comms manager's timer step into the meter data
// distributor, then the posted updates run and, where asked, what was invalidated is painted in
// software into a 480 x 222 image as a window's backing store would be.
//
// - LissajousFrame: one 17,113-pixel frame in five chunk datagrams; goal at most 1 ms (0.06 of a
//   60 Hz frame) with no allocation per chunk and exactly one 187 x 187 repaint per frame. The
//   page's first two frames grow its buffers to a frame's chunks; what they allocate is reported
//   apart, and the measured frames follow them.
// - BodyRebuild: the stereo body rebuilt by one slot payload (goal 5 ms), and a burst of ten
//   equal slot payloads, each rebuilding (goal 3 frames, 50 ms).
// - BodyDrain: one 20 Hz drain of every meter kind of the plug-in for the stereo body, and for
//   the 12-channel multi-format body (48 meter widgets); goals 0.5 ms and 1 ms. With steady
//   values nothing repaints (completed Lissajous frames aside): painted after each drain,
//   "dirty px/drain" is what that drain invalidated (without painting it only adds up). The
//   moving stereo drain painted: goal 0.12 frame, 2 ms.
// - ViewSwitch: the meter window stepping overview -> VU/PPM -> RTA -> overview (the new page
//   built, subscribed, laid out and its body built; the old one deregistered and deleted) and the
//   window software-painted into a 480 x 252 image; goal 4 ms per switch, reported per page
//   switched to.
// - VuPpmBuild: a VU/PPM page built while another one holds the meter pictures (decoding none),
//   against the first build of the process (goal at most 0.3 of it), with the bytes it
//   allocates (goal 200 KB beyond the shared pictures); and the meters rebuilt by a new slot
//   (goal 2 ms).
// - GroupSwitch: every data listener of a VU/PPM page moved from group 5 to 9 and back by the
//   plug-in kind (goal 0.5 ms a move).

#include "AllocationCounter.h"
#include "BenchmarkComms.h"
#include "DirtyRegionPainter.h"
#include "MeterDataDistributor.h"
#include "MeterOverviewView.h"
#include "MeterRtaView.h"
#include "MeterViewContainer.h"
#include "MeterVuPpmView.h"
#include "VantorOrvoStyleManager.h"
#include "VantorTargetHash.h"

#include "PropertyTypes.pb.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
using namespace Vantor::ZelProperties;

const juce::String kPath = "DataRoot.PluginMixer.SelectedMeterPluginSlot.1";
constexpr int kSlot = 3;
constexpr int kLissajousPixels = 17113;

void EnsureDistributor()
{
    static const bool made = []
    {
        auto& manager = BenchmarkComms::Get();
        auto* distributor = MeterDataDistributor::CreateInstance(manager);
        manager.RegisterForMeterData(distributor, meterTarget, GMG_VantorMeterPlugin);
        return true;
    }();
    juce::ignoreUnused(made);
}

juce::MemoryBlock Datagram(const MeterValuesBatchData& batch)
{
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

juce::MemoryBlock Batch(int group, int dataType, const std::vector<float>& values, int offset = 0,
                        int maxCount = -1)
{
    MeterValuesBatchData batch;
    batch.set_metergroup((GuiMeterGroup)group);
    batch.set_meterdatatype(dataType);
    for (const auto v : values)
    {
        batch.add_currentmetervalues(v);
        batch.add_peakvalues(v + 2.0f);
        batch.add_overloadvalues(false);
        batch.add_overloadinfholdvalues(false);
    }
    batch.set_haspeaks(true);
    batch.set_hasoverloads(true);
    batch.set_chunksize((int)values.size());
    batch.set_chunkoffset(offset);
    batch.set_maxvaluecount(maxCount < 0 ? (int)values.size() : maxCount);
    batch.add_slotnumbers(kSlot);
    return Datagram(batch);
}

std::vector<juce::MemoryBlock> LissajousFrame(int group, double phase)
{
    std::vector<juce::MemoryBlock> chunks;
    for (int offset = 0; offset < kLissajousPixels; offset += 4096)
    {
        std::vector<float> values((size_t)juce::jmin(4096, kLissajousPixels - offset));
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = (float)(0.5 + 0.5 * std::sin(phase + (double)(offset + (int)i) * 0.01));
        chunks.push_back(Batch(group, MeterPluginDataType_Lissajous, values, offset, kLissajousPixels));
    }
    return chunks;
}

/** One drain's worth of every meter kind of the plug-in, for `channels` channels. */
std::vector<juce::MemoryBlock> Drain(int group, int channels, double phase)
{
    std::vector<float> levels((size_t)channels), rms((size_t)channels);
    for (int i = 0; i < channels; ++i)
    {
        levels[(size_t)i] = (float)(-19.0 + 10.0 * std::sin(phase + i * 0.7));
        rms[(size_t)i] = levels[(size_t)i] - 8.0f;
    }
    const auto balance = (float)(0.2 * std::sin(phase));
    return {Batch(group, MeterPluginDataType_BarPeak, levels),
            Batch(group, MeterPluginDataType_BarRms, rms),
            Batch(group, MeterPluginDataType_TextPeak, levels),
            Batch(group, MeterPluginDataType_TextRms, rms),
            Batch(group, MeterPluginDataType_Correlation, {0.6f + balance}),
            Batch(group, MeterPluginDataType_StereoBalance, {balance})};
}

void Inject(juce::Component& page, PacketListener& listener, const juce::String& path,
            const google::protobuf::Message& message)
{
    juce::ignoreUnused(page);
    TargetedPayload payload(VantorTargetHash(path));
    payload.m_type = PayloadValueChanged;
    const auto body = message.SerializeAsString();
    payload.m_body.replaceAll(body.data(), body.size());
    listener.ProcessPayload(payload);
}

template <typename Message> Message Make(int value)
{
    Message message;
    message.set_m_value(static_cast<decltype(message.m_value())>(value));
    return message;
}

/** The overview page with its body built: stereo (validity 1) or multi-format with 12 channels. */
struct Overview
{
    explicit Overview(bool multiFormat)
    {
        EnsureDistributor();
        page = std::make_unique<MeterOverviewView>(context, path);
        page->setBounds(0, 0, 480, 222);
        page->setVisible(true);
        Inject(*page, *page, kPath + ".ChannelFormat.OutputValid",
               Make<ZelProperty_OutputValidity>(multiFormat ? 2 : 1));
        Inject(*page, *page, kPath + ".MeterDataSlot.IntValue", Make<ZelProperty_Int32>(kSlot));
        if (multiFormat)
        {
            auto& module = *page->GetMultiFormatBarsModule();
            Inject(module, module, kPath + ".BarPeakConfiguration.MeterChannelFormat",
                   Make<ZelProperty_PluginMeterChannelFormat>(23));
            for (int i = 0; i < module.GetChannelCount(); ++i)
                for (auto* listener : {(MeterPluginsOrvoDataListener*)&module.GetChannel(i)})
                    Inject(module, *listener, kPath + ".PluginType.EnumValue",
                           Make<ZelProperty_AssignerRegularity>(139));
        }
        else
        {
            auto& module = *page->GetBarMeterModule();
            Inject(module, module, kPath + ".BarPeakConfiguration.NumEnabledValues",
                   Make<ZelProperty_Int32>(2));
            auto& texts = *page->GetTextMeters();
            Inject(texts, texts, kPath + ".TextRmsConfiguration.NumEnabledValues",
                   Make<ZelProperty_Int32>(2));
        }
        BenchmarkComms::Pump();
        painter = &DirtyRegionPainter::InstallOn(*page, {0, 0, 480, 222});
    }

    ~Overview() { page->setCachedComponentImage(nullptr); }

    VantorOrvo::PageContext context{BenchmarkComms::Get(), VantorOrvoStyleManager::GetInstance(),
                                    juce::Value(juce::var(VantorOrvo::Authorised))};
    const VantorOrvoVmPath path{kPath};
    std::unique_ptr<MeterOverviewView> page;
    DirtyRegionPainter* painter = nullptr; // owned by the page
};

void Run(const std::vector<juce::MemoryBlock>& datagrams)
{
    auto& manager = BenchmarkComms::Get();
    for (const auto& datagram : datagrams)
        manager.Queue(datagram);
    manager.Drain();
    BenchmarkComms::Pump();
}
} // namespace

static void LissajousFrame(benchmark::State& state)
{
    Overview overview(false);
    const std::vector<std::vector<juce::MemoryBlock>> frames{LissajousFrame(GMG_VantorMeterPlugin, 0.0),
                                                             LissajousFrame(GMG_VantorMeterPlugin, 1.0)};
    auto& manager = BenchmarkComms::Get();
    auto& graph = *overview.page->GetLissajousGraph();

    const auto beforeFirst = AllocationCountOnThisThread();
    for (const auto& frame : frames)
    {
        for (const auto& chunk : frame)
            manager.Queue(chunk);
        manager.Drain();
        BenchmarkComms::Pump();
        overview.painter->PaintDirty();
    }
    const auto firstFrames = AllocationCountOnThisThread() - beforeFirst;

    BenchmarkComms::Stopwatch watch;
    long long allocations = 0, allocationsHere = 0;
    int64_t dirty = 0;
    const auto repaintsBefore = graph.GetFrameRepaintCount();
    size_t n = 0;
    for (auto _ : state)
    {
        const auto& frame = frames[n++ % 2];
        for (const auto& chunk : frame)
            manager.Queue(chunk);
        const auto before = AllocationCount();
        const auto beforeHere = AllocationCountOnThisThread();
        watch.Time(
            [&]
            {
                manager.Drain();
                BenchmarkComms::Pump();
            });
        allocations += AllocationCount() - before;
        allocationsHere += AllocationCountOnThisThread() - beforeHere;
        dirty += overview.painter->DirtyArea();
        watch.Time([&] { overview.painter->PaintDirty(); });
    }
    const auto frames_ = (double)state.iterations();
    state.counters["ms/frame"] = watch.Seconds() / frames_ * 1000.0;
    state.counters["allocs/chunk"] = (double)allocations / frames_ / 5.0;
    state.counters["allocs/chunk (message thread)"] = (double)allocationsHere / frames_ / 5.0;
    state.counters["repaints/frame"] = (double)(graph.GetFrameRepaintCount() - repaintsBefore) / frames_;
    state.counters["allocs first 2 frames"] = (double)firstFrames;
    state.counters["dirty px/frame"] = (double)dirty / frames_;
}
BENCHMARK(LissajousFrame)->Unit(benchmark::kMillisecond);

static void BodyRebuild(benchmark::State& state)
{
    const auto burst = (int)state.range(0);
    Overview overview(false);
    BenchmarkComms::Stopwatch watch;
    for (auto _ : state)
        watch.Time(
            [&]
            {
                for (int i = 0; i < burst; ++i)
                    Inject(*overview.page, *overview.page, kPath + ".MeterDataSlot.IntValue",
                           Make<ZelProperty_Int32>(kSlot));
                BenchmarkComms::Pump();
            });
    state.counters["ms/burst"] = watch.Seconds() / (double)state.iterations() * 1000.0;
    state.counters["frames@60Hz"] = watch.Seconds() / (double)state.iterations() * 60.0;
}
BENCHMARK(BodyRebuild)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

static void BodyDrain(benchmark::State& state)
{
    const auto multiFormat = state.range(0) != 0;
    const auto moving = state.range(1) != 0;
    const auto paint = state.range(2) != 0;
    Overview overview(multiFormat);
    const auto group = multiFormat ? GMG_VantorDededIdaPlugin : GMG_VantorMeterPlugin;
    const auto channels = multiFormat ? 12 : 2;
    const std::vector<std::vector<juce::MemoryBlock>> ticks{Drain(group, channels, 0.0),
                                                            Drain(group, channels, 0.5)};
    Run(ticks[0]);
    if (paint)
        overview.painter->PaintDirty();

    BenchmarkComms::Stopwatch updates, painting;
    long long allocations = 0;
    int64_t dirty = 0;
    size_t n = 0;
    for (auto _ : state)
    {
        const auto& tick = ticks[moving ? (++n % 2) : 0];
        const auto before = AllocationCount();
        updates.Time([&] { Run(tick); });
        allocations += AllocationCount() - before;
        dirty += overview.painter->DirtyArea();
        if (paint)
            painting.Time([&] { overview.painter->PaintDirty(); });
    }
    const auto iterations = (double)state.iterations();
    state.counters["drain ms"] = updates.Seconds() / iterations * 1000.0;
    state.counters["paint frames@60Hz"] = painting.Seconds() / iterations * 60.0;
    state.counters["dirty px/drain"] = (double)dirty / iterations;
    state.counters["allocs/drain"] = (double)allocations / iterations;
}
BENCHMARK(BodyDrain)
    ->ArgNames({"multiformat", "moving", "paint"})
    ->Args({0, 1, 0})
    ->Args({0, 0, 0})
    ->Args({0, 1, 1})
    ->Args({1, 1, 0})
    ->Args({1, 0, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->Unit(benchmark::kMillisecond);

namespace
{
VantorOrvo::PageContext BenchmarkContext()
{
    return {BenchmarkComms::Get(), VantorOrvoStyleManager::GetInstance(),
            juce::Value(juce::var(VantorOrvo::Authorised))};
}

/** Sends what the core sends a freshly built VU/PPM page: its slot and a stereo pair. */
void AnswerVuPpm(MeterVuPpmView& page, int slot)
{
    Inject(page, page, kPath + ".VuPpmConfiguration.NumEnabledValues", Make<ZelProperty_Int32>(2));
    Inject(page, page, kPath + ".MeterDataSlot.IntValue", Make<ZelProperty_Int32>(slot));
}
} // namespace

static void ViewSwitch(benchmark::State& state)
{
    EnsureDistributor();
    const auto context = BenchmarkContext();
    MeterViewContainer container(context, VantorOrvoVmPath("DataRoot.PluginMixer"));
    container.setBounds(0, 0, 480, 272);
    int rtaPages = 0;
    const auto answer = [&](int view)
    {
        Inject(container, container, kPath + ".SelectedView.EnumValue",
               Make<ZelProperty_MeterPluginOrvoView>(view));
        BenchmarkComms::Pump();
        if (auto* vuPpm = dynamic_cast<MeterVuPpmView*>(container.GetPage()))
            AnswerVuPpm(*vuPpm, kSlot);
        else if (auto* rta = dynamic_cast<MeterRtaView*>(container.GetPage()))
        {
            ++rtaPages;
            Inject(*rta, *rta, kPath + ".RtaScaleTop.EnumValue", Make<ZelProperty_MeterPluginRtaScaleTop>(0));
            Inject(*rta, *rta, kPath + ".RtaScaleBottom.EnumValue",
                   Make<ZelProperty_MeterPluginRtaScaleBottom>(7));
            Inject(*rta, *rta, kPath + ".MeterDataSlot.IntValue", Make<ZelProperty_Int32>(kSlot));
        }
        else if (auto* overview = dynamic_cast<MeterOverviewView*>(container.GetPage()))
        {
            Inject(*overview, *overview, kPath + ".ChannelFormat.OutputValid",
                   Make<ZelProperty_OutputValidity>(1));
            Inject(*overview, *overview, kPath + ".MeterDataSlot.IntValue", Make<ZelProperty_Int32>(kSlot));
        }
    };
    Inject(container, container, kPath + ".PluginType.EnumValue", Make<ZelProperty_AssignerRegularity>(105));
    answer(0);

    juce::Image image(juce::Image::RGB, 480, 252, false);
    // One stopwatch per page switched to: overview, VU/PPM, RTA.
    std::array<BenchmarkComms::Stopwatch, 3> watches;
    std::array<int, 3> switches{};
    int view = 0;
    for (auto _ : state)
    {
        view = (view + 1) % 3;
        watches[(size_t)view].Time(
            [&]
            {
                answer(view);
                juce::Graphics g(image);
                g.setOrigin({0, -20});
                container.paintEntireComponent(g, true);
            });
        ++switches[(size_t)view];
    }
    if (rtaPages != switches[2])
        state.SkipWithError("the container did not build the RTA page for view 2");
    const char* names[] = {"ms/to overview", "ms/to VU/PPM", "ms/to RTA"};
    for (size_t i = 0; i < watches.size(); ++i)
        state.counters[names[i]] = watches[i].Seconds() / (double)juce::jmax(1, switches[i]) * 1000.0;
}
BENCHMARK(ViewSwitch)->Unit(benchmark::kMillisecond);

static void VuPpmBuild(benchmark::State& state)
{
    EnsureDistributor();
    const auto context = BenchmarkContext();
    const VantorOrvoVmPath path(kPath);
    const auto build = [&]
    {
        auto page = std::make_unique<MeterVuPpmView>(context, path);
        page->setBounds(0, 0, 480, 252);
        AnswerVuPpm(*page, kSlot);
        return page;
    };

    // The first build of the process decodes the pictures; later ones find them cached while a
    // page holds them.
    juce::ImageCache::releaseUnusedImages();
    BenchmarkComms::Stopwatch first;
    std::unique_ptr<MeterVuPpmView> holder;
    first.Time([&] { holder = build(); });

    BenchmarkComms::Stopwatch again, meters;
    long long bytes = 0, kept = 0;
    for (auto _ : state)
    {
        const auto before = AllocatedBytesOnThisThread();
        const auto liveBefore = LiveBytesOnThisThread();
        std::unique_ptr<MeterVuPpmView> page;
        again.Time([&] { page = build(); });
        bytes += AllocatedBytesOnThisThread() - before;
        kept += LiveBytesOnThisThread() - liveBefore;
        meters.Time(
            [&]
            { Inject(*page, *page, kPath + ".MeterDataSlot.IntValue", Make<ZelProperty_Int32>(kSlot + 1)); });
    }
    const auto iterations = (double)state.iterations();
    state.counters["first build ms"] = first.Seconds() * 1000.0;
    state.counters["build ms"] = again.Seconds() / iterations * 1000.0;
    state.counters["of first"] = again.Seconds() / iterations / first.Seconds();
    state.counters["KB allocated/build"] = (double)bytes / iterations / 1024.0;
    state.counters["KB kept/build"] = (double)kept / iterations / 1024.0;
    state.counters["meter rebuild ms"] = meters.Seconds() / iterations * 1000.0;
}
BENCHMARK(VuPpmBuild)->Unit(benchmark::kMillisecond);

static void GroupSwitch(benchmark::State& state)
{
    EnsureDistributor();
    const auto context = BenchmarkContext();
    MeterVuPpmView page(context, VantorOrvoVmPath(kPath));
    page.setBounds(0, 0, 480, 252);
    AnswerVuPpm(page, kSlot);
    std::vector<MeterPluginsOrvoDataListener*> listeners{page.GetLeftMeter(), page.GetRightMeter()};

    BenchmarkComms::Stopwatch watch;
    int kind = 105;
    for (auto _ : state)
    {
        kind = kind == 105 ? 139 : 105;
        const auto message = Make<ZelProperty_AssignerRegularity>(kind);
        watch.Time(
            [&]
            {
                for (auto* listener : listeners)
                    Inject(page, *listener, kPath + ".PluginType.EnumValue", message);
            });
    }
    state.counters["ms/move"] = watch.Seconds() / (double)state.iterations() * 1000.0;
}
BENCHMARK(GroupSwitch)->Unit(benchmark::kMillisecond);
