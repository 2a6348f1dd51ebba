#pragma once

#include "Announcer.h"
#include "ClientSession.h"
#include "ClientValueResponder.h"
#include "CoreControl.h"
#include "CoreLog.h"
#include "CoreOptions.h"
#include "CoreServer.h"
#include "MeterSender.h"
#include "StudioModel.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

namespace VantorOrvoCore
{

/** The stand-in core as a whole: the studio, the TCP server and its client sessions, the
    announcer and the meter sender, and the misbehaviours the command line asks for.
    Lives and works on the message thread (new links arrive on the server's thread, and one
    poller thread reads every link, whatever their number). */
class CoreService : public ClientSession::Host, private juce::Timer
{
public:
    CoreService(const CoreOptions& options, CoreLog& log);
    ~CoreService() override;

    /** Loads the studio, opens the TCP port and starts announcing. */
    juce::Result Start();

    /** Disconnects every client with the core's own disconnect (used when the core shuts down). */
    void DisconnectAll(const juce::String& reason);

    int GetTcpPort() const { return m_tcpPort; }

    /** Asks the service to stop the message loop at its next housekeeping tick; safe from any thread. */
    void RequestQuit() { m_quitRequested = true; }

    // ClientSession::Host
    StudioModel& GetStudio() override { return m_studio; }
    juce::Result ApplyClientValue(const juce::String& path, const void* data, size_t size,
                                  juce::StringArray& changedPaths) override;
    CommandOutcome ApplyClientCommand(const juce::String& commandPath) override;
    void OnStudioChanged(const juce::StringArray& changedPaths,
                         const juce::StringArray& clientCommands) override;
    void OnClientAuthorised(ClientSession& session) override;
    void OnMeterDataRequested(ClientSession& session, int meterGroup) override;
    void OnSessionEnded(ClientSession& session) override;
    void OnLeafSubscribed(const juce::String& path) override;

private:
    static constexpr int kHousekeepingPeriodMs = 50;
    /** Ended clients the report goes on listing, the most recent ones: enough for a test to see
        what a client left behind, while clients that come and go cost the core nothing lasting. */
    static constexpr size_t kEndedClientsReported = 32;
    /** Links served at once; a studio has a handful of clients. Further links are closed at once,
        unless one of those served has not logged in: that one then gives way to the newcomer. */
    static constexpr int kMaxSessions = 64;

    struct PendingCommand
    {
        int clientId = 0;
        juce::int64 dueMs = 0;
        juce::String name;
    };

    FramedConnection* CreateSession();
    void timerCallback() override;
    void RemoveEndedSessions();
    void ApplyTimedBehaviour();
    void UpdateMeterGroups();
    void CreateResponders();
    /** Gives the leaves the command line names their start values. */
    juce::Result ApplyStartValues();
    /** Simulates the selected meter plug-in's meters, when the studio has one. */
    void StartMeterPlugin();
    /** Tells the meter simulation which meters the studio's switches and controls hold or shape. */
    void ConnectMeterRules();
    /** Tells the responders what the studio changed for a client, and adds what they change. */
    void FollowClientChanges(juce::StringArray& changedPaths);
    juce::Array<ClientSession*> GetLiveSessions();
    /** The control pipe's "dsp-drop MODEL SECONDS"; false when it names no mixer page. */
    bool DropInterfaceDsp(const juce::String& arguments);
    /** The control pipe's "set PATH=VALUE", the value written as --start-value writes it. */
    void SetLeafValue(const juce::String& assignment);
    void HandleControlLine(const juce::String& line);
    /** Writes the subscription report, when the command line asked for one. */
    void WriteReport(const juce::String& request);
    /** Brings the studio's time up to now and runs what fell due by then. */
    void AdvanceStudioTime(juce::StringArray& changed);

    const CoreOptions m_options;
    CoreLog& m_log;
    StudioModel m_studio;
    std::vector<std::unique_ptr<ClientValueResponder>> m_responders;
    std::unique_ptr<CoreServer> m_server;
    std::unique_ptr<Announcer> m_announcer;
    std::unique_ptr<MeterSender> m_meterSender;
    std::unique_ptr<CoreControl> m_control;

    // Reads every session's link on one thread; outlives the sessions.
    std::unique_ptr<LinkPoller> m_poller;
    juce::CriticalSection m_sessionsLock; // the server's thread adds sessions
    juce::OwnedArray<ClientSession> m_sessions;
    int m_nextClientId = 1;
    // Clients whose sessions are gone, as the report keeps listing them (kept only when a report
    // is asked for).
    std::deque<SubscriptionReport::Client> m_endedClients;

    int m_tcpPort = 0;
    juce::int64 m_firstAuthorisationMs = 0;
    juce::int64 m_lastClientSeenMs = 0;
    juce::int64 m_lastTickMs = 0;
    double m_studioTimeMs = 0.0;
    bool m_silent = false;
    bool m_disconnectSent = false;
    juce::Array<PendingCommand> m_pendingCommands;
    std::atomic<bool> m_quitRequested{false};
};

} // namespace VantorOrvoCore
