/*
 * Runs the core around one studio model. Start loads the model, opens the TCP server and the
 * optional control pipe, sets up announcements and meters, and starts the timer. Client commands
 * and values go to the responders first and then to the studio, and the paths that changed go back
 * through OnStudioChanged to the sessions subscribed to them. The timer drives the rest: timed
 * options, studio time, removal of ended sessions and the idle exit. The server's thread also uses
 * m_sessions, so access to it takes m_sessionsLock.
 */
#include "CoreService.h"

#include "MeterPluginBehaviour.h"
#include "MeterPluginInstances.h"
#include "MeterPluginLoudness.h"
#include "MeterPluginViews.h"
#include "PluginMixerGrid.h"

#include "DefaultStudioData.h"
#include "InterfaceMixerModel.h"
#include "LicenceArchiveWriter.h"
#include "PluginMixerBusComps.h"
#include "PluginMixerStrips.h"
#include "ProfileFiles.h"
#include "PropertyCodec.h"
#include "ReportDumpResponder.h"

#include <algorithm>

namespace VantorOrvoCore
{

namespace
{
const juce::String kSource = "Core";

juce::int64 NowMs()
{
    return juce::Time::currentTimeMillis();
}

juce::int64 SecondsToMs(double seconds)
{
    return static_cast<juce::int64>(seconds * 1000.0);
}
} // namespace

CoreService::CoreService(const CoreOptions& options, CoreLog& log)
    : m_options(options), m_log(log), m_poller(std::make_unique<LinkPoller>())
{
}

CoreService::~CoreService()
{
    // The timer and the server stop first, so no tick and no new session can run into the
    // teardown. The meter sender goes while the studio still exists, because its rules and the
    // simulator's state reader point into it.
    stopTimer();
    if (m_server != nullptr)
        m_server->stop();
    m_announcer.reset();
    m_meterSender.reset();
    m_control.reset();

    // A start that failed before the server listened leaves the port at 0 and writes no exit
    // report. The sessions must still be there, as the report describes them.
    if (m_tcpPort != 0)
        WriteReport("exit");
    const juce::ScopedLock lock(m_sessionsLock);
    // Cleared here rather than with the members, so that the poller the sessions were given is
    // still alive.
    m_sessions.clear();
}

juce::Result CoreService::Start()
{
    juce::String data;
    if (m_options.dataFile == juce::File())
        data = GetDefaultStudioData();
    else if (!m_options.dataFile.existsAsFile())
        return juce::Result::fail("no studio data file " + m_options.dataFile.getFullPathName());
    else
        data = m_options.dataFile.loadFileAsString();

    // Included files come from the compiled-in data, or from beside a data file named on the
    // command line.
    const auto dataFolder = m_options.dataFile.getParentDirectory();
    const auto useEmbedded = m_options.dataFile == juce::File();
    const auto resolver = [dataFolder, useEmbedded](const juce::String& name, juce::String& text)
    {
        if (useEmbedded)
            return ReadDefaultStudioFile(name, text);
        if (auto file = dataFolder.getChildFile(name); file.existsAsFile())
            text = file.loadFileAsString();
        return text.isNotEmpty() ? juce::Result::ok()
                                 : juce::Result::fail("no studio data file " + name + " to include");
    };

    if (auto result = m_studio.LoadFromJson(data, resolver); result.failed())
        return result;
    m_log.Information(kSource, "Studio \"" + m_studio.GetStudioName() + "\" loaded with " +
                                   juce::String(m_studio.GetNumLeaves()) + " properties");
    // Start values and a loaded project are applied before the server opens, so a client's first
    // answers already reflect them.
    if (auto result = ApplyStartValues(); result.failed())
        return result;
    if (m_options.projectLoaded)
        for (const auto& behaviour : m_studio.GetBehaviours())
            if (auto* grid = dynamic_cast<PluginMixerGrid*>(behaviour.get()))
                grid->StartLoaded();
    CreateResponders();

    // Both callbacks run on the server's thread. The room check gives up the lock before
    // CreateSession takes it again for the link it let in.
    m_server = std::make_unique<CoreServer>(
        m_log, [this] { return CreateSession(); },
        [this]
        {
            // Ended sessions wait here for the next housekeeping tick (a few milliseconds):
            // counting them keeps the bound on what the core holds, not only on the live links.
            const juce::ScopedLock lock(m_sessionsLock);
            // Sessions giving way are left out of held but still count in m_sessions.size().
            // Sessions are appended as they arrive, so the first one found waiting for its login
            // is the oldest.
            int held = 0;
            ClientSession* oldestWaiting = nullptr;
            for (auto* session : m_sessions)
            {
                if (session->IsGivingWay())
                    continue;
                ++held;
                if (oldestWaiting == nullptr && session->IsWaitingForLogin())
                    oldestWaiting = session;
            }
            // Were kMaxSessions 8: with 8 held, one of them waiting for its login, that one gives
            // way and the new link comes in, so the list grows to 9. It can go on growing this way
            // until it has 16 entries; then links are refused until housekeeping removes some.
            if (held < kMaxSessions)
                return true;
            // Full: the oldest link that has not logged in gives way, so that links which never
            // log in cannot keep a client out. Those giving way still count towards a bound
            // of their own until housekeeping closes them.
            if (oldestWaiting == nullptr || m_sessions.size() >= 2 * kMaxSessions)
                return false;
            oldestWaiting->GiveWay();
            return true;
        });
    if (!m_server->beginWaitingForSocket(m_options.tcpPort, "127.0.0.1"))
        return juce::Result::fail("cannot listen on TCP port " + juce::String(m_options.tcpPort));
    // With port 0 the system picks the port, so the number is read back for the log and the
    // announcements.
    m_tcpPort = m_server->getBoundPort();
    m_log.Information(kSource, "Listening on 127.0.0.1:" + juce::String(m_tcpPort));

    if (m_options.controlPipe != juce::File())
    {
        juce::String error;
        m_control = CoreControl::Open(m_options.controlPipe, error);
        if (m_control == nullptr)
            return juce::Result::fail(error);
        m_log.Information(kSource, "Reading instructions from " + m_options.controlPipe.getFullPathName());
    }
    WriteReport("start");

    m_announcer = std::make_unique<Announcer>(m_log, m_options.announcePort, m_tcpPort,
                                              m_options.announceVersionMajor, m_options.announceVersionMinor);
    // A client may already be connected by now, which is why UpdateMeterGroups copes with a
    // missing sender. StartMeterPlugin and ConnectMeterRules need the sender, so they follow it.
    m_meterSender = std::make_unique<MeterSender>(m_log, m_options.meterPort, m_studio.GetMeterSources());
    if (m_options.stillMeters)
        m_meterSender->HoldProgrammesStill();
    StartMeterPlugin();
    ConnectMeterRules();
    m_announcer->SetActive(true);
    // Both clocks start here, so the time spent loading counts neither as idle time nor as studio
    // time.
    m_lastClientSeenMs = NowMs();
    m_lastTickMs = NowMs();
    startTimer(kHousekeepingPeriodMs);
    return juce::Result::ok();
}

namespace
{
/** A value as the command line writes it: true, false, a number, or else a text (which an
    enumeration leaf reads as an enumerator's name). */
juce::var ReadCommandLineValue(const juce::String& text)
{
    // The match is exact: "True" stays a text. Further down, "-3" gives the integer -3, "0.5" a
    // double, and "1.2.3" or a lone "-" a text.
    if (text == "true" || text == "false")
        return text == "true";
    const auto digits = text.startsWithChar('-') ? text.substring(1) : text;
    if (digits.isNotEmpty() && digits.containsOnly("0123456789"))
        return text.getLargeIntValue();
    if (digits.isNotEmpty() && digits.containsOnly("0123456789.") &&
        digits.indexOfChar('.') == digits.lastIndexOfChar('.'))
        return text.getDoubleValue();
    return text;
}
} // namespace

void CoreService::StartMeterPlugin()
{
    if (m_options.meterPluginChurn)
        for (const auto& behaviour : m_studio.GetBehaviours())
            if (auto* instances = dynamic_cast<MeterPluginInstances*>(behaviour.get()))
                instances->StartChurn(m_studio);

    // The first meter plug-in found gets the simulator and ends the method; a studio without one
    // gets none.
    for (const auto& behaviour : m_studio.GetBehaviours())
    {
        auto* meterPlugin = dynamic_cast<MeterPluginBehaviour*>(behaviour.get());
        if (meterPlugin == nullptr)
            continue;

        // Views and loudness are optional: they stay null when the studio lacks them, and the
        // reader below then uses a reset count of 0 and leaves loudness off.
        MeterPluginViews* views = nullptr;
        for (const auto& other : m_studio.GetBehaviours())
            if (auto* found = dynamic_cast<MeterPluginViews*>(other.get()))
                views = found;

        MeterPluginLoudness* loudness = nullptr;
        for (const auto& other : m_studio.GetBehaviours())
            if (auto* found = dynamic_cast<MeterPluginLoudness*>(other.get()))
                loudness = found;

        // The reader fetches the leaves anew at each call, so the simulator follows later changes
        // to them. It holds plain pointers to behaviours the studio owns, so the simulator must
        // not outlive the studio.
        const auto readState = [this, meterPlugin, views, loudness]
        {
            MeterPluginSimulator::State state;
            // Kind 139 is metered in group 9 and other kinds in group 5. Loudness further down
            // depends on group 9, so it is off for those.
            state.meterGroup = meterPlugin->GetPluginKind(m_studio) == 139 ? 9 : 5;
            state.slot = meterPlugin->GetSlot(m_studio);
            state.channelCount = meterPlugin->GetChannelCount(m_studio);
            state.fadeTime = meterPlugin->GetFadeTime(m_studio);
            const auto readInt = [this, meterPlugin](const char* leaf, int fallback)
            {
                const auto* found = m_studio.FindLeaf(meterPlugin->GetNode() + "." + leaf);
                return found != nullptr && !found->value.isVoid() ? static_cast<int>(found->value) : fallback;
            };
            state.vuPpmMode = readInt("AnalogueMetersMode.EnumValue", 0);
            state.vuPpmPeakHold = readInt("AnalogueMetersPeakHold.EnumValue", 1);
            state.vuPpmValues = readInt("VuPpmConfiguration.NumEnabledValues", 2);
            state.resetCount = views != nullptr ? views->GetResetCount() : 0;
            state.rtaWeighting = readInt("RtaWeighting.EnumValue", 0);
            state.rtaAveraging = readInt("RtaAveraging.EnumValue", 1);
            state.rtaPeakHold = readInt("RtaPeakHold.EnumValue", 3);
            state.loudness = loudness != nullptr && state.meterGroup == 9;
            if (state.loudness)
            {
                auto& l = state.loudnessState;
                l.operation = readInt("LoudnessMeasurementOperation.EnumValue", l.operation);
                l.play = readInt("LoudnessPlay.BoolLedState", 1) != 0;
                l.autoScroll = readInt("LoudnessHistoryAutoScroll.BoolLedState", 1) != 0;
                l.displayRelative = readInt("LoudnessMeterDisplayRelative.BoolLedState", 0) != 0;
                const auto* target =
                    m_studio.FindLeaf(meterPlugin->GetNode() + ".LoudnessIntegratedTarget.Value.InputValue");
                if (target != nullptr && !target->value.isVoid())
                    l.target = static_cast<double>(target->value);
                l.scrollMs = loudness->TakeScroll();
                l.resetCount = loudness->GetResetCount();
            }
            return state;
        };
        m_meterSender->SetMeterPluginSimulator(
            std::make_unique<MeterPluginSimulator>(readState, m_options.stillMeters));
        if (m_options.meterPluginCycle)
            meterPlugin->StartCycling(m_studio);
        return;
    }
}

juce::Result CoreService::ApplyStartValues()
{
    // Entries are applied in the order given, so the last one for a path wins. The first equals
    // sign ends the path: "A.B=x=y" sets A.B to the text x=y.
    for (const auto& entry : m_options.startValues)
    {
        const auto path = entry.upToFirstOccurrenceOf("=", false, false).trim();
        const auto text = entry.fromFirstOccurrenceOf("=", false, false).trim();
        const auto* leaf = m_studio.FindLeaf(path);
        if (leaf == nullptr || leaf->messageType.isEmpty())
            return juce::Result::fail("--start-value: the studio has no leaf " + path);

        // SetValue fills this list for telling clients; it is dropped because none can be
        // connected yet.
        juce::StringArray changed;
        if (auto result = m_studio.SetValue(path, ReadCommandLineValue(text), changed); result.failed())
            return juce::Result::fail("--start-value " + entry + ": " + result.getErrorMessage());
        m_log.Information(kSource, "Starting with " + path + " = " + text);
    }
    return juce::Result::ok();
}

void CoreService::CreateResponders()
{
    const auto dumpFolder = m_options.dumpFolder != juce::File() ? m_options.dumpFolder
                                                                 : ReportDumpResponder::DefaultDumpFolder();
    // The order counts: client commands and values are offered in this order, and the first
    // responder that takes one ends the search.
    m_responders.clear();
    m_responders.push_back(
        std::make_unique<ReportDumpResponder>(m_studio, m_log, dumpFolder, m_options.dumpEchoDelayMs));
    m_responders.push_back(std::make_unique<LicenceArchiveWriter>(m_studio, m_log));
    m_responders.push_back(std::make_unique<ProfileFiles>(m_studio, m_log,
                                                          m_options.profileFolder != juce::File()
                                                              ? m_options.profileFolder
                                                              : CoreOptions::DefaultProfileFolder()));
}

void CoreService::FollowClientChanges(juce::StringArray& changedPaths)
{
    // Gathered apart, so the additions of one responder do not show up as client changes to the
    // next. Merging skips duplicates: {a, b} and {b, c} become {a, b, c}, so the shared leaf is
    // not sent twice.
    juce::StringArray further;
    for (auto& responder : m_responders)
        responder->OnClientChanged(changedPaths, further);
    for (const auto& path : further)
        changedPaths.addIfNotAlreadyThere(path);
}

// A command a responder takes does not reach the studio. Nothing is sent to clients here; the
// caller passes the outcome to OnStudioChanged, as HandleControlLine does.
CommandOutcome CoreService::ApplyClientCommand(const juce::String& commandPath)
{
    CommandOutcome outcome;
    for (auto& responder : m_responders)
        if (responder->TakeClientCommand(commandPath, outcome.changedPaths))
        {
            outcome.recognised = true;
            return outcome;
        }
    outcome = m_studio.InvokeCommand(commandPath);
    FollowClientChanges(outcome.changedPaths);
    return outcome;
}

juce::Result CoreService::ApplyClientValue(const juce::String& path, const void* data, size_t size,
                                           juce::StringArray& changedPaths)
{
    // Responders take a decoded value, so the body is decoded for them first, and one that cannot
    // be decoded is refused before a responder or the studio is given it. If no responder takes
    // the value, the studio gets the original bytes.
    if (const auto* leaf = m_studio.FindLeaf(path); leaf != nullptr && leaf->messageType.isNotEmpty())
    {
        juce::var value;
        if (auto result = PropertyCodec::Decode(leaf->messageType, data, size, value); result.failed())
            return result;
        for (auto& responder : m_responders)
            if (responder->TakeClientValue(path, value, changedPaths))
                return juce::Result::ok();
    }
    auto result = m_studio.SetValueFromBody(path, data, size, changedPaths);
    if (result.wasOk())
        FollowClientChanges(changedPaths);
    return result;
}

FramedConnection* CoreService::CreateSession()
{
    // Runs on the server's thread; the lock covers both the list and the counter of client ids.
    // The list owns the session, and the answer delay is set before CoreServer gives the session
    // its socket.
    const juce::ScopedLock lock(m_sessionsLock);
    auto* session = m_sessions.add(
        new ClientSession(*this, m_log, m_nextClientId++, m_options.loginResult, m_poller.get()));
    session->SetAnswerDelay(m_options.answerDelayMs);
    return session;
}

// Copies the pointers under the lock and returns without it, so callers can send without holding
// up the server's thread. A pointer lasts until RemoveEndedSessions deletes its session, so use
// the result at once and do not store it.
juce::Array<ClientSession*> CoreService::GetLiveSessions()
{
    juce::Array<ClientSession*> live;
    const juce::ScopedLock lock(m_sessionsLock);
    for (auto* session : m_sessions)
        if (!session->HasEnded())
            live.add(session);
    return live;
}

void CoreService::OnStudioChanged(const juce::StringArray& changedPaths,
                                  const juce::StringArray& clientCommands)
{
    for (auto* session : GetLiveSessions())
    {
        // Values go out before commands, so a client that acts on a command has already been sent
        // the leaves that changed with it.
        for (const auto& path : changedPaths)
            session->SendLeafIfSubscribed(path);
        for (const auto& command : clientCommands)
            session->SendCommand(command);
    }
}

void CoreService::OnClientAuthorised(ClientSession& session)
{
    // 0 stands for no authorisation yet. Later clients leave the time alone, so --silent-after and
    // --disconnect-after count from the first one.
    if (m_firstAuthorisationMs == 0)
        m_firstAuthorisationMs = NowMs();
    // The command is stored with the client's id and not a pointer, as the session may be gone
    // when it falls due.
    if (m_options.pageCommand.isNotEmpty())
        m_pendingCommands.add({session.GetClientId(),
                               NowMs() + SecondsToMs(m_options.pageCommandAfterSeconds),
                               m_options.pageCommand});
}

void CoreService::OnMeterDataRequested(ClientSession&, int)
{
    UpdateMeterGroups();
}

void CoreService::AdvanceStudioTime(juce::StringArray& changed)
{
    // The studio's own time runs at the command line's scale.
    const auto now = NowMs();
    // Kept as a double so slow scales lose nothing: at 0.1 a step of 5 ms adds 0.5 ms, which a
    // whole number would drop. At 100 the same step adds 500 ms.
    m_studioTimeMs += static_cast<double>(now - m_lastTickMs) * m_options.timeScale;
    // Moved on at each call, so a subscription and the next tick do not count the same time twice.
    m_lastTickMs = now;
    m_studio.Tick(static_cast<juce::int64>(m_studioTimeMs), changed);
}

void CoreService::OnLeafSubscribed(const juce::String& path)
{
    // What a subscription starts counts from the moment it came, not from the last housekeeping
    // tick, which may be most of a period (or, on a loaded machine, more) ago.
    juce::StringArray changed;
    AdvanceStudioTime(changed);
    m_studio.NoteSubscription(path, changed);
    if (!changed.isEmpty())
        OnStudioChanged(changed, {});
}

void CoreService::OnSessionEnded(ClientSession&)
{
    // Removed at the next housekeeping tick, outside the session's own callbacks.
}

void CoreService::UpdateMeterGroups()
{
    if (m_meterSender == nullptr)
        return;
    std::set<int> groups;
    for (auto* session : GetLiveSessions())
        if (session->IsAuthorised())
            groups.insert(session->GetRequestedMeterGroups().begin(),
                          session->GetRequestedMeterGroups().end());
    m_meterSender->SetRequestedGroups(groups);
}

void CoreService::RemoveEndedSessions()
{
    // The sessions are moved out under the lock and destroyed when this list goes out of scope,
    // after the lock is released, so their teardown does not block the server's thread.
    juce::OwnedArray<ClientSession> ended;
    {
        const juce::ScopedLock lock(m_sessionsLock);
        for (int i = m_sessions.size(); --i >= 0;)
            if (m_sessions[i]->HasEnded())
                ended.add(m_sessions.removeAndReturn(i));
    }
    if (m_options.reportFile != juce::File())
        for (auto* session : ended)
        {
            // Described before they are destroyed, for later reports. The oldest entries fall out
            // beyond kEndedClientsReported, so a long run does not grow the list without end.
            m_endedClients.push_back(session->Describe());
            if (m_endedClients.size() > kEndedClientsReported)
                m_endedClients.pop_front();
        }
    if (!ended.isEmpty())
        UpdateMeterGroups();
}

void CoreService::DisconnectAll(const juce::String& reason)
{
    for (auto* session : GetLiveSessions())
        session->SendDisconnect(reason);
}

void CoreService::ApplyTimedBehaviour()
{
    const auto now = NowMs();
    // Both timed options need a first authorisation, a flag saying they have not acted yet and a
    // limit that is not negative. With the first login at 10000 ms and --silent-after 2.5, the
    // core falls silent on the first tick at or after 12500 ms.
    if (m_firstAuthorisationMs != 0 && !m_silent && m_options.silentAfterSeconds >= 0.0 &&
        now - m_firstAuthorisationMs >= SecondsToMs(m_options.silentAfterSeconds))
    {
        // The flag also keeps timerCallback from switching the announcer on again and from sending
        // a goodbye on quitting.
        m_silent = true;
        m_log.Information(kSource, "Going silent, as the command line asked");
        m_announcer->SetActive(false);
        m_meterSender->Stop();
        for (auto* session : GetLiveSessions())
            session->GoSilent();
    }

    if (m_firstAuthorisationMs != 0 && !m_disconnectSent && m_options.disconnectAfterSeconds >= 0.0 &&
        now - m_firstAuthorisationMs >= SecondsToMs(m_options.disconnectAfterSeconds))
    {
        m_disconnectSent = true;
        DisconnectAll("The core asked to disconnect");
    }

    // Backwards, so an entry can be removed during the walk. The copy is needed because the entry
    // is gone before its name is sent. If the client has left, no session matches and the command
    // is dropped.
    for (int i = m_pendingCommands.size(); --i >= 0;)
    {
        const auto pending = m_pendingCommands[i];
        if (now < pending.dueMs)
            continue;
        m_pendingCommands.remove(i);
        for (auto* session : GetLiveSessions())
            if (session->GetClientId() == pending.clientId)
                session->SendCommand(pending.name);
    }
}

// The rules point at behaviours the studio owns and ask them for the current state, so switches
// changed later take effect without connecting again. Call it once m_meterSender exists.
void CoreService::ConnectMeterRules()
{
    // Meters whose processor changes nothing read 0, as the studio's switches say.
    for (const auto& behaviour : m_studio.GetBehaviours())
    {
        if (auto* busComps = dynamic_cast<PluginMixerBusComps*>(behaviour.get()))
            for (const auto group :
                 {PluginMixerBusComps::kNativeMeterGroup, PluginMixerBusComps::kGenericMeterGroup})
                m_meterSender->SetSlotHoldRule(group, PluginMixerBusComps::kGainReductionDataType,
                                               [busComps](int slot)
                                               { return busComps->GainReductionHeldAt(slot); });

        if (auto* strips = dynamic_cast<PluginMixerStrips*>(behaviour.get()))
            for (const auto group : PluginMixerStrips::kMeterGroups)
            {
                for (const auto type :
                     {PluginMixerStrips::kCompGainDataType, PluginMixerStrips::kGateGainDataType})
                    m_meterSender->SetSlotHoldRule(group, type,
                                                   [this, strips, group](int slot)
                                                   { return strips->DynamicsHeldAt(m_studio, group, slot); });
                m_meterSender->SetSlotFloorRule(group, PluginMixerStrips::kGateGainDataType,
                                                [this, strips, group](int slot)
                                                { return strips->GateFloorAt(m_studio, group, slot); });
            }

        if (auto* mixer = dynamic_cast<InterfaceMixerModel*>(behaviour.get()))
        {
            m_meterSender->SetHoldRule(InterfaceMixerModel::kMeterGroup,
                                       InterfaceMixerModel::kGainReductionDataType,
                                       [this, mixer] {
                                           // An empty optional lets the meter move, and 0.0f holds
                                           // it at 0.
                                           return mixer->IsCompressing(m_studio) ? std::optional<float>()
                                                                                 : std::optional<float>(0.0f);
                                       });
            for (const auto type : mixer->GetLevelMeterDataTypes())
            {
                m_meterSender->SetSlotHoldRule(InterfaceMixerModel::kMeterGroup, type,
                                               [this, mixer, type](int slot)
                                               { return mixer->LevelHeldAt(m_studio, type, slot); });
                m_meterSender->SetPeakHoldRule(InterfaceMixerModel::kMeterGroup, type,
                                               [this, mixer, type]
                                               { return mixer->PeakHoldOf(m_studio, type); });
            }
            // This one runs the other way, from the model to the sender. The sender is tested
            // because the destructor takes it away before the studio.
            mixer->SetMeterHoldsClearer(
                [this](int group, int dataType, bool overloads)
                {
                    if (m_meterSender != nullptr)
                        m_meterSender->ClearHolds(group, dataType, overloads);
                });
        }
    }
}

void CoreService::WriteReport(const juce::String& request)
{
    if (m_options.reportFile == juce::File())
        return;

    // RemoveEndedSessions moves a session from m_sessions to m_endedClients, so no client is
    // listed twice. One that has ended but is not yet removed is still found among the sessions.
    std::vector<SubscriptionReport::Client> clients(m_endedClients.begin(), m_endedClients.end());
    {
        const juce::ScopedLock lock(m_sessionsLock);
        for (auto* session : m_sessions)
            clients.push_back(session->Describe());
    }
    // Ids count up as links arrive, so this puts the clients in the order they connected.
    std::sort(clients.begin(), clients.end(),
              [](const auto& a, const auto& b) { return a.clientId < b.clientId; });

    if (!SubscriptionReport::Write(m_options.reportFile, request, clients))
        m_log.Warning(kSource,
                      "Cannot write the subscription report " + m_options.reportFile.getFullPathName());
}

bool CoreService::DropInterfaceDsp(const juce::String& arguments)
{
    // "Brisa 3": the model's mixer DSP goes away for that many seconds of studio time.
    const auto model = arguments.upToFirstOccurrenceOf(" ", false, false);
    const auto seconds = arguments.fromFirstOccurrenceOf(" ", false, false).trim();
    // Without a space the second part is empty, so a model name alone is refused, as is a negative
    // time.
    if (model.isEmpty() || !seconds.containsOnly("0123456789.") || seconds.isEmpty())
        return false;
    for (const auto& behaviour : m_studio.GetBehaviours())
        if (auto* mixer = dynamic_cast<InterfaceMixerModel*>(behaviour.get()))
        {
            juce::StringArray changed;
            if (!mixer->DropDsp(m_studio, model, seconds.getDoubleValue(), changed))
                return false;
            OnStudioChanged(changed, {});
            return true;
        }
    return false;
}

void CoreService::SetLeafValue(const juce::String& assignment)
{
    // As the host would change it by itself (a project's track count, say): the clients that
    // subscribed to the leaf hear the new value.
    const auto path = assignment.upToFirstOccurrenceOf("=", false, false).trim();
    const auto text = assignment.fromFirstOccurrenceOf("=", false, false).trim();
    const auto* leaf = m_studio.FindLeaf(path);
    juce::StringArray changed;
    const auto result = leaf != nullptr && leaf->messageType.isNotEmpty()
                            ? m_studio.SetValue(path, ReadCommandLineValue(text), changed)
                            : juce::Result::fail("the studio has no leaf " + path);
    if (result.failed())
    {
        m_log.Warning(kSource,
                      "Cannot set " + assignment + " from the control pipe: " + result.getErrorMessage());
        return;
    }
    OnStudioChanged(changed, {});
}

// A known word with a missing or unfit argument falls through to the warning at the end, as does a
// drop that DropInterfaceDsp refuses.
void CoreService::HandleControlLine(const juce::String& line)
{
    // A line without a space becomes the word whole, with an empty rest: "report" passes "report"
    // on as the request, while "report second" passes "second".
    const auto word = line.upToFirstOccurrenceOf(" ", false, false);
    const auto rest = line.fromFirstOccurrenceOf(" ", false, false).trim();

    if (word == "report")
        WriteReport(rest.isEmpty() ? word : rest);
    else if (word == "page-command" && rest.isNotEmpty() && !rest.containsChar(' '))
    {
        for (auto* session : GetLiveSessions())
            session->SendCommand(rest);
    }
    else if (word == "invoke" && rest.isNotEmpty() && !rest.containsChar(' '))
    {
        // As if a client had pressed the control: tests drive the studio this way.
        const auto outcome = ApplyClientCommand(rest);
        OnStudioChanged(outcome.changedPaths, outcome.clientCommands);
    }
    else if (word == "set" && rest.containsChar('='))
        SetLeafValue(rest);
    else if (word != "dsp-drop" || !DropInterfaceDsp(rest))
        m_log.Warning(kSource, "Unknown instruction on the control pipe: \"" + line + "\"");
}

void CoreService::timerCallback()
{
    // Quitting waits for a tick, so it happens on the timer's thread and not inside whatever asked
    // for it. The timer stops first, so this runs once.
    if (m_quitRequested)
    {
        stopTimer();
        if (!m_silent)
            DisconnectAll("The core is shutting down");
        juce::MessageManager::getInstance()->stopDispatchLoop();
        return;
    }

    if (m_control != nullptr)
        for (const auto& line : m_control->ReadLines())
            HandleControlLine(line);

    ApplyTimedBehaviour();
    for (auto* session : GetLiveSessions())
        if (session->IsGivingWay())
            session->End("a newer connection took its place before it logged in");
    RemoveEndedSessions();

    juce::StringArray timed;
    AdvanceStudioTime(timed);
    if (!timed.isEmpty())
        OnStudioChanged(timed, {});

    juce::StringArray changed;
    // Responders get the real clock, so --time-scale does not change the time they are given.
    for (auto& responder : m_responders)
        responder->Tick(NowMs(), changed);
    if (!changed.isEmpty())
        OnStudioChanged(changed, {});

    // Announce only while no client is connected (and the core is not playing dead).
    bool anyConnected = false;
    for (auto* session : GetLiveSessions())
        anyConnected = anyConnected || session->isConnected();
    m_announcer->SetActive(!anyConnected && !m_silent);

    // With --idle-exit 5, the core asks to quit on the first tick 5 s or more after the last one
    // that saw a connection. A negative limit turns this off, and a core no client has reached
    // counts from Start.
    if (anyConnected)
        m_lastClientSeenMs = NowMs();
    else if (m_options.idleExitSeconds >= 0.0 &&
             NowMs() - m_lastClientSeenMs >= SecondsToMs(m_options.idleExitSeconds))
    {
        m_log.Information(kSource,
                          "No client for " + juce::String(m_options.idleExitSeconds) + " s; exiting");
        RequestQuit();
    }
}

} // namespace VantorOrvoCore
