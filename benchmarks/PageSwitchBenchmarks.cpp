// Switching pages in the page view as the program does, against a comms manager that answers
// every subscription with the stand-in core's value.
//
// - PageSwitch/<page>: the command that sets the page value (the page menu's click or the core's
//   page command), then the message loop as the program runs it: the queued messages in turn,
//   the core's answers to the subscriptions of a message arriving after it, handed over by the
//   link as it does (the frames that gather while its delivery waits, in one message), and a
//   frame timer of 60 Hz painting what was invalidated, as the window's does. Counters:
//   - "first paint ms": message-thread time (the thread's processor time, which on a machine
//     shared with other work leaves out the waits for a processor) from the command to the end
//     of the first paint that shows the new page;
//   - "whole ms": to the end of the first paint that shows the new page whole: every part the
//     page builds on later messages built and every answer the core gave it taken (goal: at most
//     100 ms on every page but the plug-in mixer, whose strips grow in place; there it is the
//     whole grid); a page shown whole at once has it equal to "first paint ms";
//   - "complete ms": to the page complete: every part built, every answer taken and painted, and
//     the page left deleted;
//   - "longest ms": the longest the message thread went without reaching a timer due every
//     millisecond, as the heartbeat is due every second: a single message, or a paint, or the
//     run of messages queued ahead of the timer; the most over every switch of the run (goal: at
//     most 50 ms, which keeps the heartbeat within 100 ms of its time);
//   - "wall first paint ms", "wall whole ms" and "wall complete ms": the same on the real clock, which also
//   counts
//     the waits between the plug-in mixer's strip ticks and, on a loaded machine, the waits for
//     a processor;
//   - "leave first paint ms" and "leave longest ms": the switch back to the page it came from,
//     which pays for this page's teardown;
//   - "cold leave ..." the switch back after the first visit, which takes apart a page whose
//     pieces were all made for the first time;
//   - "cold ..." the first visit of the run, which also decodes the page's pictures and lays out
//     its glyphs for the first time; the others are the later visits.
//   The pages are entered from the home page (the home page from the control setup page); the
//   plug-in mixer with the core reporting 24 and 200 strip slots.
// - PageSwitch/MeterView/<view>: on the plug-in mixer, the core selecting another view of the
//   meter window (as its arrows ask), from the view before it; the same counters.

#include "BenchmarkComms.h"
#include "DirtyRegionPainter.h"
#include "GridBench.h"
#include "MainView.h"
#include "MeterViewContainer.h"
#include "PicturePool.h"
#include "PluginMixerContent.h"
#include "StudioModel.h"
#include "TCPClientConnection.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VantorTargetHash.h"

#include "CentreSectionPanel.h"
#include "ChannelBottom.h"
#include "ChannelMiddle.h"
#include "ChannelTop.h"
#include "MeterPluginPanel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using ContentIdHelpers::PageId;

double MillisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/** A linked, authorised manager whose core answers each newly subscribed path once, as the link
    hands the core's frames over: what the core answers while a delivery waits for the message
    thread joins it, and a delivery that has run the link's budget leaves the rest to a message
    behind those posted meanwhile; a path's later listeners are served the kept value by the
    manager itself. Nothing goes on a wire. The core's side of an answer (finding and encoding the
    value) is timed apart, a delivery's answers at once, since it is not the client's. */
class SwitchComms : public VantorOrvoCommsManager
{
public:
    SwitchComms() : VantorOrvoCommsManager(MakeSettings())
    {
        stopTimer();
        SetExpectedVersion(1, 0);
        const juce::ScopedLock lock(m_connectionLock);
        m_connection = std::make_unique<TCPClientConnection>(*this);
        m_clientId = 1;
        m_connectionState = StateConnected;
    }

    ~SwitchComms() override
    {
        const juce::ScopedLock lock(m_connectionLock);
        m_connection.reset();
        m_clientId = 0;
    }

    juce::int64 RegisterForNotifications(PacketListener* listener, const juce::String& fullPath) override
    {
        // A path subscribed now waits for its first value; nothing else changes that count while
        // a listener registers, so the core is asked without the table being looked at again.
        const auto awaitingBefore = AwaitingCount();
        const auto id = VantorOrvoCommsManager::RegisterForNotifications(listener, fullPath);
        if (AwaitingCount() > awaitingBefore)
            Queue({fullPath, {}});
        return id;
    }

    bool HasAnswersToCome() const noexcept { return m_inFlight > 0; }

    /** The processor time the core's side of the answers took so far. */
    double CoreSeconds() const noexcept { return m_coreSeconds; }

    /** What the core answers for `path` instead of the studio's value. */
    void Answer(const juce::String& path, const google::protobuf::Message& message)
    {
        const auto text = message.SerializeAsString();
        m_answers[path] = juce::MemoryBlock(text.data(), text.size());
    }

    /** The core changing a value: it arrives as the link hands it over. */
    void PostValue(const juce::String& path, const google::protobuf::Message& message)
    {
        const auto text = message.SerializeAsString();
        Queue({{}, BenchmarkComms::Frame(path, juce::MemoryBlock(text.data(), text.size()))});
    }

private:
    static Settings MakeSettings()
    {
        static CommsAlertPresenter alerts;
        Settings settings;
        settings.alerts = &alerts;
        settings.shutDownProtobufLibrary = false;
        return settings;
    }

    int AwaitingCount() const
    {
        const juce::SpinLock::ScopedLockType sl(m_listenersLock);
        return m_targetsAwaitingValue;
    }

    /** A path the core is to answer, or a frame it has sent. */
    struct Arriving
    {
        juce::String path;
        juce::MemoryBlock frame;
    };

    void Queue(Arriving&& arriving)
    {
        ++m_inFlight;
        m_arriving.push_back(std::move(arriving));
        if (!m_deliveryPosted)
            Post();
    }

    void Post()
    {
        m_deliveryPosted = true;
        juce::MessageManager::callAsync([this] { Deliver(); });
    }

    void Deliver()
    {
        std::vector<Arriving> taken;
        taken.swap(m_arriving);
        m_deliveryPosted = false;

        // The core's side: what it answers, found and encoded before the link reads it.
        const auto coreStart = BenchmarkComms::ThreadSeconds();
        for (auto& arriving : taken)
            if (arriving.path.isNotEmpty())
                arriving.frame = AnswerFor(arriving.path);
        m_coreSeconds += BenchmarkComms::ThreadSeconds() - coreStart;

        const auto started = juce::Time::getMillisecondCounterHiRes();
        size_t next = 0;
        while (next < taken.size())
        {
            const auto& frame = taken[next++].frame;
            --m_inFlight;
            if (frame.getSize() == 0)
                continue;
            DispatchPacketMessage(frame);
            if (next < taken.size() &&
                juce::Time::getMillisecondCounterHiRes() - started >= FramedConnection::deliveryBudgetMs)
                break;
        }
        if (next == taken.size())
            return;

        // Already answered: they go back as frames, ahead of what came since.
        for (auto it = taken.begin() + (long)next; it != taken.end(); ++it)
            it->path = {};
        m_arriving.insert(m_arriving.begin(), std::make_move_iterator(taken.begin() + (long)next),
                          std::make_move_iterator(taken.end()));
        if (!m_deliveryPosted)
            Post();
    }

    /** The core's frame answering `path`; empty for a path the core does not know. */
    juce::MemoryBlock AnswerFor(const juce::String& path) const
    {
        juce::MemoryBlock body;
        if (const auto overridden = m_answers.find(path); overridden != m_answers.end())
            body = overridden->second;
        else if (BenchmarkComms::Studio().EncodeLeaf(BenchmarkComms::StudioPathOf(path), body).failed())
            return {};
        return BenchmarkComms::Frame(path, body);
    }

    int m_inFlight = 0;
    double m_coreSeconds = 0;
    std::map<juce::String, juce::MemoryBlock> m_answers;
    std::vector<Arriving> m_arriving;
    bool m_deliveryPosted = false;
};

/** What one switch cost. */
struct Switch
{
    double firstPaint = 0, whole = 0, complete = 0, wallFirstPaint = 0, wallWhole = 0, wallComplete = 0,
           longest = 0;
    /** The plug-in mixer: to its first 24 strips built and shown whole. */
    double wallFirstStrips = 0;
    bool gaveUp = false;
};

/** A timer due every millisecond, as the heartbeat is due every second: the message thread's
    time between two of its calls is the longest it went without reaching a timer, a single
    message, a run of messages queued ahead of the timer, or a paint. */
class Probe : private juce::Timer
{
public:
    Probe(std::function<double()> clientMs, double& longest)
        : m_clientMs(std::move(clientMs)), m_longest(longest)
    {
        startTimer(1);
    }
    ~Probe() override { stopTimer(); }

    /** The time since the last call. */
    double Gap() const { return m_clientMs() - m_last; }

private:
    void timerCallback() override
    {
        m_longest = std::max(m_longest, Gap());
        m_last = m_clientMs();
    }

    std::function<double()> m_clientMs;
    double& m_longest;
    double m_last = 0;
};

/** The window's side: like the window's frame timer, paints what was invalidated once a frame;
    `painted` is told after each paint. */
class Window : private juce::Timer
{
public:
    Window(DirtyRegionPainter& painter, std::function<void()> painted)
        : m_painter(painter), m_painted(std::move(painted))
    {
        startTimerHz(60);
    }
    ~Window() override { stopTimer(); }

    /** Paints what was invalidated; false when nothing was. */
    bool PaintNow()
    {
        if (m_painter.DirtyArea() == 0)
            return false;
        m_painter.PaintDirty();
        m_painted();
        return true;
    }

private:
    void timerCallback() override { PaintNow(); }

    DirtyRegionPainter& m_painter;
    std::function<void()> m_painted;
};

/** The page view at the program's size inside a root that hosts the popovers, painted as its window
    would paint it. */
class Harness
{
public:
    explicit Harness(int slots)
    {
        BenchmarkComms::Studio();
        BenchmarkGrid::EnsureMeterDistributor();
        Vantor::ZelProperties::ZelProperty_Int32 count;
        count.set_m_value(slots);
        m_comms.Answer("DataRoot.PluginMixer.NumChannelStripSlots", count);

        m_root.setSize(kWidth, kHeight);
        m_root.setVisible(true);
        m_view = std::make_unique<MainView>(
            VantorOrvo::PageContext{m_comms, VantorOrvoStyleManager::GetInstance(),
                                    juce::Value(juce::var(VantorOrvo::Authorised)), &m_root, nullptr});
        m_root.addAndMakeVisible(*m_view);
        m_view->setBounds(m_root.getLocalBounds());
        m_painter = &DirtyRegionPainter::InstallOn(m_root);
        m_slots = slots;
        Run([] {}, [this] { return m_view->GetContentZone().GetCurrentPage() == ContentIdHelpers::Home; });
    }

    ~Harness()
    {
        m_view->GetPageValue() = ContentIdHelpers::None;
        BenchmarkComms::Pump();
        m_root.setCachedComponentImage(nullptr);
        m_view.reset();
        BenchmarkComms::Pump();
    }

    /** Switches to `page` and runs the loop until it is complete. */
    Switch SwitchTo(PageId page)
    {
        return Run([this, page] { m_view->GetPageValue() = page; },
                   [this, page] { return m_view->GetContentZone().GetCurrentPage() == page; });
    }

    /** Runs `command` as the click or the core's command would, then the message loop until the
        page is complete; the first paint is the first once `shows` holds. */
    Switch Run(const std::function<void()>& command, const std::function<bool()>& shows)
    {
        Switch result;
        const auto start = Clock::now();
        const auto startCpu = BenchmarkComms::ThreadSeconds();
        // The client's time: the core's side of the answers is not.
        const auto coreAtStart = m_comms.CoreSeconds();
        const auto clientMs = [&] {
            return (BenchmarkComms::ThreadSeconds() - startCpu - (m_comms.CoreSeconds() - coreAtStart)) *
                   1000.0;
        };

        Probe probe(clientMs, result.longest);
        Window window(*m_painter,
                      [&]
                      {
                          if (!shows())
                              return;
                          if (result.firstPaint == 0)
                          {
                              result.firstPaint = clientMs();
                              result.wallFirstPaint = MillisSince(start);
                          }
                          if (result.whole == 0 && IsShownWhole())
                          {
                              result.whole = clientMs();
                              result.wallWhole = MillisSince(start);
                          }
                      });

        // The page left is part of the switch until it is deleted.
        auto& zone = m_view->GetContentZone();
        const juce::Component::SafePointer<juce::Component> oldContent(zone.GetContent()),
            oldPanel(zone.GetOptionsPanel());
        const auto oldPageGone = [&]
        {
            return (oldContent == nullptr || oldContent == zone.GetContent()) &&
                   (oldPanel == nullptr || oldPanel == zone.GetOptionsPanel());
        };

        command();
        const auto deadline = start + std::chrono::seconds(kGiveUpSeconds);
        for (;;)
        {
            // Strips past the window's edge are not painted: they are whole once built and shown.
            if (result.wallFirstStrips == 0 && m_slots > 0 && shows() && FirstStripsWhole())
                result.wallFirstStrips = MillisSince(start);
            if (juce::dispatchNextMessageOnSystemQueue(true))
                continue;
            // Idle: a page whose parts are all built and answered is complete once its last
            // changes are on screen (a view that animates keeps invalidating, which is not building).
            if (!m_comms.HasAnswersToCome() && IsPageComplete() && oldPageGone() && shows())
            {
                // A frame can set more going (what waited for it): look again after painting.
                if (window.PaintNow())
                    continue;
                if (result.firstPaint > 0)
                {
                    if (result.whole == 0)
                    {
                        // Whole before its last frame, which changed nothing.
                        result.whole = result.firstPaint;
                        result.wallWhole = result.wallFirstPaint;
                    }
                    break;
                }
            }
            if (Clock::now() > deadline)
            {
                result.gaveUp = true;
                break;
            }
            juce::Thread::sleep(1);
        }
        result.complete = clientMs();
        result.wallComplete = MillisSince(start);
        result.longest = std::max(result.longest, probe.Gap());
        return result;
    }

    MainView& View() noexcept { return *m_view; }
    SwitchComms& Comms() noexcept { return m_comms; }

    static constexpr int kWidth = 1920, kHeight = 1080;
    static constexpr int kGiveUpSeconds = 60;

private:
    /** The plug-in mixer's first 24 strips (or all, if fewer) are built and shown whole. */
    bool FirstStripsWhole() const
    {
        auto* mixer = dynamic_cast<Content::PluginMixer*>(m_view->GetContentZone().GetContent());
        auto* grid = mixer != nullptr ? mixer->GetChannelMixer() : nullptr;
        if (grid == nullptr)
            return false;
        const auto wanted = std::min(m_slots, 24);
        if (grid->GetBottomParts().size() < wanted)
            return false;
        for (int i = 0; i < wanted; ++i)
            if (!grid->GetTopParts()[i]->isVisible() || !grid->GetMiddleParts()[i]->isVisible() ||
                !grid->GetBottomParts()[i]->isVisible())
                return false;
        return true;
    }

    /** The page on screen has every part built and every answer taken. */
    bool IsShownWhole() const
    {
        const auto* content = m_view->GetContentZone().GetContent();
        return (content == nullptr || !content->IsFillingIn()) && !m_comms.HasAnswersToCome() &&
               IsPageComplete();
    }

    /** Nothing queued is left to build: the plug-in mixer's strips are all there. */
    bool IsPageComplete() const
    {
        auto* mixer = dynamic_cast<Content::PluginMixer*>(m_view->GetContentZone().GetContent());
        if (mixer == nullptr)
            return true;
        auto* grid = mixer->GetChannelMixer();
        return !mixer->IsBuildingStrips() && mixer->GetNumPendingStrips() == 0 &&
               (grid == nullptr || grid->GetMiddleParts().size() >= m_slots) &&
               Vantor::PicturePool::Outstanding() == 0;
    }

    SwitchComms m_comms;
    juce::Component m_root;
    std::unique_ptr<MainView> m_view;
    DirtyRegionPainter* m_painter = nullptr;
    int m_slots = 0;
};

/** Sums the switches of a run into its counters. */
class Tally
{
public:
    void Add(const Switch& entered, const Switch& left)
    {
        m_entered.firstPaint += entered.firstPaint;
        m_entered.whole += entered.whole;
        m_entered.complete += entered.complete;
        m_entered.wallFirstPaint += entered.wallFirstPaint;
        m_entered.wallWhole += entered.wallWhole;
        m_entered.wallComplete += entered.wallComplete;
        m_entered.wallFirstStrips += entered.wallFirstStrips;
        m_entered.longest = std::max(m_entered.longest, entered.longest);
        m_left.firstPaint += left.firstPaint;
        m_left.longest = std::max(m_left.longest, left.longest);
        m_gaveUp = m_gaveUp || entered.gaveUp || left.gaveUp;
        ++m_count;
    }

    void Report(benchmark::State& state, const Switch& cold, const Switch& coldLeft) const
    {
        if (m_gaveUp || cold.gaveUp)
            state.SkipWithError("a switch did not complete");
        const auto n = (double)std::max(m_count, 1);
        state.counters["first paint ms"] = m_entered.firstPaint / n;
        state.counters["whole ms"] = m_entered.whole / n;
        state.counters["complete ms"] = m_entered.complete / n;
        state.counters["longest ms"] = m_entered.longest;
        state.counters["wall first paint ms"] = m_entered.wallFirstPaint / n;
        state.counters["wall whole ms"] = m_entered.wallWhole / n;
        state.counters["wall complete ms"] = m_entered.wallComplete / n;
        if (m_entered.wallFirstStrips > 0)
        {
            state.counters["wall 24 strips ms"] = m_entered.wallFirstStrips / n;
            state.counters["cold wall 24 strips ms"] = cold.wallFirstStrips;
        }
        state.counters["leave first paint ms"] = m_left.firstPaint / n;
        state.counters["leave longest ms"] = m_left.longest;
        state.counters["cold first paint ms"] = cold.firstPaint;
        state.counters["cold whole ms"] = cold.whole;
        state.counters["cold wall whole ms"] = cold.wallWhole;
        state.counters["cold longest ms"] = cold.longest;
        state.counters["cold leave first paint ms"] = coldLeft.firstPaint;
        state.counters["cold leave longest ms"] = coldLeft.longest;
    }

private:
    Switch m_entered, m_left;
    int m_count = 0;
    bool m_gaveUp = false;
};

void PageSwitch(benchmark::State& state, PageId page, int slots)
{
    Harness harness(slots);
    const auto from =
        page == ContentIdHelpers::Home ? ContentIdHelpers::ControlSetup : ContentIdHelpers::Home;
    if (from != ContentIdHelpers::Home)
        harness.SwitchTo(from);

    const auto cold = harness.SwitchTo(page);
    const auto coldLeft = harness.SwitchTo(from);

    Tally tally;
    for (auto _ : state)
    {
        const auto entered = harness.SwitchTo(page);
        const auto left = harness.SwitchTo(from);
        state.SetIterationTime(entered.complete / 1000.0);
        tally.Add(entered, left);
    }
    tally.Report(state, cold, coldLeft);
}

void MeterViewSwitch(benchmark::State& state, int view)
{
    using namespace Vantor::ZelProperties;
    Harness harness(BenchmarkComms::kDemoSlots);
    harness.SwitchTo(ContentIdHelpers::PluginMixer);
    auto* mixer = dynamic_cast<Content::PluginMixer*>(harness.View().GetContentZone().GetContent());
    if (mixer == nullptr)
    {
        state.SkipWithError("no plug-in mixer");
        return;
    }
    auto* panel = dynamic_cast<MeterPluginPanel*>(mixer->GetCentreSection().GetMeterPluginPanel());
    auto* shown = panel != nullptr ? dynamic_cast<MeterViewContainer*>(panel->GetViewContainer()) : nullptr;
    if (shown == nullptr)
    {
        state.SkipWithError("no meter window");
        return;
    }
    auto& container = *shown;
    const juce::String viewPath =
        container.GetSelectedPluginPath().Extend("SelectedView.EnumValue").GetPath();
    const int views[] = {MeterPluginOrvoView_Overview, MeterPluginOrvoView_AnalogueMeters,
                         MeterPluginOrvoView_Rta, MeterPluginOrvoView_Loudness};
    const auto previous =
        views[(std::find(std::begin(views), std::end(views), view) - std::begin(views) + 3) % 4];
    const auto select = [&](int wanted)
    {
        ZelProperty_MeterPluginOrvoView message;
        message.set_m_value((MeterPluginOrvoView)wanted);
        const auto kind = MeterViewContainer::PageForSelection(container.GetPluginKind(), wanted);
        return harness.Run([&] { harness.Comms().PostValue(viewPath, message); },
                           [&] { return container.GetPageKind() == kind; });
    };

    select(previous);
    const auto cold = select(view);
    const auto coldLeft = select(previous);

    Tally tally;
    for (auto _ : state)
    {
        const auto entered = select(view);
        const auto left = select(previous);
        state.SetIterationTime(entered.complete / 1000.0);
        tally.Add(entered, left);
    }
    tally.Report(state, cold, coldLeft);
}

const bool registered = []
{
    struct Page
    {
        const char* name;
        PageId page;
        int slots;
        int iterations;
    };
    const Page pages[] = {{"Home", ContentIdHelpers::Home, BenchmarkComms::kDemoSlots, 10},
                          {"ControlSetup", ContentIdHelpers::ControlSetup, BenchmarkComms::kDemoSlots, 10},
                          {"Talon", ContentIdHelpers::TalonLayerConfig, BenchmarkComms::kDemoSlots, 10},
                          {"Spire", ContentIdHelpers::SpireLayerConfig, BenchmarkComms::kDemoSlots, 10},
                          {"PluginMixer/24", ContentIdHelpers::PluginMixer, 24, 5},
                          {"PluginMixer/200", ContentIdHelpers::PluginMixer, 200, 3},
                          {"Brisa", ContentIdHelpers::BrisaMixer, BenchmarkComms::kDemoSlots, 5},
                          {"Mistral", ContentIdHelpers::MistralMixer, BenchmarkComms::kDemoSlots, 5}};
    for (const auto& p : pages)
        benchmark::RegisterBenchmark((juce::String("PageSwitch/") + p.name).toRawUTF8(), PageSwitch, p.page,
                                     p.slots)
            ->Iterations(p.iterations)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);

    using namespace Vantor::ZelProperties;
    const std::pair<const char*, int> views[] = {{"Overview", MeterPluginOrvoView_Overview},
                                                 {"VuPpm", MeterPluginOrvoView_AnalogueMeters},
                                                 {"Rta", MeterPluginOrvoView_Rta},
                                                 {"Loudness", MeterPluginOrvoView_Loudness}};
    for (const auto& [name, view] : views)
        benchmark::RegisterBenchmark((juce::String("PageSwitch/MeterView/") + name).toRawUTF8(),
                                     MeterViewSwitch, view)
            ->Iterations(10)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace
