#pragma once

#include "CommsAlertPresenter.h"
#include "CommsTimeSource.h"
#include "LogLineLimiter.h"
#include "PacketListener.h"
#include "PacketListenerList.h"
#include "VantorOrvoTraceSource.h"
#include "VantorOrvoVmPath.h"
#include "VantorPacket.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace google::protobuf
{
class Message;
}

class TCPClientConnection;
class ConnectionEventListener;

/** State of the link to the core. */
enum EConnectionState
{
    StateNotConnected = 0,
    StateConnecting = 1,
    StateAuthenticationRequired = 2, // never entered
    StateAwaitingAuthorisation = 3,
    StateConnected = 4
};

/** The client's single gateway to the core.

    Keeps the table of packet listeners by target id, subscribes paths, sends
    values and commands, dispatches received packets, keeps the link alive
    with heartbeats and times out a silent core, and receives meter datagrams
    on its own thread ("Comms Manager UDP Thread") for its 50 ms timer to hand
    out on the message thread.

    A path is subscribed at the core once, however many listeners it has: the
    first listener sends the subscribe, the last one to leave the unsubscribe,
    and in between the last value received for the path is kept, so that a
    listener joining later is served that value (on a later message, to it
    alone) instead of asking the core again. A listener stands in a list once.

    Locks are always taken in the order: datagram queue, listener table,
    connection. Listeners are never called with the listener-table lock held.
*/
class CommsManager : public juce::Component, public PacketListener, public juce::Timer, public juce::Thread
{
public:
    enum EClientDisconnectReason
    {
        ReasonShuttingDown = 1,
        ReasonNewCoreAnnounced = 2,
        ReasonServerRequest = 3,
        ReasonLoginFailed = 4,
        ReasonBanned = 5,
        ReasonTooManyClients = 6,
        ReasonHeartbeatTimeout = 7,
        ReasonConnectionLost = 8
    };

    enum ELoginResult
    {
        LoginAccepted = 0,
        LoginRefused = 1,
        LoginBanned = 2,
        LoginTooManyClients = 3
    };

    static constexpr int defaultMeterPort = 16010;
    static constexpr int tickPeriodMs = 50;
    static constexpr int heartbeatPeriodMs = 1000;
    static constexpr int timeoutMs = 5000;
    static constexpr int closePauseMs = 2000;

    /** What differs between the program and a test. The defaults are the
        program's. */
    struct Settings
    {
        CommsTimeSource* timeSource = nullptr; // null: the system clock
        CommsAlertPresenter* alerts = nullptr; // null: the framework's message boxes
        int meterPort = defaultMeterPort;
        bool shutDownProtobufLibrary = true; // the process-wide manager ends protobuf's life
    };

    CommsManager();
    explicit CommsManager(const Settings& settings);
    ~CommsManager() override;

    //==============================================================================
    // Listener table, subscriptions and sending. Virtual so that a recording
    // double can stand in for the manager in widget tests.

    /** Appends `listener` to the list of hash(path) (once) and records the path
        on the listener. The path's first listener subscribes it at the core; a
        later one is served the path's last value on a later message, or waits
        with the others for the first. Returns the target id. */
    virtual juce::int64 RegisterForNotifications(PacketListener* listener, const juce::String& fullPath);

    /** The full path of `leaf` below `base` (as `VantorOrvoVmPath::Extend` builds
        it): the table's own string when that path has listeners, so that the
        thousands of widgets of a page bound to one leaf share one copy instead
        of building one each; otherwise built. */
    juce::String FullPathOf(const VantorOrvoVmPath& base, const juce::String& leaf) const;

    /** Removes `listener` from the lists of every path it recorded; a path left
        without listeners is unsubscribed and its value forgotten. */
    virtual void UnregisterForNotifications(PacketListener* listener);

    /** Removes `listener` from one path's list; a path left without listeners
        is unsubscribed and its value forgotten. */
    virtual void UnRegisterSpecificPropertyForNotifications(PacketListener* listener,
                                                            const juce::String& fullPath);

    /** Sends `message` as the new value of `fullPath`. */
    virtual void SendValueChangedMsg(const juce::String& fullPath,
                                     std::unique_ptr<google::protobuf::Message> message);

    /** Sends `text` as a `ZelProperty_String` value of `fullPath`. */
    virtual void SendValueChangedMsg(const juce::String& fullPath, const juce::String& text);

    /** Sends integer values; the base does nothing. */
    virtual void SendValueChangedMsg(const juce::String& fullPath, const int* values, int count);

    /** Invokes a command at the core, only while linked and authorised with a
        client id; otherwise the command is dropped. */
    virtual void CallInvokeCommandFor(const juce::String& command);

    /** The single writer of TCP packets: wraps `payload` in a packet carrying
        the current client id and writes it as one frame, if linked. */
    void SendGUIInteraction(std::unique_ptr<PacketPayload> payload);

    /** While one lives, what the message thread sends is gathered and written in
        one go when the outermost ends, in the order it was sent: leaving or
        building a page of thousands of listeners then costs one write instead of
        one per path. Once `kSendBatchWriteBytes` have gathered they are written
        without waiting for the end, so that the core answers the first paths of a
        long build while the rest is still being built. What other threads send
        meanwhile goes out at once. A link
        closed meanwhile is written what was gathered for it before it goes; frames
        gathered for a link that has been replaced otherwise are dropped, as they
        would have been lost with it (a new link subscribes every path again). */
    class ScopedSendBatch
    {
    public:
        /** About 140 subscriptions: a few writes for a page of a thousand paths, and the core
            busy with the first of them a few milliseconds into the page's build. */
        static constexpr size_t kSendBatchWriteBytes = 16 * 1024;

        explicit ScopedSendBatch(CommsManager& manager);
        ~ScopedSendBatch();

    private:
        CommsManager& m_manager;
        JUCE_DECLARE_NON_COPYABLE(ScopedSendBatch)
    };

    /** True while a connection object exists (it may not be authorised yet). */
    bool HasActiveConnection() const;

    /** Whether a path subscribed on the current link has not had its first value yet, or a
        listener that joined a path waits to be served its value: a page built off screen is
        shown once this is false, laid out with what the core answered. Message thread. */
    virtual bool IsAwaitingFirstValues() const;

    /** As `IsAwaitingFirstValues`, counting only the paths one of whose listeners is `needed`:
        a page shown once the answers it shows are in leaves out those of what it keeps hidden
        (a listener that waits to be served its value counts whatever it is). `needed` must not
        call the manager. Message thread. */
    virtual bool IsAwaitingFirstValuesOf(const std::function<bool(const PacketListener&)>& needed) const;

    //==============================================================================
    // Link lifecycle.

    /** Sends the login request; the application's manager sends its
        capabilities first. */
    virtual void SendClientCapabilities(juce::uint16 version);

    /** The system payloads, addressed to hash("system"). */
    void ProcessPayload(const TargetedPayload& payload) override;

    /** Heartbeat, time-out supervision and the meter-datagram drain. */
    void timerCallback() override;

    /** The meter-data receiver loop. */
    void run() override;

    virtual void HandleServerConfigMessage(const TargetedPayload& payload);
    virtual void ProcessFeatureSet(const TargetedPayload& payload) = 0;

    /** Called after the connection-event listeners on authorisation. */
    virtual void OnConnectionAuthorised();

    /** Closes the link with `reason` (message thread; pauses 2 s). */
    void Close(EClientDisconnectReason reason);

    //==============================================================================
    // Steps of the root component's connect procedure (discovery thread).

    /** State `StateConnecting`, not closing, and a heartbeat due at the next tick. */
    void BeginConnectAttempt();

    /** Takes a connected link: the manager becomes the only listener of
        hash("system"), and any previous connection object is destroyed. */
    void AdoptConnection(std::unique_ptr<TCPClientConnection> connection);

    /** A connect attempt failed: back to `StateNotConnected`. */
    void ConnectAttemptFailed();

    //==============================================================================
    // Reception, called by the connection object on the message thread.

    void HandleConnectionMade();

    /** The core sent a frame the link refuses; the link closes after it. */
    void ReportRefusedFrame(const juce::String& why);

    /** Reads one packet from a frame's message and dispatches it. */
    void DispatchPacketMessage(const juce::MemoryBlock& message);

    //==============================================================================
    // Connection-event listeners (no duplicates, told in registration order).

    void AddConnectionEventListener(ConnectionEventListener* listener);
    void RemoveConnectionEventListener(ConnectionEventListener* listener);

    //==============================================================================
    EConnectionState GetConnectionState() const noexcept { return m_connectionState.load(); }
    juce::int32 GetClientId() const noexcept { return m_clientId.load(); }
    bool IsClosing() const noexcept { return m_isClosing.load(); }
    bool IsReceivingMeterData() const { return isThreadRunning(); }

    /** Whether anything would show meter values; true until told otherwise
        (the meter data distributor says so as its first meter listener comes
        and its last goes). While nothing would, the receiver leaves the meter
        datagrams in its socket instead of waking for each, those that gathered
        there are dropped unread when values are wanted again (they are older
        than any listener), and the timer, having nothing to drain, ticks only
        when a heartbeat falls due. Message thread. */
    void SetMeterDataWanted(bool wanted);
    bool IsMeterDataWanted() const noexcept { return m_meterDataWanted.load(); }

    void SetExpectedVersion(int major, int minor) noexcept;
    int GetExpectedVersionMajor() const noexcept { return m_expectedVersionMajor.load(); }
    int GetExpectedVersionMinor() const noexcept { return m_expectedVersionMinor.load(); }

    /** Writes one line for a value of `targetId` that a listener could not take as it stands,
        since it would size something beyond reason (a count, a range, an index, a text to lay
        out): "The core reported <reported> for <path>; <instead>". A target is reported once
        until `NoteValueWithinBounds` tells that one of its values was taken as it stood again,
        and the lines of all targets together are limited per minute. Message thread. */
    void ReportValueOutOfBounds(juce::int64 targetId, const juce::String& reported,
                                const juce::String& instead);
    /** A value of `targetId` was taken as it stood: its next value out of bounds is reported. */
    void NoteValueWithinBounds(juce::int64 targetId);

    const VantorOrvoTraceSource& GetTraceSource() const noexcept { return *m_traceSource; }
    CommsTimeSource& GetTimeSource() const noexcept { return *m_timeSource; }
    int GetMeterPort() const noexcept { return m_meterPort; }

    /** The text of a connection state ("Not connected", "Connected", ...). */
    static juce::String GetConnectionStateText(EConnectionState state);

    static std::atomic<int> s_instanceCount;

protected:
    /** Calls `fn` on each connection-event listener in order, skipping null
        entries. A listener that leaves the list during the walk is not called
        again and makes no other listener be skipped; one that joins during the
        walk is told from the next notification on. */
    template <typename Fn> void NotifyConnectionEventListeners(Fn&& fn);

    /** What the table keeps for one target id: its listeners and, for a path
        subscribed at the core, the path, the link its subscribe went out on (0:
        none yet) and the last value received for it. */
    struct Target
    {
        PacketListenerList listeners;
        juce::String path;
        juce::uint64 subscribedOnLink = 0;
        bool hasValue = false;
        juce::uint64 valueSerial = 0; // tells one received value from the next
        juce::MemoryBlock value;
        bool outOfBoundsReported = false;
        bool refusalReported = false;
        bool awaitingValue = false; // subscribed on the current link, no value yet
    };

    /** After the handlers of `payload` have run: one line when one of them could not take its
        body (`TargetedPayload::NoteRefused`), until a body of the target is taken again. */
    void ReportRefusedBody(const TargetedPayload& payload);

    /** Counts `target` among the paths waiting for their first value, unless it has one
        (m_listenersLock held). */
    void NoteAwaitingValue(juce::int64 id, Target& target);
    /** Takes `target` off the count of paths waiting for their first value (m_listenersLock held). */
    void NoteNotAwaitingValue(Target& target);

    /** Takes `listener` out of the list of `targetId`; when it was the last, the
        target leaves the table and a subscribed path is unsubscribed. Called
        with m_listenersLock held. */
    void LeaveTarget(juce::int64 targetId, const PacketListener* listener);

    /** Subscribes, once, every path that has listeners and is not subscribed on
        the current link yet, forgetting their values from an earlier link. */
    void SubscribeListenedPaths();

    /** Copy of the listener list of `targetId` (empty when none). */
    std::vector<PacketListener*> CopyListenersOf(juce::int64 targetId) const;

    /** Copies the listener list of `targetId` into `copy` (emptied first),
        reusing its storage. */
    void CopyListenersOf(juce::int64 targetId, std::vector<PacketListener*>& copy) const;

    void DrainDatagrams();

    /** The period for the next tick: the drain's, unless meter data is not
        wanted, nothing is queued and the link is up, when the tick waits for
        the next heartbeat. */
    int NextTickPeriodMs();

    /** Changes the period of the running timer (a stopped one stays stopped). */
    void SetTickPeriod(int periodMs);

    /** Appends a copy of one received datagram to the queue, reusing storage
        that earlier drains handed back. */
    void QueueDatagram(const void* data, size_t size);

    /** Ends the receiver's wait on its socket, so that it sees a stop at once. */
    void WakeReceiver() noexcept;

    std::unordered_map<juce::int64, Target> m_listeners;
    mutable juce::SpinLock m_listenersLock;
    juce::uint64 m_registrationSerial = 0; // under m_listenersLock

    // The path FullPathOf gave last and its id (under m_listenersLock): the registration that
    // follows finds the id without hashing the path again. Held, so that its text cannot move
    // while another path takes its place in memory.
    mutable juce::String m_lastFullPath;
    mutable juce::int64 m_lastFullPathId = 0;
    juce::uint64 m_valueSerial = 0; // under m_listenersLock
    int m_targetsAwaitingValue = 0; // under m_listenersLock
    // The targets counted in m_targetsAwaitingValue, in the order they began to wait, and some
    // that have stopped since (under m_listenersLock): taken out as they are next looked through.
    mutable std::vector<juce::int64> m_awaitingTargets;

    /** Counts the links: changed (under m_connectionLock) whenever the
        connection object is replaced or goes, so that a path knows whether its
        subscribe went out on the link that exists now. */
    std::atomic<juce::uint64> m_linkSerial{1};

    /** Meter datagrams waiting for the drain, at most this many and this many
        bytes: when the message thread falls behind (building a mixer page of
        hundreds of strips while their meters flow, say) or a flood arrives,
        the oldest are dropped, a quarter of the bound at a time, and counted. */
    static constexpr size_t maxQueuedDatagrams = 4096;
    static constexpr size_t maxQueuedDatagramBytes = 8 * 1024 * 1024;

    /** One received datagram; its storage is kept for later ones. */
    using Datagram = std::vector<juce::uint8>;

    std::vector<Datagram> m_datagramQueue;
    size_t m_queuedDatagramBytes = 0; // the bytes of m_datagramQueue (under m_queueLock)
    juce::SpinLock m_queueLock;
    std::atomic<int> m_droppedDatagrams{0};
    // Message thread only.
    LogLineLimiter m_droppedDatagramLines;
    juce::int64 m_droppedNotLogged = 0;
    LogLineLimiter m_outOfBoundsLines;      // message thread only
    std::atomic<int> m_refusalsReported{0}; // targets whose refused body is reported

    // Storage of drained datagrams, for the receiver to fill again (under
    // m_queueLock), and the batch a drain works on (message thread only): the
    // drain takes the queue in one swap, so the receiver never waits for the
    // listeners.
    std::vector<Datagram> m_spareDatagrams;
    std::vector<Datagram> m_drainBatch;
    bool m_draining = false;

    // The packet each drained datagram is read into, reused.
    VantorPacket m_drainPacket;

    // The receiver waits on its socket and on this pipe; a byte in the pipe
    // wakes it to look at m_stopReceiver.
    int m_receiverWakeRead = -1;
    int m_receiverWakeWrite = -1;

    // Storage reused by the TCP dispatch for its copy of a listener list; a
    // nested dispatch finds it taken and uses storage of its own.
    std::vector<PacketListener*> m_dispatchCopy;

    // The packet the TCP dispatch reads each frame into, kept so that its
    // payload and body storage are reused; taken out while a dispatch runs.
    std::unique_ptr<VantorPacket> m_dispatchPacket;

    // Storage reused by the datagram drain for its copy of a listener list.
    std::vector<PacketListener*> m_drainCopy;

    std::unique_ptr<TCPClientConnection> m_connection;
    mutable juce::CriticalSection m_connectionLock;

    std::atomic<juce::int32> m_clientId{0};
    std::atomic<juce::int64> m_lastHeartbeatReceived{0};
    std::atomic<juce::int64> m_lastPacketReceived{0};
    std::atomic<juce::int64> m_lastHeartbeatSent{0};
    std::atomic<bool> m_isClosing{false};
    std::atomic<EConnectionState> m_connectionState{StateNotConnected};
    std::vector<ConnectionEventListener*> m_connectionEventListeners;

    /** Position of a notification walk in progress: the next index to call and
        the end it stops at. Removals during the walk move both. */
    struct ConnectionEventWalk
    {
        size_t next = 0;
        size_t end = 0;
    };

    std::vector<ConnectionEventWalk*> m_connectionEventWalks;

    // Counts removals from the listener table, so that a dispatch can tell
    // cheaply whether the list it copied may hold a listener that has left.
    std::atomic<juce::uint64> m_listenerRemovals{0};

    /** True when `listener` still stands in the list of `targetId`. */
    bool IsStillListening(juce::int64 targetId, const PacketListener* listener) const;

    /** For a dispatch walking a copy taken when the removal count was
        `removals`: false when `listener` has left the list since (an earlier
        handler of the same payload deregistered it). */
    bool StillListeningSinceCopy(juce::uint64 removals, juce::int64 targetId,
                                 const PacketListener* listener) const
    {
        return m_listenerRemovals.load(std::memory_order_acquire) == removals ||
               IsStillListening(targetId, listener);
    }
    /** Writes `payload` as SendGUIInteraction does; gives the serial of the link
        it went to, or 0 when there was none. */
    juce::uint64 SendOnLink(std::unique_ptr<PacketPayload> payload);

    /** A late listener waiting to be served the value its path had when it joined. */
    struct PendingServe
    {
        juce::int64 targetId;
        PacketListener* listener;
        juce::uint64 registration;
        juce::uint64 valueSerial;
    };

    /** Hands the cached values to the late listeners still waiting for them. */
    void ServeLateListeners();

    std::vector<PendingServe> m_pendingServes; // message thread only

    struct LateListenerServer : public juce::AsyncUpdater
    {
        explicit LateListenerServer(CommsManager& owner) : m_owner(owner) {}
        ~LateListenerServer() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override { m_owner.ServeLateListeners(); }
        CommsManager& m_owner;
    };

    LateListenerServer m_lateListenerServer{*this};

    std::unique_ptr<VantorOrvoTraceSource> m_traceSource;
    std::atomic<int> m_expectedVersionMajor{0};
    std::atomic<int> m_expectedVersionMinor{0};
    bool m_sendFailureLogged = false;

    // The frames a send batch has gathered (message thread only), how deep
    // batches are nested, and the link they were gathered for. A vector, which
    // grows by doubling: a memory block is reallocated, and often copied whole,
    // for every frame appended, which a page of thousands of paths pays for.
    std::vector<char> m_sendBatch;
    int m_sendBatchDepth = 0;
    juce::uint64 m_sendBatchLink = 0;

    void NoteWrite(bool written);
    /** Writes what the send batch gathered, if for the current link, and empties it. Message
        thread. */
    void WriteSendBatch();
    // Created (before the receiver starts) on the message thread and destroyed
    // by the receiver as it ends; others only read `m_hasMeterSocket`.
    std::unique_ptr<juce::DatagramSocket> m_meterSocket;
    std::atomic<bool> m_hasMeterSocket{false};
    std::atomic<bool> m_stopReceiver{false};
    std::atomic<bool> m_meterDataWanted{true};
    std::atomic<bool> m_receiverIgnoresSocket{false}; // asleep until values are wanted

    CommsTimeSource* m_timeSource = nullptr;
    CommsAlertPresenter* m_alerts = nullptr;
    const int m_meterPort;
    const bool m_shutDownProtobufLibrary;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CommsManager)
};

template <typename Fn> void CommsManager::NotifyConnectionEventListeners(Fn&& fn)
{
    ConnectionEventWalk walk{0, m_connectionEventListeners.size()};
    m_connectionEventWalks.push_back(&walk);

    struct Leave
    {
        ~Leave() { walks.erase(std::find(walks.begin(), walks.end(), &walk)); }
        std::vector<ConnectionEventWalk*>& walks;
        ConnectionEventWalk& walk;
    } leave{m_connectionEventWalks, walk};

    while (walk.next < walk.end)
        if (auto* listener = m_connectionEventListeners[walk.next++])
            fn(*listener);
}
