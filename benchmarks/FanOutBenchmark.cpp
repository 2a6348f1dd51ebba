// Value fan-out at mixer scale, over a real loopback link to a core that answers every subscribe
// it receives (as the stand-in core does):
// - k listeners on one path, each registering as a widget does: handler calls, subscribe frames
//   and message-thread CPU time until every answer is handled (goal: k handler calls, 6,000
//   listeners served in at most 5 ms), and the time to deregister them all; the listeners parse
//   the value plainly, or are real text buttons bound to the path's switch, alone or following
//   its two validity leaves as well (3 k handler calls); and 6,000 listeners joining a path whose
//   value has arrived, each served it;
// - a strip row of 200 strips, each of 30 listeners bound to one path all strips share and to a
//   path of their own: building strip 200 (goal: at most 2 ms) and leaving all 200 strips (goal:
//   at most 20 ms);
// - N meter data listeners of the selected meter plug-in, each registering for the plug-in's kind
//   as every live meter of the meter window does: subscribe frames (goal: one), deliveries of the
//   answer and of each later kind change (goal: N, not N x N), and the message thread's time for a
//   kind change to reach them all (each one moves its meter group);
// - the 8-fader surface page with four units: subscribe frames sent on entering it, beside its
//   registrations (what a manager subscribing on every registration sends).
// Times are the message thread's CPU time (the loop sleeps while it waits for the link).

#include "AnsweringCore.h"
#include "BenchmarkComms.h"
#include "CommandSelectionViewContainer.h"
#include "CommsTextButton.h"
#include "MeterDataDistributor.h"
#include "MeterPluginsOrvoDataListener.h"
#include "PageContext.h"
#include "SurfacePages.h"
#include "VantorOrvoStyleManager.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

namespace
{
using namespace Vantor::ZelProperties;

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double)now.tv_sec * 1e3 + (double)now.tv_nsec / 1e6;
}

/** The handler calls of the counting listeners and buttons below. */
long long s_handlerCalls = 0;

/** Parses each value it is given, as a bound control does, and counts the calls. */
class CountingListener : public PacketListener
{
public:
    void ProcessPayload(const TargetedPayload& payload) override
    {
        ++s_handlerCalls;
        if (m_value.ParseFromArray(payload.GetBodyData(), payload.GetBodySize()))
            m_last = m_value.m_value();
    }

    ZelProperty_Int32 m_value;
    int m_last = 0;
};

/** A text button bound to a switch, as the pages build them, that counts its handler calls. */
class CountingTextButton : public VantorOrvo::CommsTextButton
{
public:
    CountingTextButton(CommsManager& comms, const VantorOrvoVmPath& path, bool followValidity)
        : CommsTextButton(&comms, path, "AUTO", false, false, followValidity)
    {
    }

    void ProcessPayload(const TargetedPayload& payload) override
    {
        ++s_handlerCalls;
        CommsTextButton::ProcessPayload(payload);
    }
};

/** Counts the registrations: a manager that subscribes on every registration would send one
    subscribe frame for each. */
class CountingManager : public BenchmarkComms::Manager
{
public:
    juce::int64 RegisterForNotifications(PacketListener* listener, const juce::String& fullPath) override
    {
        ++m_registrations;
        return BenchmarkComms::Manager::RegisterForNotifications(listener, fullPath);
    }

    long long m_registrations = 0;
};

/** A manager linked to an answering core, and the fence that tells when the core's answers to
    everything sent so far have been handled. */
struct Link
{
    Link()
    {
        if (!core.Link(manager))
            throw std::runtime_error("no loopback link");
        BenchmarkComms::Pump();
        manager.RegisterForNotifications(&fence, fencePath);
        Settle();
    }

    ~Link() { manager.UnregisterForNotifications(&fence); }

    /** Sends a value of its own for the fence path and runs the message loop, sleeping while it
        waits, until the core's echo of that value has been handled, then runs what is left in the
        queue. The value is new each time: the answer to the fence's subscribe, or the echo of an
        earlier fence still on its way, must not end the wait early. */
    void Settle()
    {
        ZelProperty_Int32 value;
        value.set_m_value(++m_fenceSent);
        manager.SendValueChangedMsg(fencePath, std::make_unique<ZelProperty_Int32>(value));
        const auto end = juce::Time::getMillisecondCounter() + 60000;
        while (fence.m_last != m_fenceSent && juce::Time::getMillisecondCounter() < end)
            if (!juce::dispatchNextMessageOnSystemQueue(true))
                juce::Thread::sleep(1);
        BenchmarkComms::Pump();
    }

    struct Fence : public PacketListener
    {
        void ProcessPayload(const TargetedPayload& payload) override
        {
            ZelProperty_Int32 value;
            if (value.ParseFromArray(payload.GetBodyData(), payload.GetBodySize()))
                m_last = value.m_value();
        }
        int m_last = 0;
    };

    const juce::String fencePath{"DataRoot.Benchmark.Fence.IntValue"};
    int m_fenceSent = 1000; // apart from the core's default answer
    Fence fence;
    CountingManager manager;
    BenchmarkComms::AnsweringCore core;
};

/** k listeners that `make` builds join one path through `join` until every answer has been
    handled, then all leave through `leave` as a page switch lets them go. */
template <typename Listener, typename Make, typename Join, typename Leave>
void KOnOnePath(benchmark::State& state, Make make, Join join, Leave leave)
{
    const auto k = (int)state.range(0);
    double registerMs = 0, joinMs = 0, leaveMs = 0;
    long long calls = 0, subscribes = 0, unsubscribes = 0;

    for (auto _ : state)
    {
        Link link;
        std::vector<std::unique_ptr<Listener>> listeners;
        for (int i = 0; i < k; ++i)
            listeners.push_back(make(link.manager));
        link.core.ResetCounts();
        s_handlerCalls = 0;

        auto started = ThreadCpuMs();
        for (auto& listener : listeners)
            join(link.manager, *listener);
        joinMs += ThreadCpuMs() - started;
        link.Settle();
        registerMs += ThreadCpuMs() - started;
        calls += s_handlerCalls;
        subscribes += link.core.Subscribes();

        started = ThreadCpuMs();
        {
            // As the page switch leaves a page: its unsubscribes go out in one write.
            const CommsManager::ScopedSendBatch batch(link.manager);
            for (auto& listener : listeners)
                leave(link.manager, *listener);
        }
        leaveMs += ThreadCpuMs() - started;
        link.Settle();
        unsubscribes += link.core.Unsubscribes();
    }

    const auto runs = (double)state.iterations();
    state.counters["handler calls"] = (double)calls / runs;
    state.counters["subscribes"] = (double)subscribes / runs;
    state.counters["unsubscribes"] = (double)unsubscribes / runs;
    state.counters["register+answers ms"] = registerMs / runs;
    state.counters["of which register ms"] = joinMs / runs;
    state.counters["leave ms"] = leaveMs / runs;
}
void KListenersOnOnePath(benchmark::State& state)
{
    const juce::String path("DataRoot.PluginMixer.AutoSelectChannelStrip.BoolLedState");
    KOnOnePath<CountingListener>(
        state, [](CommsManager&) { return std::make_unique<CountingListener>(); },
        [&path](CommsManager& comms, CountingListener& listener)
        { comms.RegisterForNotifications(&listener, path); },
        [](CommsManager& comms, CountingListener& listener) { comms.UnregisterForNotifications(&listener); });
}
BENCHMARK(KListenersOnOnePath)
    ->Arg(30)
    ->Arg(300)
    ->Arg(3000)
    ->Arg(6000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void KTextButtonsOnOneSwitch(benchmark::State& state)
{
    // Every strip's auto-select button: its LED leaf, and with validity its two validity leaves.
    const VantorOrvoVmPath path("DataRoot.PluginMixer.AutoSelectChannelStrip");
    const auto followValidity = state.range(1) != 0;
    KOnOnePath<CountingTextButton>(
        state,
        [&](CommsManager& comms)
        { return std::make_unique<CountingTextButton>(comms, path, followValidity); },
        [](CommsManager&, CountingTextButton& button) { button.RegisterForNotifications(); },
        [](CommsManager&, CountingTextButton& button) { button.DeregisterForNotifications(); });
}
BENCHMARK(KTextButtonsOnOneSwitch)
    ->ArgNames({"k", "validity"})
    ->ArgsProduct({{30, 300, 3000, 6000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void KLateListenersServed(benchmark::State& state)
{
    // The path's value has arrived for a first listener; k more join and are served it.
    const auto k = (int)state.range(0);
    const juce::String path("DataRoot.PluginMixer.AutoSelectChannelStrip.BoolLedState");
    double serveMs = 0;
    long long calls = 0, subscribes = 0;

    for (auto _ : state)
    {
        Link link;
        CountingListener first;
        link.manager.RegisterForNotifications(&first, path);
        link.Settle();
        std::vector<std::unique_ptr<CountingListener>> listeners;
        for (int i = 0; i < k; ++i)
            listeners.push_back(std::make_unique<CountingListener>());
        link.core.ResetCounts();
        s_handlerCalls = 0;

        const auto started = ThreadCpuMs();
        for (auto& listener : listeners)
            link.manager.RegisterForNotifications(listener.get(), path);
        link.Settle();
        serveMs += ThreadCpuMs() - started;
        calls += s_handlerCalls;
        subscribes += link.core.Subscribes();

        for (auto& listener : listeners)
            link.manager.UnregisterForNotifications(listener.get());
        link.manager.UnregisterForNotifications(&first);
    }

    const auto runs = (double)state.iterations();
    state.counters["handler calls"] = (double)calls / runs;
    state.counters["subscribes"] = (double)subscribes / runs;
    state.counters["register+served ms"] = serveMs / runs;
}
BENCHMARK(KLateListenersServed)->Arg(6000)->Iterations(1)->Unit(benchmark::kMillisecond);

/** A meter plug-in data listener that counts what reaches it. */
class CountingMeterListener : public MeterPluginsOrvoDataListener
{
public:
    using MeterPluginsOrvoDataListener::MeterPluginsOrvoDataListener;

    void ProcessPayload(const TargetedPayload& payload) override
    {
        ++s_deliveries;
        MeterPluginsOrvoDataListener::ProcessPayload(payload);
    }
    void OnDataChange() override {}

    static long long s_deliveries;
};

long long CountingMeterListener::s_deliveries = 0;

void NMeterListenersOnThePluginKind(benchmark::State& state)
{
    const auto n = (int)state.range(0);
    const VantorOrvoVmPath plugin("DataRoot.PluginMixer.SelectedMeterPluginSlot.1");
    const auto kindPath = plugin.Extend("PluginType.EnumValue");
    MeterDataDistributor::CreateInstance(BenchmarkComms::Get());
    double changeMs = 0;
    long long answered = 0, delivered = 0, subscribes = 0, changes = 0;

    for (auto _ : state)
    {
        Link link;
        ZelProperty_AssignerRegularity kind;
        kind.set_m_value((AssignerRegularity)PerVantorMeterPlugin);
        link.core.SetValue(kindPath, kind.SerializeAsString());
        link.core.ResetCounts();
        CountingMeterListener::s_deliveries = 0;

        std::vector<std::unique_ptr<CountingMeterListener>> listeners;
        for (int i = 0; i < n; ++i)
            listeners.push_back(std::make_unique<CountingMeterListener>(link.manager, plugin, 1, i % 8));
        link.Settle();
        subscribes += link.core.Subscribes();
        answered += CountingMeterListener::s_deliveries;

        // The kind flips between the two plug-ins whose meters live in different groups.
        for (int flip = 0; flip < 10; ++flip)
        {
            CountingMeterListener::s_deliveries = 0;
            kind.set_m_value(
                (AssignerRegularity)(flip % 2 == 0 ? PerVantorDededIdaPlugin : PerVantorMeterPlugin));
            const auto started = ThreadCpuMs();
            link.manager.SendValueChangedMsg(kindPath,
                                             std::make_unique<ZelProperty_AssignerRegularity>(kind));
            link.Settle();
            changeMs += ThreadCpuMs() - started;
            delivered += CountingMeterListener::s_deliveries;
            ++changes;
        }
        listeners.clear();
        link.Settle();
    }

    const auto runs = (double)state.iterations();
    state.counters["subscribes"] = (double)subscribes / runs;
    state.counters["answer deliveries"] = (double)answered / runs;
    state.counters["deliveries/change"] = (double)delivered / (double)changes;
    state.counters["ms/change"] = changeMs / (double)changes;
}
BENCHMARK(NMeterListenersOnThePluginKind)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void StripRow(benchmark::State& state)
{
    constexpr int strips = 200, perStrip = 30;
    const juce::String shared("DataRoot.PluginMixer.AutoSelectChannelStrip.BoolLedState");
    double lastStripMs = 0, leaveMs = 0;
    long long lastStripCalls = 0;

    for (auto _ : state)
    {
        Link link;
        std::vector<std::unique_ptr<CountingListener>> listeners;
        for (int i = 0; i < strips * perStrip; ++i)
            listeners.push_back(std::make_unique<CountingListener>());

        const auto buildStrip = [&](int strip)
        {
            for (int i = 0; i < perStrip; ++i)
            {
                auto* listener = listeners[(size_t)(strip * perStrip + i)].get();
                link.manager.RegisterForNotifications(listener, shared);
                link.manager.RegisterForNotifications(listener, "DataRoot.PluginMixer.ChannelStripSlot[" +
                                                                    juce::String(strip) + "].Section" +
                                                                    juce::String(i) + ".Value");
            }
            link.Settle();
        };

        for (int strip = 0; strip < strips - 1; ++strip)
            buildStrip(strip);

        s_handlerCalls = 0;
        auto started = ThreadCpuMs();
        buildStrip(strips - 1);
        lastStripMs += ThreadCpuMs() - started;
        lastStripCalls += s_handlerCalls;

        started = ThreadCpuMs();
        {
            // As the page switch leaves a page: its unsubscribes go out in one write.
            const CommsManager::ScopedSendBatch batch(link.manager);
            for (auto& listener : listeners)
                link.manager.UnregisterForNotifications(listener.get());
        }
        leaveMs += ThreadCpuMs() - started;
        link.Settle();
    }

    const auto runs = (double)state.iterations();
    state.counters["strip 200 ms"] = lastStripMs / runs;
    state.counters["strip 200 handler calls"] = (double)lastStripCalls / runs;
    state.counters["leave 200 strips ms"] = leaveMs / runs;
}
BENCHMARK(StripRow)->Iterations(1)->Unit(benchmark::kMillisecond);

void TalonPageSubscribesOnEntering(benchmark::State& state)
{
    long long subscribes = 0, registrations = 0, mostAtOnce = 0, unbalanced = 0;

    for (auto _ : state)
    {
        Link link;
        ZelProperty_Int32 units;
        units.set_m_value(4);
        link.core.SetValue("DataRoot.HomePage.NumTalonDevices", units.SerializeAsString());
        auto keyEditor = std::make_unique<CommandSelectionViewContainer>(
            link.manager, VantorOrvoStyleManager::GetInstance());
        link.core.ResetCounts();
        link.manager.m_registrations = 0;
        {
            juce::Value status;
            VantorOrvo::PageContext context{link.manager, VantorOrvoStyleManager::GetInstance(), status,
                                            nullptr, nullptr};
            context.keyEditor = keyEditor.get();
            auto page = SurfacePages::BuildTalon(VantorOrvoVmPath("DataRoot"), context);
            page.content->setBounds(0, 0, 1100, 900);
            page.content->RegisterChildren();
            if (page.optionsPanel != nullptr)
                page.optionsPanel->RegisterChildren();

            // The page builds its unit areas once the count has arrived: settle until nothing more
            // is subscribed.
            long long seen = -1;
            while (seen != link.core.Subscribes())
            {
                seen = link.core.Subscribes();
                link.Settle();
            }
            subscribes += seen;
            registrations += link.manager.m_registrations;
            mostAtOnce = link.core.MostAtOnce();

            if (page.optionsPanel != nullptr)
                page.optionsPanel->DeregisterChildren();
            page.content->DeregisterChildren();
            link.Settle();
        }
        link.Settle();                                  // what the page's parts sent as they were deleted
        unbalanced = link.core.UnbalancedTargets() - 1; // the fence stays subscribed
        keyEditor.reset();
    }

    state.counters["subscribe frames"] = (double)subscribes / (double)state.iterations();
    state.counters["registrations"] = (double)registrations / (double)state.iterations();
    state.counters["most at once on a path"] = (double)mostAtOnce;
    state.counters["unbalanced paths after leaving"] = (double)unbalanced;
}
BENCHMARK(TalonPageSubscribesOnEntering)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
