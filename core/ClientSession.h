#pragma once

#include "ClientWriteQueue.h"
#include "CoreLog.h"
#include "FramedConnection.h"
#include "LogLineLimiter.h"
#include "StudioModel.h"
#include "SubscriptionReport.h"
#include "SubscriptionTable.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <set>
#include <vector>

class TargetedPayload;
struct PacketHeader;

namespace VantorOrvoCore
{

/** The core's end of one client's TCP link: it logs the client in, keeps the link alive with
    heartbeats, drops a client that falls silent, answers subscriptions with the studio's values,
    passes values and commands to the studio, and records which meter groups the client wants.

    Everything runs on the message thread. The session never deletes itself: when the link ends
    it tells its host, which removes it later.
*/
class ClientSession : public FramedConnection, private juce::Timer
{
public:
    /** What a session needs from the service that owns it. */
    class Host
    {
    public:
        virtual ~Host() = default;
        virtual StudioModel& GetStudio() = 0;
        /** Stores a value this session's client sent as a message body; gives the paths to send. */
        virtual juce::Result ApplyClientValue(const juce::String& path, const void* data, size_t size,
                                              juce::StringArray& changedPaths) = 0;
        /** Runs a command this session's client invoked; gives what to send. */
        virtual CommandOutcome ApplyClientCommand(const juce::String& commandPath) = 0;
        /** The studio changed through this session: send the paths to every subscriber and the
            commands to every authorised client. */
        virtual void OnStudioChanged(const juce::StringArray& changedPaths,
                                     const juce::StringArray& clientCommands) = 0;
        virtual void OnClientAuthorised(ClientSession& session) = 0;
        virtual void OnMeterDataRequested(ClientSession& session, int meterGroup) = 0;
        virtual void OnSessionEnded(ClientSession& session) = 0;
        /** This session's client subscribed a leaf of the studio; called before the subscription
            is recorded and answered, so the answer shows what the subscription set going. */
        virtual void OnLeafSubscribed(const juce::String& path) { juce::ignoreUnused(path); }
    };

    static constexpr int kHeartbeatPeriodMs = 1000;
    static constexpr int kSilenceLimitMs = 5000;
    /** Log lines a client's packets may cause per minute; the rest are counted. */
    static constexpr int kInputLinesPerMinute = 20;
    /** Bytes that may wait for a client beyond what its socket holds; a client that lets more
        pile up has stopped reading and is dropped, so that it cannot hold the core up. */
    static constexpr size_t kMaxQueuedBytes = 2 * 1024 * 1024;
    static constexpr int kFlushPeriodMs = 10;
    /** Gathered answers written at once, before the rest of the read is answered. */
    static constexpr size_t kMaxGatheredBytes = 16 * 1024;

    /** With a `poller`, the link is read by it (shared with the other sessions) instead of a
        thread of its own. */
    ClientSession(Host& host, CoreLog& log, int clientId, int loginResult, LinkPoller* poller = nullptr);
    ~ClientSession() override;

    /** Sends the leaf's current value if this client subscribed it. */
    void SendLeafIfSubscribed(const juce::String& path);
    /** Sends a command the client listens for by name (a page command). */
    void SendCommand(const juce::String& name);
    /** Sends the core's disconnect with a reason text, then closes the link. */
    void SendDisconnect(const juce::String& reason);
    /** Answers each later subscription only `ms` milliseconds after it arrived (if it still
        stands), as a slow core would. */
    void SetAnswerDelay(int ms) { m_answerDelayMs = ms; }
    /** From now on sends nothing, so answers nothing, as a hung core would; it still reads
        what the client sends, so the client is never dropped for falling silent itself and
        what the client does about the silence shows. */
    void GoSilent();
    /** Asked from the server's thread when the core is full: a link that has not logged in
        gives its place to a newer one, and is closed at the next housekeeping tick. */
    void GiveWay() { m_givingWay = true; }
    bool IsGivingWay() const { return m_givingWay; }
    /** Linked, not logged in yet, and not giving way. Any thread. */
    bool IsWaitingForLogin() const { return !m_authorised && !m_ended && !m_givingWay; }
    /** Closes the link (if still open) and tells the host; later calls do nothing. */
    void End(const juce::String& why);

    bool IsAuthorised() const { return m_authorised; }
    bool HasEnded() const { return m_ended; }
    int GetClientId() const { return m_clientId; }
    const SubscriptionTable& GetSubscriptions() const { return m_subscriptions; }
    const std::set<int>& GetRequestedMeterGroups() const { return m_meterGroups; }
    /** This client as the subscription report lists it. */
    SubscriptionReport::Client Describe() const;

private:
    void connectionMade() override;
    void connectionLost() override;
    void messageReceived(const juce::MemoryBlock& message) override;
    void readHandled() override;
    void frameRefused(const juce::String& why) override;
    void timerCallback() override;

    void Process(const TargetedPayload& payload);
    void OnSubscribe(const TargetedPayload& payload);
    void OnUnsubscribe(const TargetedPayload& payload);
    void OnValueChanged(const TargetedPayload& payload);
    void OnInvokeCommand(const TargetedPayload& payload);
    void OnLoginRequest();
    void SendLeaf(const juce::String& path);
    /** Sends the value of `leaf`, found by the subscription of `path` (whose id is `targetId`). */
    void SendLeaf(const juce::String& path, juce::int64 targetId, const StudioLeaf& leaf);
    void SendPacket(const juce::MemoryBlock& packet);
    /** Sends a packet of the payload type with the body as it stands, framed in place. */
    void SendPayload(int payloadType, juce::int64 targetId, const juce::MemoryBlock& body);
    /** Writes what has been gathered unless the frames of a read are being answered and less
        than `kMaxGatheredBytes` waits. */
    void WriteGatheredUnlessAnswering();
    /** Writes the frames gathered since the last write, after what waits. */
    void WriteGathered();
    void FlushWrites();
    void OnWriteResult(ClientWriteQueue::Result result);
    juce::String Source() const;
    /** Lines caused by what the client sent: a client that floods the core cannot flood its log. */
    void WarnAboutInput(juce::String text);
    void NoteInput(juce::String text);

    Host& m_host;
    CoreLog& m_log;
    const int m_clientId;
    const int m_loginResult;
    SubscriptionTable m_subscriptions;
    SubscriptionLedger m_ledger;
    LogLineLimiter m_inputLines{kInputLinesPerMinute, 60000};
    juce::String m_connectionName;
    int m_heartbeatsReceived = 0;
    std::set<int> m_meterGroups;
    juce::int64 m_lastReceivedMs = 0;
    // Read by the server's thread when it counts the links the core holds.
    std::atomic<bool> m_authorised{false};
    std::atomic<bool> m_givingWay{false};
    bool m_silent = false;
    std::atomic<bool> m_ended{false};
    int m_answerDelayMs = 0;

    // Writes that the socket did not take at once, and the timer that retries them while any
    // wait.
    struct FlushTimer : juce::Timer
    {
        std::function<void()> onTick;
        void timerCallback() override { onTick(); }
    };
    ClientWriteQueue m_writes{kMaxQueuedBytes};
    FlushTimer m_flushTimer;
    // The answers to what one read of the link brought (a page's hundreds of subscriptions, say)
    // are gathered and written together once they are all made, instead of in a write each; a
    // long batch is written every `kMaxGatheredBytes`, so its first answers do not wait for its
    // last.
    std::vector<juce::uint8> m_gathered;
    bool m_answeringRead = false;
    juce::MemoryBlock m_body; // the body of the leaf being sent, its storage kept between leaves

    JUCE_DECLARE_WEAK_REFERENCEABLE(ClientSession)
};

} // namespace VantorOrvoCore
