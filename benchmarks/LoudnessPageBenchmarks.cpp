// The loudness page of the professional meter plug-in, fed as the program feeds it: payloads
// dispatched through the comms manager's real listener table, datagrams queued as the receiver
// thread queues them and drained by the comms manager's timer step into the meter data
// distributor, then the posted updates run and what was invalidated is painted in software
// into a 480 x 222 image, as a window's backing store would be.
//
// - LoudnessBodyRebuild: a slot payload builds the body anew and the core's first answers (target,
//   scale range, the two toggles) reach it; goal 3 ms.
// - LoudnessPageBuild: the whole page (28 controls and the body: about 90 components, 250
//   subscriptions) built, answered and laid out; goal 8 ms, half a 60 Hz frame. Counters give
//   the components, the subscribed paths and the bytes the page keeps.
// - LoudnessReadoutsSwap: four readouts to six and back; goal 1 ms a swap.
// - LoudnessRelabel: the scale range stepped, so the 16 label arrangements, every widget's scale lines
//   and bands are laid out again; goal 1 ms and no allocation. The relabel is what the body's payload
//   handler sets off once the payload is parsed; the dispatch before it (the frame read, the protocol
//   parse, the page's other listeners of the path, the message loop) is timed and counted apart.
// - LoudnessDrain: one drain with every loudness block of the body changed (history 613, whole history
//   771, histogram 120, four markers, six readouts), painted; goal 1 ms. Repeated blocks: goal
//   0.1 ms and nothing invalidated.
// - LoudnessDrainBesideStrips: the same drain beside the meter listeners of 32 to 200 channel strips
//   fed in the same datagrams; the page's own cost should grow at most 1.2 times.

#include "AllocationCounter.h"
#include "BenchmarkComms.h"
#include "DirtyRegionPainter.h"
#include "LoudnessView.h"
#include "MeterDataDistributor.h"
#include "VantorOrvoStyleManager.h"
#include "VantorTargetHash.h"

#include "PropertyTypes.pb.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
using namespace Vantor::ZelProperties;
using DededIdaOrvo::LoudnessModule;
using DededIdaOrvo::LoudnessView;

const juce::String kPath = "DataRoot.PluginMixer.SelectedMeterPluginSlot.1";
constexpr int kSlot = 2;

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

/** A value payload for `path` as the connection hands it to the manager's dispatch. */
juce::MemoryBlock Frame(const juce::String& path, const google::protobuf::Message& message)
{
    auto& manager = BenchmarkComms::Get();
    const auto body = message.SerializeAsString();
    juce::MemoryOutputStream frame;
    frame.writeInt(16);
    frame.writeShort(1);
    frame.writeShort(0);
    frame.writeInt(manager.GetClientId());
    frame.writeInt((int)body.size() + 16);
    frame.writeInt(PayloadValueChanged);
    frame.writeInt64(VantorTargetHash(path));
    frame.write(body.data(), body.size());
    return frame.getMemoryBlock();
}

/** A value payload for `path` through the manager's dispatch. */
void Send(const juce::String& path, const google::protobuf::Message& message)
{
    BenchmarkComms::Get().DispatchPacketMessage(Frame(path, message));
}

template <typename Message, typename Value> Message Make(Value value)
{
    Message message;
    message.set_m_value(static_cast<decltype(message.m_value())>(value));
    return message;
}

void SendBool(const juce::String& leaf, bool value)
{
    Send(kPath + "." + leaf, Make<ZelProperty_Boolean>(value));
}

/** What the core answers a new body: the professional kind, target, scale and both toggles. */
void AnswerBody(bool histogram, bool sixReadouts)
{
    Send(kPath + ".PluginType.EnumValue", Make<ZelProperty_AssignerRegularity>(PerVantorDededIdaPlugin));
    Send(kPath + ".LoudnessIntegratedTarget.Value.InputValue", Make<ZelProperty_Double>(-23.0));
    Send(kPath + ".LoudnessMeterScaleRange.EnumValue", Make<ZelProperty_DededIdaLoudnessMeterScaleRange>(0));
    SendBool("LoudnessMeterDisplayRelative.BoolLedState", false);
    SendBool("LoudnessMomentaryOrHistogram.BoolLedState", histogram);
    SendBool("LoudnessNumReadouts.BoolLedState", sixReadouts);
    BenchmarkComms::Pump();
}

int CountComponents(const juce::Component& component)
{
    int count = 1;
    for (auto* child : component.getChildren())
        count += CountComponents(*child);
    return count;
}

VantorOrvo::PageContext Context()
{
    return {BenchmarkComms::Get(), VantorOrvoStyleManager::GetInstance(),
            juce::Value(juce::var(VantorOrvo::Authorised))};
}

/** The loudness page with its body built and answered. */
struct Page
{
    Page(bool histogram, bool sixReadouts)
    {
        EnsureDistributor();
        page = std::make_unique<LoudnessView>(context, path);
        page->setBounds(0, 0, 480, 252);
        page->setVisible(true);
        Send(kPath + ".MeterDataSlot.IntValue", Make<ZelProperty_Int32>(kSlot));
        AnswerBody(histogram, sixReadouts);
        painter = &DirtyRegionPainter::InstallOn(*page->GetBody(), {0, 0, 480, 222});
        painter->invalidateAll();
        painter->PaintDirty();
    }

    ~Page()
    {
        if (auto* body = page->GetBody())
            body->setCachedComponentImage(nullptr);
    }

    LoudnessModule& Body() const { return *page->GetBody(); }

    VantorOrvo::PageContext context = Context();
    const VantorOrvoVmPath path{kPath};
    std::unique_ptr<LoudnessView> page;
    DirtyRegionPainter* painter = nullptr; // owned by the body
};
} // namespace

static void LoudnessBodyRebuild(benchmark::State& state)
{
    Page page(false, false);
    BenchmarkComms::Stopwatch watch;
    for (auto _ : state)
    {
        page.Body().setCachedComponentImage(nullptr);
        watch.Time(
            [&]
            {
                Send(kPath + ".MeterDataSlot.IntValue", Make<ZelProperty_Int32>(kSlot));
                AnswerBody(false, false);
            });
    }
    state.counters["ms/rebuild"] = watch.Seconds() / (double)state.iterations() * 1000.0;
}
BENCHMARK(LoudnessBodyRebuild)->Unit(benchmark::kMillisecond);

static void LoudnessPageBuild(benchmark::State& state)
{
    EnsureDistributor();
    const auto context = Context();
    const VantorOrvoVmPath path(kPath);
    BenchmarkComms::Stopwatch watch;
    int components = 0, subscriptions = 0;
    long long kept = 0;
    for (auto _ : state)
    {
        std::unique_ptr<LoudnessView> page;
        const auto before = LiveBytesOnThisThread();
        watch.Time(
            [&]
            {
                page = std::make_unique<LoudnessView>(context, path);
                page->setBounds(0, 0, 480, 252);
                Send(kPath + ".MeterDataSlot.IntValue", Make<ZelProperty_Int32>(kSlot));
                AnswerBody(false, false);
            });
        kept = LiveBytesOnThisThread() - before;
        components = CountComponents(*page);
        subscriptions = 0;
        std::function<void(juce::Component&)> count = [&](juce::Component& c)
        {
            if (auto* listener = dynamic_cast<PacketListener*>(&c))
                subscriptions += listener->m_registeredPaths.size();
            for (auto* child : c.getChildren())
                count(*child);
        };
        count(*page);
        page.reset();
        BenchmarkComms::Pump();
    }
    state.counters["ms/page"] = watch.Seconds() / (double)state.iterations() * 1000.0;
    state.counters["components"] = components;
    state.counters["subscriptions"] = subscriptions;
    state.counters["KB kept"] = (double)kept / 1024.0;
}
BENCHMARK(LoudnessPageBuild)->Unit(benchmark::kMillisecond);

static void LoudnessReadoutsSwap(benchmark::State& state)
{
    Page page(false, false);
    BenchmarkComms::Stopwatch watch;
    bool six = false;
    for (auto _ : state)
    {
        six = !six;
        watch.Time(
            [&]
            {
                SendBool("LoudnessNumReadouts.BoolLedState", six);
                BenchmarkComms::Pump();
            });
    }
    state.counters["ms/swap"] = watch.Seconds() / (double)state.iterations() * 1000.0;
}
BENCHMARK(LoudnessReadoutsSwap)->Unit(benchmark::kMillisecond);

static void LoudnessRelabel(benchmark::State& state)
{
    Page page(state.range(0) != 0, false);
    auto& manager = BenchmarkComms::Get();
    const juce::MemoryBlock frames[] = {Frame(kPath + ".LoudnessMeterScaleRange.EnumValue",
                                              Make<ZelProperty_DededIdaLoudnessMeterScaleRange>(0)),
                                        Frame(kPath + ".LoudnessMeterScaleRange.EnumValue",
                                              Make<ZelProperty_DededIdaLoudnessMeterScaleRange>(1))};
    // The value the body's payload handler sets and every loudness widget listens to.
    juce::Value scaleRange;
    scaleRange.referTo(page.Body().GetScaleRangeValue());

    BenchmarkComms::Stopwatch relabel, dispatch;
    long long relabelAllocations = 0, dispatchAllocations = 0;
    const auto counted = [](BenchmarkComms::Stopwatch& watch, long long& allocations, auto&& fn)
    {
        const auto before = AllocationCountOnThisThread();
        watch.Time(fn);
        allocations += AllocationCountOnThisThread() - before;
    };
    int range = 0;
    for (auto _ : state)
    {
        range = 1 - range;
        // The payload read, parsed and handed to its listeners, which set the new range; the
        // change's listeners are called later, from the message loop.
        counted(dispatch, dispatchAllocations, [&] { manager.DispatchPacketMessage(frames[range]); });
        // The relabel: those listeners called now, as the message loop would call them.
        counted(relabel, relabelAllocations, [&] { scaleRange.getValueSource().sendChangeMessage(true); });
        // The message loop then finds the change delivered.
        counted(dispatch, dispatchAllocations, [] { BenchmarkComms::Pump(); });
    }
    const auto iterations = (double)state.iterations();
    state.counters["ms/relabel"] = relabel.Seconds() / iterations * 1000.0;
    state.counters["allocs/relabel"] = (double)relabelAllocations / iterations;
    state.counters["ms/dispatch"] = dispatch.Seconds() / iterations * 1000.0;
    state.counters["allocs/dispatch"] = (double)dispatchAllocations / iterations;
}
BENCHMARK(LoudnessRelabel)->ArgName("histogram")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

namespace
{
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

juce::MemoryBlock Batch(int dataType, const std::vector<float>& values, int slot = kSlot, bool held = false)
{
    MeterValuesBatchData batch;
    batch.set_metergroup(GMG_VantorDededIdaPlugin);
    batch.set_meterdatatype(dataType);
    for (const auto v : values)
    {
        batch.add_currentmetervalues(v);
        batch.add_peakvalues(v);
        batch.add_overloadvalues(false);
        batch.add_overloadinfholdvalues(held);
    }
    batch.set_haspeaks(true);
    batch.set_hasoverloads(true);
    batch.set_chunksize((int)values.size());
    batch.set_chunkoffset(0);
    batch.set_maxvaluecount((int)values.size());
    batch.add_slotnumbers(slot);
    return Datagram(batch);
}

/** A history block: `points` loudness values and the start, end and now timestamps. */
std::vector<float> HistoryBlock(int points, double phase)
{
    std::vector<float> values((size_t)points + 12, 0.0f);
    for (int i = 0; i < points; ++i)
        values[(size_t)i] = (float)(-23.0 + 5.0 * std::sin(phase + i * 0.05));
    const float stamps[12] = {
        0, 0, 0, 0, 0, 0, 0, (float)(60000.0 + phase * 100.0), 0, 0, 0, (float)(60000.0 + phase * 100.0)};
    std::copy(std::begin(stamps), std::end(stamps), values.begin() + points);
    return values;
}

/** Every loudness block of one drain; `phase` moves each of them. */
std::vector<juce::MemoryBlock> LoudnessDrain(double phase)
{
    std::vector<float> bins(120);
    for (size_t i = 0; i < bins.size(); ++i)
        bins[i] = (float)juce::jlimit(0.0, 1.0, 0.5 + 0.5 * std::sin(phase + (double)i * 0.2));
    std::vector<juce::MemoryBlock> drain{
        Batch(MeterPluginDataType_Loud_ScrollableHistory, HistoryBlock(601, phase)),
        Batch(MeterPluginDataType_Loud_CompleteHistory, HistoryBlock(759, phase)),
        Batch(MeterPluginDataType_Loud_Histogram, bins)};
    const auto s = (float)std::sin(phase);
    for (const auto& [kind, value] :
         std::vector<std::pair<int, float>>{{MeterPluginDataType_Loud_Momentary, -23.0f + 6.0f * s},
                                            {MeterPluginDataType_Loud_ShortTerm, -23.0f + 3.0f * s},
                                            {MeterPluginDataType_Loud_RangeLow, -30.5f + s},
                                            {MeterPluginDataType_Loud_RangeHigh, -19.5f + s}})
        drain.push_back(Batch(kind, {value}));
    for (int k = 0; k < 6; ++k)
        drain.push_back(Batch(MeterPluginDataType_Loud_Readout5 + k, {-20.0f + (float)k + s}));
    return drain;
}

void Run(const std::vector<juce::MemoryBlock>& datagrams)
{
    auto& manager = BenchmarkComms::Get();
    for (const auto& datagram : datagrams)
        manager.Queue(datagram);
    manager.Drain();
    BenchmarkComms::Pump();
}

/** Channel-strip meter listeners: about twelve a strip, each fed in the same datagrams. */
struct StripListeners
{
    struct Listener : MeterDataChangeListener
    {
        Listener(int type, int slot) : MeterDataChangeListener(GMG_VantorDededIdaPlugin, type, slot) {}
        void OnDataChange() override { sum += GetFrontValues().m_currentValues.size(); }
        size_t sum = 0;
    };

    explicit StripListeners(int strips)
    {
        for (int strip = 0; strip < strips; ++strip)
            for (int type = 0; type < 12; ++type)
                listeners.push_back(std::make_unique<Listener>(type < 11 ? type : 28, 100 + strip));
        for (int strip = 0; strip < strips; ++strip)
            for (int type = 0; type < 12; ++type)
                datagrams.push_back(Batch(type < 11 ? type : 28, {-18.0f, -17.0f}, 100 + strip));
    }

    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<juce::MemoryBlock> datagrams;
};
} // namespace

static void LoudnessDrain(benchmark::State& state)
{
    const auto moving = state.range(0) != 0;
    const auto histogram = state.range(1) != 0;
    Page page(histogram, true);
    const std::vector<std::vector<juce::MemoryBlock>> ticks{LoudnessDrain(0.0), LoudnessDrain(0.7)};
    Run(ticks[0]);
    page.painter->PaintDirty();

    BenchmarkComms::Stopwatch updates, painting;
    int64_t dirty = 0;
    long long allocations = 0;
    size_t n = 0;
    for (auto _ : state)
    {
        const auto& tick = ticks[moving ? (++n % 2) : 0];
        const auto before = AllocationCountOnThisThread();
        updates.Time([&] { Run(tick); });
        allocations += AllocationCountOnThisThread() - before;
        dirty += page.painter->DirtyArea();
        painting.Time([&] { page.painter->PaintDirty(); });
    }
    const auto iterations = (double)state.iterations();
    state.counters["drain ms"] = updates.Seconds() / iterations * 1000.0;
    state.counters["paint ms"] = painting.Seconds() / iterations * 1000.0;
    state.counters["total ms"] = (updates.Seconds() + painting.Seconds()) / iterations * 1000.0;
    state.counters["dirty px/drain"] = (double)dirty / iterations;
    state.counters["allocs/drain"] = (double)allocations / iterations;
}
BENCHMARK(LoudnessDrain)
    ->ArgNames({"moving", "histogram"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

static void LoudnessDrainBesideStrips(benchmark::State& state)
{
    const auto strips = (int)state.range(0);
    Page page(false, true);
    StripListeners others(strips);
    const std::vector<std::vector<juce::MemoryBlock>> ticks{LoudnessDrain(0.0), LoudnessDrain(0.7)};
    BenchmarkComms::Stopwatch mixed, stripsOnly;
    size_t n = 0;
    for (auto _ : state)
    {
        auto tick = ticks[++n % 2];
        tick.insert(tick.end(), others.datagrams.begin(), others.datagrams.end());
        mixed.Time([&] { Run(tick); });
        page.painter->PaintDirty();
        stripsOnly.Time([&] { Run(others.datagrams); });
    }
    const auto iterations = (double)state.iterations();
    // The page's own share: the whole drain less what the strips' datagrams cost alone.
    state.counters["page ms/drain"] = (mixed.Seconds() - stripsOnly.Seconds()) / iterations * 1000.0;
    state.counters["strip listeners"] = (double)others.listeners.size();
}
BENCHMARK(LoudnessDrainBesideStrips)->Arg(32)->Arg(64)->Arg(128)->Arg(200)->Unit(benchmark::kMillisecond);
