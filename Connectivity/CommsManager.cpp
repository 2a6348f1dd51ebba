#include "CommsManager.h"
#include "ConnectionEventListener.h"
#include "TCPClientConnection.h"
#include "VantorTargetHash.h"

#include "PropertyTypes.pb.h"

#include <google/protobuf/stubs/common.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <typeinfo>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
const char* const s_strConnectionStrings[] = {"Not connected", "Connecting", "Authentication required",
                                              "Awaiting authorisation", "Connected"};

/** Datagrams the receiver takes from its socket with one call, and the room for each (the
    largest datagram there is). */
constexpr unsigned int receiveBatch = 16;
constexpr size_t maxDatagramBytes = 65535;

// Storage kept for the datagrams of a few ticks; beyond that it is freed.
constexpr size_t maxSpareDatagrams = 64;

/** Waits until `socket` is readable or reports an error (true: a read
    follows and takes either), or a byte arrives on `wake` (false, the
    byte consumed). */
bool WaitForDatagramOrWake(int socket, int wake)
{
    pollfd fds[2] = {{socket, POLLIN, 0}, {wake, POLLIN, 0}};
    const auto count = wake >= 0 ? 2 : 1;

    if (::poll(fds, (nfds_t)count, wake >= 0 ? -1 : 1) <= 0)
        return false;

    if (count == 2 && (fds[1].revents & POLLIN) != 0)
    {
        char drained[16];
        [[maybe_unused]] const auto got = ::read(wake, drained, sizeof(drained));
    }

    return fds[0].revents != 0;
}

/** Sleeps until a byte arrives on `wake`, and takes it. */
void WaitForWake(int wake)
{
    pollfd fd = {wake, POLLIN, 0};

    if (::poll(&fd, 1, -1) > 0 && (fd.revents & POLLIN) != 0)
    {
        char drained[16];
        [[maybe_unused]] const auto got = ::read(wake, drained, sizeof(drained));
    }
}

/** How long the receiver rests after taking what had arrived: well below the
    drain's period, so meters are no later for it. */
constexpr int receiverRestMs = 20;

/** Below this many buckets the listener table is not made to fit after removals: room for the
    few thousand targets of a page built in one step (an interface mixer's) is kept, since growing
    the table back on each visit rehashes it several times over; a plug-in mixer of hundreds of
    strips, with tens of thousands, is still given back. */
constexpr size_t kLeastRefittedListenerBuckets = 32768;

/** Sleeps `ms` unless a byte arrives on `wake` first (the byte is left for
    the next wait to take). */
void PauseUnlessWoken(int wake, int ms)
{
    if (wake < 0)
        return;

    pollfd fd = {wake, POLLIN, 0};
    ::poll(&fd, 1, ms);
}

const juce::int64 systemTargetId = VantorTargetHash(systemTarget);

/** True when `path` is `leaf` below `base` as VantorOrvoVmPath::Extend joins them. */
bool IsPathBelow(const juce::String& path, const juce::String& base, const juce::String& leaf) noexcept
{
    const auto* text = path.getCharPointer().getAddress();

    if (base.isNotEmpty())
    {
        const auto* baseText = base.getCharPointer().getAddress();
        const auto baseSize = std::strlen(baseText);

        if (std::strncmp(text, baseText, baseSize) != 0 || text[baseSize] != '.')
            return false;

        text += baseSize + 1;
    }

    return std::strcmp(text, leaf.getCharPointer().getAddress()) == 0;
}

/** The ZelProperty_Int32 of a body; nothing when a non-empty body does not parse. */
std::optional<juce::int32> parseInt32(const TargetedPayload& payload)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;

    if (payload.GetBodySize() > 0 && !message.ParseFromArray(payload.GetBodyData(), payload.GetBodySize()))
        return std::nullopt;

    return message.m_value();
}

/** A class name as its source spells it ("VantorOrvoCommsManager"), not the
    compiler's encoded form, so a slow-listener warning names the class a
    reader can look for; the encoded form stays when it cannot be decoded. */
juce::String ReadableTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> decoded(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && decoded != nullptr ? juce::String(decoded.get()) : juce::String(type.name());
}
} // namespace

std::atomic<int> CommsManager::s_instanceCount{0};

juce::String CommsManager::GetConnectionStateText(EConnectionState state)
{
    const auto index = (int)state;
    return juce::isPositiveAndBelow(index, (int)std::size(s_strConnectionStrings))
               ? s_strConnectionStrings[index]
               : "";
}

CommsManager::CommsManager() : CommsManager(Settings{}) {}

CommsManager::CommsManager(const Settings& settings)
    : juce::Thread("Comms Manager UDP Thread"),
      m_timeSource(settings.timeSource != nullptr ? settings.timeSource : &CommsTimeSource::System()),
      m_alerts(settings.alerts != nullptr ? settings.alerts : &CommsAlertPresenter::Framework()),
      m_meterPort(settings.meterPort), m_shutDownProtobufLibrary(settings.shutDownProtobufLibrary)
{
    // A write to a link whose core has just gone must fail and be reported,
    // not end the process: the framework's socket writes do not suppress the
    // broken-pipe signal themselves.
    std::signal(SIGPIPE, SIG_IGN);

    int wake[2];

    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0)
    {
        m_receiverWakeRead = wake[0];
        m_receiverWakeWrite = wake[1];
    }

    const auto instanceNumber = ++s_instanceCount;
    const auto name = "Comms Manager " + juce::String(instanceNumber);
    setName(name);
    m_traceSource = std::make_unique<VantorOrvoTraceSource>(name);

    startTimer(tickPeriodMs);
}

CommsManager::~CommsManager()
{
    stopTimer();

    m_lateListenerServer.cancelPendingUpdate();
    m_pendingServes.clear();

    {
        const juce::SpinLock::ScopedLockType sl(m_listenersLock);
        m_listeners.clear();
    }

    Close(ReasonShuttingDown);

    // Listeners that outlive the manager (shutdown-time singletons deleted
    // after it) must not reach back into it.
    for (auto* listener : m_connectionEventListeners)
        if (listener != nullptr)
            listener->m_commsManager = nullptr;

    m_connectionEventListeners.clear();

    {
        const juce::SpinLock::ScopedLockType sl(m_queueLock);
        m_datagramQueue.clear();
        m_queuedDatagramBytes = 0;
        m_spareDatagrams.clear();
    }

    // The final disconnect has been built and sent: nothing in this process
    // builds or parses a message from here on.
    if (m_shutDownProtobufLibrary)
        google::protobuf::ShutdownProtobufLibrary();

    m_stopReceiver = true;
    WakeReceiver();
    stopThread(-1);
    m_meterSocket.reset();
    m_hasMeterSocket = false;

    for (auto fd : {m_receiverWakeRead, m_receiverWakeWrite})
        if (fd >= 0)
            ::close(fd);
}

//==============================================================================
juce::int64 CommsManager::RegisterForNotifications(PacketListener* listener, const juce::String& fullPath)
{
    juce::int64 id = 0;
    bool subscribe = false;
    bool serve = false;

    {
        const juce::SpinLock::ScopedLockType sl(m_listenersLock);

        // The very text FullPathOf has just given (the widgets' way) has its id at hand.
        id = fullPath.getCharPointer().getAddress() == m_lastFullPath.getCharPointer().getAddress()
                 ? m_lastFullPathId
                 : VantorTargetHash(fullPath);

        auto& target = m_listeners[id];
        listener->m_registeredPaths.add(fullPath);

        if (target.path.isEmpty())
            target.path = fullPath;

        const auto registration = ++m_registrationSerial;

        // A listener already standing here has had the value or waits for it.
        if (target.listeners.Add(listener, registration) && target.hasValue)
        {
            m_pendingServes.push_back({id, listener, registration, target.valueSerial});
            serve = true;
        }

        subscribe = target.subscribedOnLink != m_linkSerial.load();
    }

    if (serve)
        m_lateListenerServer.triggerAsyncUpdate();

    if (subscribe)
    {
        auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_String>();
        message->set_m_value(fullPath.toStdString());

        if (const auto link = SendOnLink(TargetedPayload::Make(PayloadSubscribe, id, std::move(message))))
        {
            const juce::SpinLock::ScopedLockType sl(m_listenersLock);
            const auto found = m_listeners.find(id);

            if (found != m_listeners.end())
            {
                found->second.subscribedOnLink = link;
                NoteAwaitingValue(found->first, found->second);
            }
        }
    }

    return id;
}

bool CommsManager::IsAwaitingFirstValues() const
{
    if (!m_pendingServes.empty())
        return true;
    const juce::SpinLock::ScopedLockType sl(m_listenersLock);
    return m_targetsAwaitingValue > 0;
}

bool CommsManager::IsAwaitingFirstValuesOf(const std::function<bool(const PacketListener&)>& needed) const
{
    if (!m_pendingServes.empty())
        return true;
    const juce::SpinLock::ScopedLockType sl(m_listenersLock);
    // Those that have had their value, or have left, go from the list on the way: a page of a
    // thousand paths looks through those still waiting only.
    auto kept = m_awaitingTargets.begin();
    bool awaiting = false;
    for (auto it = m_awaitingTargets.begin(); it != m_awaitingTargets.end(); ++it)
    {
        const auto found = m_listeners.find(*it);
        if (found == m_listeners.end() || !found->second.awaitingValue)
            continue;
        *kept++ = *it;
        if (!awaiting && found->second.listeners.AnyOf(needed))
        {
            // The rest stay as they are.
            kept = std::copy(it + 1, m_awaitingTargets.end(), kept);
            awaiting = true;
            break;
        }
    }
    m_awaitingTargets.erase(kept, m_awaitingTargets.end());
    return awaiting;
}

void CommsManager::NoteAwaitingValue(juce::int64 id, Target& target)
{
    if (target.awaitingValue || target.hasValue)
        return;
    target.awaitingValue = true;
    ++m_targetsAwaitingValue;
    // Those that had their value meanwhile go now and then, whether or not anyone looks.
    if (m_awaitingTargets.size() > 2 * static_cast<size_t>(m_targetsAwaitingValue) + 64)
        m_awaitingTargets.erase(std::remove_if(m_awaitingTargets.begin(), m_awaitingTargets.end(),
                                               [this](juce::int64 waiting)
                                               {
                                                   const auto found = m_listeners.find(waiting);
                                                   return found == m_listeners.end() ||
                                                          !found->second.awaitingValue;
                                               }),
                                m_awaitingTargets.end());
    m_awaitingTargets.push_back(id);
}

void CommsManager::NoteNotAwaitingValue(Target& target)
{
    if (!target.awaitingValue)
        return;
    target.awaitingValue = false;
    if (--m_targetsAwaitingValue == 0)
        m_awaitingTargets.clear();
}

juce::String CommsManager::FullPathOf(const VantorOrvoVmPath& base, const juce::String& leaf) const
{
    const auto id = VantorTargetHash(base.GetPath(), leaf);

    {
        const juce::SpinLock::ScopedLockType sl(m_listenersLock);
        const auto found = m_listeners.find(id);

        if (found != m_listeners.end() && IsPathBelow(found->second.path, base.GetPath(), leaf))
        {
            m_lastFullPath = found->second.path;
            m_lastFullPathId = id;
            return m_lastFullPath;
        }
    }

    auto built = base.Extend(leaf).GetPath();
    const juce::SpinLock::ScopedLockType sl(m_listenersLock);
    m_lastFullPath = built;
    m_lastFullPathId = id;
    return built;
}

void CommsManager::ReportValueOutOfBounds(juce::int64 targetId, const juce::String& reported,
                                          const juce::String& instead)
{
    juce::String path;
    {
        const juce::SpinLock::ScopedLockType sl(m_listenersLock);
        const auto found = m_listeners.find(targetId);
        if (found != m_listeners.end())
        {
            if (std::exchange(found->second.outOfBoundsReported, true))
                return;
            path = found->second.path;
        }
    }

    auto line = "The core reported " + reported + " for " +
                (path.isNotEmpty() ? path : "target " + juce::String(targetId)) + "; " + instead;
    if (m_outOfBoundsLines.Allow(m_timeSource->NowMillis(), line))
        m_traceSource->TraceEvent(TraceEventType::Warning, line);
}

void CommsManager::ReportRefusedBody(const TargetedPayload& payload)
{
    const auto refused = payload.GetRefused();
    // Nearly every body is taken, and while no target has a refusal reported there is nothing
    // to look up.
    if (refused.isEmpty() && m_refusalsReported == 0)
        return;
    payload.ClearRefused();
    juce::String path;
    {
        const juce::SpinLock::ScopedLockType sl(m_listenersLock);
        const auto found = m_listeners.find(payload.m_targetId);
        if (found == m_listeners.end())
            return;
        const auto wasReported = std::exchange(found->second.refusalReported, refused.isNotEmpty());
        m_refusalsReported += (refused.isNotEmpty() ? 1 : 0) - (wasReported ? 1 : 0);
        if (wasReported || refused.isEmpty())
            return;
        path = found->second.path;
    }

    auto line = "The core reported " + refused + " for " +
                (path.isNotEmpty() ? path : "target " + juce::String(payload.m_targetId)) +
                "; the client keeps the last good value";
    if (m_outOfBoundsLines.Allow(m_timeSource->NowMillis(), line))
        m_traceSource->TraceEvent(TraceEventType::Warning, line);
}

void CommsManager::NoteValueWithinBounds(juce::int64 targetId)
{
    const juce::SpinLock::ScopedLockType sl(m_listenersLock);
    if (const auto found = m_listeners.find(targetId); found != m_listeners.end())
        found->second.outOfBoundsReported = false;
}

void CommsManager::LeaveTarget(juce::int64 targetId, const PacketListener* listener)
{
    const auto found = m_listeners.find(targetId);

    if (found == m_listeners.end() || !found->second.listeners.Remove(listener))
        return;

    ++m_listenerRemovals;

    if (!found->second.listeners.IsEmpty())
        return;

    // The core learnt of the path from a subscribe on this link only: a path
    // never subscribed there has nothing to stop.
    if (found->second.subscribedOnLink == m_linkSerial.load())
    {
        auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Boolean>();
        message->set_m_value(true);
        SendGUIInteraction(TargetedPayload::Make(PayloadUnsubscribe, targetId, std::move(message)));
    }

    if (found->second.refusalReported)
        --m_refusalsReported;
    NoteNotAwaitingValue(found->second);
    m_listeners.erase(found);

    // The table keeps the room of the most targets it ever had: once most of them have gone
    // (a page of hundreds of strips left) it is made to fit again. Halving it takes as many
    // removals as it has targets left, so the rebuilding costs each removal a constant.
    if (m_listeners.bucket_count() > kLeastRefittedListenerBuckets &&
        m_listeners.size() * 4 < m_listeners.bucket_count())
        m_listeners.rehash(0);
}

void CommsManager::UnregisterForNotifications(PacketListener* listener)
{
    const juce::SpinLock::ScopedLockType queueLock(m_queueLock);
    const juce::SpinLock::ScopedLockType listenersLock(m_listenersLock);

    for (const auto& path : listener->m_registeredPaths)
        LeaveTarget(VantorTargetHash(path), listener);
}

void CommsManager::UnRegisterSpecificPropertyForNotifications(PacketListener* listener,
                                                              const juce::String& fullPath)
{
    const juce::SpinLock::ScopedLockType sl(m_listenersLock);
    LeaveTarget(VantorTargetHash(fullPath), listener);
}

void CommsManager::SubscribeListenedPaths()
{
    std::vector<std::pair<juce::int64, juce::String>> paths;
    const auto link = m_linkSerial.load();

    {
        const juce::SpinLock::ScopedLockType sl(m_listenersLock);

        for (auto& [id, target] : m_listeners)
        {
            if (target.path.isEmpty() || target.subscribedOnLink == link)
                continue;

            target.hasValue = false;
            target.value.reset();
            paths.emplace_back(id, target.path);
        }
    }

    for (const auto& [id, path] : paths)
    {
        auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_String>();
        message->set_m_value(path.toStdString());
        const auto sentOn = SendOnLink(TargetedPayload::Make(PayloadSubscribe, id, std::move(message)));

        if (sentOn == 0)
            return;

        const juce::SpinLock::ScopedLockType sl(m_listenersLock);
        const auto found = m_listeners.find(id);

        if (found != m_listeners.end())
        {
            found->second.subscribedOnLink = sentOn;
            NoteAwaitingValue(found->first, found->second);
        }
    }
}

void CommsManager::ServeLateListeners()
{
    std::vector<PendingServe> batch;
    batch.swap(m_pendingServes);
    // What the served listeners send in answer goes out in one write.
    std::optional<ScopedSendBatch> sendBatch;
    if (juce::MessageManager::existsAndIsCurrentThread())
        sendBatch.emplace(*this);

    TargetedPayload payload(0);
    payload.m_type = PayloadValueChanged;
    juce::uint64 loadedValue = 0;

    for (const auto& serve : batch)
    {
        {
            const juce::SpinLock::ScopedLockType sl(m_listenersLock);
            const auto found = m_listeners.find(serve.targetId);

            // Gone, or a newer value has reached the listener through the
            // ordinary dispatch, or it left (and maybe joined again since).
            if (found == m_listeners.end() || !found->second.hasValue ||
                found->second.valueSerial != serve.valueSerial ||
                found->second.listeners.SerialOf(serve.listener) != serve.registration)
                continue;

            if (loadedValue != serve.valueSerial)
            {
                payload.m_targetId = serve.targetId;
                // Not the block's assignment: with an empty value the framework hands null to memcpy.
                payload.m_body.replaceAll(found->second.value.getData(), found->second.value.getSize());
                loadedValue = serve.valueSerial;
            }
        }

        serve.listener->ProcessPayload(payload);
        ReportRefusedBody(payload);
    }

    // Storage kept for the next batch, unless a listener queued more meanwhile.
    if (m_pendingServes.empty())
    {
        batch.clear();
        m_pendingServes.swap(batch);
    }
}

void CommsManager::SendValueChangedMsg(const juce::String& fullPath,
                                       std::unique_ptr<google::protobuf::Message> message)
{
    SendGUIInteraction(
        TargetedPayload::Make(PayloadValueChanged, VantorTargetHash(fullPath), std::move(message)));
}

void CommsManager::SendValueChangedMsg(const juce::String& fullPath, const juce::String& text)
{
    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_String>();
    message->set_m_value(text.toStdString());
    SendValueChangedMsg(fullPath, std::move(message));
}

void CommsManager::SendValueChangedMsg(const juce::String&, const int*, int) {}

void CommsManager::CallInvokeCommandFor(const juce::String& command)
{
    if (!HasActiveConnection() || m_clientId.load() == 0)
        return;

    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_String>();
    message->set_m_value(command.toStdString());
    SendGUIInteraction(TargetedPayload::Make(PayloadInvokeCommand, systemTargetId, std::move(message)));
}

void CommsManager::SendGUIInteraction(std::unique_ptr<PacketPayload> payload)
{
    SendOnLink(std::move(payload));
}

juce::uint64 CommsManager::SendOnLink(std::unique_ptr<PacketPayload> payload)
{
    PacketHeader header;
    header.m_clientId = m_clientId.load();
    VantorPacket packet(header, std::move(payload));

    // Written framed in one block, which the batch or the socket takes as it is: no copy of the
    // packet to put the frame header in front of it.
    juce::MemoryBlock frame(FrameReader::headerSize, false);
    packet.Write(frame);
    const juce::uint32 frameHeader[2] = {
        juce::ByteOrder::swapIfBigEndian(FrameReader::frameMagic),
        juce::ByteOrder::swapIfBigEndian((juce::uint32)(frame.getSize() - FrameReader::headerSize))};
    std::memcpy(frame.getData(), frameHeader, FrameReader::headerSize);

    const juce::ScopedLock sl(m_connectionLock);

    if (m_connection == nullptr)
        return 0;

    // Only the message thread looks at the batch.
    if (juce::MessageManager::existsAndIsCurrentThread() && m_sendBatchDepth > 0 &&
        m_sendBatchLink == m_linkSerial.load())
    {
        m_sendBatch.insert(m_sendBatch.end(), static_cast<const char*>(frame.getData()),
                           static_cast<const char*>(frame.getData()) + frame.getSize());
        // The core can answer these while the rest of the batch is still being built.
        if (m_sendBatch.size() >= ScopedSendBatch::kSendBatchWriteBytes)
        {
            NoteWrite(m_connection->sendFrames(m_sendBatch.data(), m_sendBatch.size()));
            m_sendBatch.clear();
        }
    }
    else
        NoteWrite(m_connection->sendFrames(frame.getData(), frame.getSize()));

    return m_linkSerial.load();
}

void CommsManager::NoteWrite(bool written)
{
    // Called with m_connectionLock held: one error line until a write succeeds again.
    if (written)
    {
        m_sendFailureLogged = false;
    }
    else if (!m_sendFailureLogged)
    {
        m_traceSource->TraceEvent(TraceEventType::Error, "Could not write to socket");
        m_sendFailureLogged = true;
    }
}

CommsManager::ScopedSendBatch::ScopedSendBatch(CommsManager& manager) : m_manager(manager)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (m_manager.m_sendBatchDepth++ == 0)
    {
        m_manager.m_sendBatch.clear();
        m_manager.m_sendBatchLink = m_manager.m_linkSerial.load();
    }
}

CommsManager::ScopedSendBatch::~ScopedSendBatch()
{
    if (--m_manager.m_sendBatchDepth > 0)
        return;

    m_manager.WriteSendBatch();
    // Not kept for the next batch: a page's worth of frames is rarely sent twice in a row.
    std::vector<char>().swap(m_manager.m_sendBatch);
}

void CommsManager::WriteSendBatch()
{
    const juce::ScopedLock sl(m_connectionLock);

    if (!m_sendBatch.empty() && m_connection != nullptr && m_sendBatchLink == m_linkSerial.load())
        NoteWrite(m_connection->sendFrames(m_sendBatch.data(), m_sendBatch.size()));
    m_sendBatch.clear();
}

bool CommsManager::HasActiveConnection() const
{
    const juce::ScopedLock sl(m_connectionLock);
    return m_connection != nullptr;
}

//==============================================================================
std::vector<PacketListener*> CommsManager::CopyListenersOf(juce::int64 targetId) const
{
    std::vector<PacketListener*> copy;
    CopyListenersOf(targetId, copy);
    return copy;
}

void CommsManager::CopyListenersOf(juce::int64 targetId, std::vector<PacketListener*>& copy) const
{
    copy.clear();
    const juce::SpinLock::ScopedLockType sl(m_listenersLock);
    const auto found = m_listeners.find(targetId);

    if (found != m_listeners.end())
        found->second.listeners.CopyTo(copy);
}

void CommsManager::ReportRefusedFrame(const juce::String& why)
{
    m_traceSource->TraceEvent(TraceEventType::Warning,
                              "Refused " + why + " from the Core; closing the connection");
}

bool CommsManager::IsStillListening(juce::int64 targetId, const PacketListener* listener) const
{
    const juce::SpinLock::ScopedLockType sl(m_listenersLock);
    const auto found = m_listeners.find(targetId);
    return found != m_listeners.end() && found->second.listeners.Contains(listener);
}

void CommsManager::DispatchPacketMessage(const juce::MemoryBlock& message)
{
    // The reused packet is taken for the length of this dispatch; a nested
    // dispatch finds it taken and reads into a packet of its own.
    struct ReusedPacket
    {
        explicit ReusedPacket(std::unique_ptr<VantorPacket>& slot) : m_slot(slot), m_packet(std::move(slot))
        {
            if (m_packet == nullptr)
                m_packet = std::make_unique<VantorPacket>();
        }

        ~ReusedPacket() { m_slot = std::move(m_packet); }

        std::unique_ptr<VantorPacket>& m_slot;
        std::unique_ptr<VantorPacket> m_packet;
    };

    const ReusedPacket reused(m_dispatchPacket);
    auto& packet = *reused.m_packet;
    packet.Read(message);

    const auto major = (int)packet.m_header.m_protocolMajor;
    const auto minor = (int)packet.m_header.m_protocolMinor;
    const auto expectedMajor = m_expectedVersionMajor.load();
    const auto expectedMinor = m_expectedVersionMinor.load();

    if (major != expectedMajor || minor != expectedMinor)
    {
        m_traceSource->TraceEvent(TraceEventType::Warning,
                                  "Incompatible packet received - expected version [" +
                                      juce::String(expectedMajor) + "," + juce::String(expectedMinor) +
                                      "] - received version [" + juce::String(major) + "," +
                                      juce::String(minor) + "]");
        return;
    }

    // The packet time feeds the 5 s supervision and the two 1000 ms warnings:
    // the coarse clock serves both and costs far less than a precise reading.
    const auto received = m_timeSource->CoarseNowMillis();
    m_lastPacketReceived.store(received, std::memory_order_release);

    auto finished = received;

    if (auto* payload = packet.GetTargetedPayload())
    {
        // What the listeners send in answer (a content built for the value, subscribing its
        // paths) goes out in one write rather than one per path.
        std::optional<ScopedSendBatch> batch;
        if (juce::MessageManager::existsAndIsCurrentThread())
            batch.emplace(*this);
        std::vector<PacketListener*> targetListeners;
        targetListeners.swap(m_dispatchCopy);
        const auto removals = m_listenerRemovals.load(std::memory_order_acquire);

        {
            // A value for a subscribed path is kept for the listeners joining later.
            const juce::SpinLock::ScopedLockType sl(m_listenersLock);
            targetListeners.clear();
            const auto found = m_listeners.find(payload->m_targetId);

            if (found != m_listeners.end())
            {
                auto& target = found->second;

                if (payload->m_type == PayloadValueChanged && target.path.isNotEmpty())
                {
                    target.value.replaceAll(payload->GetBodyData(), (size_t)payload->GetBodySize());
                    target.hasValue = true;
                    target.valueSerial = ++m_valueSerial;
                    NoteNotAwaitingValue(target);
                }

                target.listeners.CopyTo(targetListeners);
            }
        }

        for (auto* listener : targetListeners)
        {
            if (listener == nullptr || !StillListeningSinceCopy(removals, payload->m_targetId, listener))
                continue;

            // One clock reading per call: the end of one call starts the next.
            const auto started = finished;
            listener->ProcessPayload(*payload);
            finished = m_timeSource->CoarseNowMillis();
            const auto took = finished - started;

            if (took > heartbeatPeriodMs)
                m_traceSource->TraceEvent(
                    TraceEventType::Warning,
                    "ProcessPayload for " + ReadableTypeName(typeid(*listener)) +
                        " took longer than the heartbeat period: " + juce::String(took) + "ms");
        }

        ReportRefusedBody(*payload);
        targetListeners.clear();
        targetListeners.swap(m_dispatchCopy);
    }

    const auto total = finished - received;

    if (total > heartbeatPeriodMs)
        m_traceSource->TraceEvent(
            TraceEventType::Warning,
            "PacketReceived took longer than the heartbeat period: " + juce::String(total) + "ms");
}

//==============================================================================
void CommsManager::HandleConnectionMade()
{
    const auto now = m_timeSource->NowMillis();
    m_lastHeartbeatReceived = now;
    m_lastPacketReceived = now;
    NotifyConnectionEventListeners([](ConnectionEventListener& l) { l.OnConnectionMade(); });
}

void CommsManager::SendClientCapabilities(juce::uint16)
{
    SendGUIInteraction(TargetedPayload::Make(PayloadLoginRequest, systemTargetId));
}

void CommsManager::ProcessPayload(const TargetedPayload& payload)
{
    switch (payload.m_type)
    {
    case PayloadLoginResult:
    {
        const auto result = parseInt32(payload);

        if (!result.has_value())
            return;

        switch (*result)
        {
        case LoginAccepted:
            if (m_connectionState.load() != StateConnected)
            {
                m_connectionState = StateAwaitingAuthorisation;
                NotifyConnectionEventListeners([](ConnectionEventListener& l) { l.OnLoginSuccess(); });
            }
            break;

        case LoginRefused:
            NotifyConnectionEventListeners([](ConnectionEventListener& l) { l.OnLoginFailed(); });
            Close(ReasonLoginFailed);
            break;

        case LoginBanned:
            m_alerts->ShowAlert("Banned",
                                "Your device is banned from connecting to this console. Please contact the "
                                "console operator for assistance.",
                                "OK");
            Close(ReasonBanned);
            break;

        case LoginTooManyClients:
            m_alerts->ShowAlert("Connection Denied",
                                "The maximum number of connected devices has been reached.", "OK");
            Close(ReasonTooManyClients);
            break;

        default:
            break;
        }
        break;
    }

    case PayloadAuthorised:
    {
        m_connectionState = StateConnected;
        const auto clientId = parseInt32(payload);

        if (!clientId.has_value())
            return;

        m_clientId = *clientId;
        // Before the listeners hear of it: one that registers again on
        // authorisation then finds its path subscribed and waits for the answer.
        SubscribeListenedPaths();
        NotifyConnectionEventListeners([](ConnectionEventListener& l) { l.OnConnectionAuthorised(); });
        OnConnectionAuthorised();
        break;
    }

    case PayloadHeartbeat:
        m_lastHeartbeatReceived = m_timeSource->NowMillis();
        break;

    case PayloadDisconnect:
        Close(ReasonServerRequest);
        break;

    case PayloadFeatureSet:
        ProcessFeatureSet(payload);
        break;

    case PayloadServerConfiguration:
        HandleServerConfigMessage(payload);
        NotifyConnectionEventListeners([](ConnectionEventListener& l) { l.OnServerConfigUpdated(); });
        break;

    default:
        break;
    }
}

void CommsManager::HandleServerConfigMessage(const TargetedPayload&) {}

void CommsManager::OnConnectionAuthorised() {}

void CommsManager::timerCallback()
{
    if (!HasActiveConnection())
    {
        SetTickPeriod(tickPeriodMs);
        return;
    }

    const auto now = m_timeSource->NowMillis();
    const auto lastSent = m_lastHeartbeatSent.load();

    if (now - lastSent > heartbeatPeriodMs)
    {
        const auto gap = now - lastSent;
        SendGUIInteraction(TargetedPayload::Make(PayloadHeartbeat, systemTargetId));
        const auto sentAt = m_timeSource->NowMillis();
        m_lastHeartbeatSent = sentAt;

        if (m_connectionState.load() == StateConnected)
        {
            // A late timer (or the first heartbeat of a link) says nothing
            // about the core's silence.
            if (gap <= 2 * heartbeatPeriodMs)
            {
                const auto silence = sentAt - m_lastHeartbeatReceived.load();

                if (silence > timeoutMs && !m_isClosing.load())
                {
                    m_traceSource->TraceEvent(TraceEventType::Warning,
                                              "Time since last heartbeat: " + juce::String(silence) + "ms");

                    const auto sincePacket = sentAt - m_lastPacketReceived.load();

                    if (sincePacket > timeoutMs)
                    {
                        m_traceSource->TraceEvent(TraceEventType::Warning,
                                                  "Time since last packet too long: " +
                                                      juce::String(sincePacket) + "ms. Timing out on Core.");
                        Close(ReasonHeartbeatTimeout);
                    }
                }
            }
        }
        else
        {
            m_lastHeartbeatReceived = sentAt;
        }
    }

    DrainDatagrams();
    SetTickPeriod(NextTickPeriodMs());
}

int CommsManager::NextTickPeriodMs()
{
    if (m_meterDataWanted.load() || m_connectionState.load() != StateConnected)
        return tickPeriodMs;

    {
        const juce::SpinLock::ScopedLockType sl(m_queueLock);

        if (!m_datagramQueue.empty())
            return tickPeriodMs;
    }

    // The heartbeat goes once more than its period has passed since the last.
    const auto dueIn = m_lastHeartbeatSent.load() + heartbeatPeriodMs + 1 - m_timeSource->NowMillis();
    return (int)juce::jlimit((juce::int64)1, (juce::int64)heartbeatPeriodMs + 1, dueIn);
}

void CommsManager::SetTickPeriod(int periodMs)
{
    if (isTimerRunning() && getTimerInterval() != periodMs)
        startTimer(periodMs);
}

void CommsManager::SetMeterDataWanted(bool wanted)
{
    if (m_meterDataWanted.exchange(wanted) == wanted)
        return;

    WakeReceiver();

    if (wanted)
        SetTickPeriod(tickPeriodMs);
}

void CommsManager::Close(EClientDisconnectReason reason)
{
    const auto quotedReason = "\"" + juce::String((int)reason) + "\"";

    if (m_isClosing.exchange(true))
    {
        m_traceSource->TraceEvent(TraceEventType::Information, "Asked to close connection because " +
                                                                   quotedReason + " but already closing...");
        return;
    }

    m_traceSource->TraceEvent(TraceEventType::Information, "Closing connection because " + quotedReason);

    // The next link's first heartbeat is due at the tick after its connect.
    SetTickPeriod(tickPeriodMs);

    if (m_hasMeterSocket.load())
    {
        m_stopReceiver = true;
        WakeReceiver();
    }

    TCPClientConnection* connection = nullptr;

    {
        const juce::ScopedLock sl(m_connectionLock);
        connection = m_connection.get();
    }

    // Only the message thread destroys the connection object, and Close runs
    // there, so the pointer stays valid until step 5 below.
    if (connection != nullptr)
    {
        if (connection->isConnected())
        {
            auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
            message->set_m_value((int)reason);
            SendGUIInteraction(TargetedPayload::Make(PayloadDisconnect, systemTargetId, std::move(message)));
        }

        // What a send batch gathered for this link, the disconnect last, goes before the link
        // does, as it would have without the batch (a refused login closes from its answer).
        if (juce::MessageManager::existsAndIsCurrentThread())
            WriteSendBatch();

        connection->disconnect(-1, FramedConnection::Notify::no);
    }

    std::unique_ptr<TCPClientConnection> toDestroy;

    {
        const juce::ScopedLock sl(m_connectionLock);
        toDestroy = std::move(m_connection);
        ++m_linkSerial;
    }

    toDestroy.reset();

    {
        // Values of a link that is gone are not served to anyone.
        const juce::SpinLock::ScopedLockType sl(m_listenersLock);

        for (auto& entry : m_listeners)
        {
            entry.second.hasValue = false;
            entry.second.value.reset();
            entry.second.awaitingValue = false;
        }
        m_targetsAwaitingValue = 0;
        m_awaitingTargets.clear();
    }

    m_clientId = 0;
    m_connectionState = StateNotConnected;

    NotifyConnectionEventListeners([](ConnectionEventListener& l) { l.OnConnectionLost(); });

    m_timeSource->Sleep(closePauseMs);
    m_isClosing = false;
}

//==============================================================================
void CommsManager::BeginConnectAttempt()
{
    m_connectionState = StateConnecting;
    m_isClosing = false;
    m_lastHeartbeatSent = 0;
}

void CommsManager::AdoptConnection(std::unique_ptr<TCPClientConnection> connection)
{
    {
        const juce::SpinLock::ScopedLockType sl(m_listenersLock);
        auto& system = m_listeners[VantorTargetHash(systemTarget)];
        system.listeners = PacketListenerList();
        system.listeners.Add(this, ++m_registrationSerial);
        ++m_listenerRemovals;
    }

    std::unique_ptr<TCPClientConnection> previous;

    {
        const juce::ScopedLock sl(m_connectionLock);
        previous = std::move(m_connection);
        m_connection = std::move(connection);
        ++m_linkSerial;
    }
}

void CommsManager::ConnectAttemptFailed()
{
    m_connectionState = StateNotConnected;
}

void CommsManager::SetExpectedVersion(int major, int minor) noexcept
{
    m_expectedVersionMajor = major;
    m_expectedVersionMinor = minor;
}

void CommsManager::AddConnectionEventListener(ConnectionEventListener* listener)
{
    if (std::find(m_connectionEventListeners.begin(), m_connectionEventListeners.end(), listener) ==
        m_connectionEventListeners.end())
        m_connectionEventListeners.push_back(listener);
}

void CommsManager::RemoveConnectionEventListener(ConnectionEventListener* listener)
{
    const auto found =
        std::find(m_connectionEventListeners.begin(), m_connectionEventListeners.end(), listener);

    if (found == m_connectionEventListeners.end())
        return;

    const auto index = (size_t)std::distance(m_connectionEventListeners.begin(), found);
    m_connectionEventListeners.erase(found);

    // Walks in progress keep their place: entries behind the removed one move
    // up by one.
    for (auto* walk : m_connectionEventWalks)
    {
        if (index < walk->end)
            --walk->end;

        if (index < walk->next)
            --walk->next;
    }
}

//==============================================================================
void CommsManager::run()
{
    // The receiver's own storage: a batch of datagrams read with one call.
    // The room for the largest datagrams is left uninitialised: a page of it
    // costs memory only once a datagram is written there, and meter datagrams
    // fill the first pages of each slot at most.
    struct ReceiveBatch
    {
        ReceiveBatch() : bytes(new juce::uint8[receiveBatch * maxDatagramBytes])
        {
            for (unsigned int i = 0; i < receiveBatch; ++i)
            {
                vectors[i] = {Slot(i), maxDatagramBytes};
                headers[i] = {};
                headers[i].msg_hdr.msg_iov = &vectors[i];
                headers[i].msg_hdr.msg_iovlen = 1;
            }
        }

        juce::uint8* Slot(unsigned int i) const noexcept
        {
            return bytes.get() + (size_t)i * maxDatagramBytes;
        }

        std::unique_ptr<juce::uint8[]> bytes;
        iovec vectors[receiveBatch];
        mmsghdr headers[receiveBatch];
    };

    const auto storage = std::make_unique<ReceiveBatch>();
    auto& batch = *storage;

    // Takes what has arrived, several datagrams a call; `keep` false forgets it.
    const auto takeWaiting = [this, &batch](bool keep)
    {
        const auto handle = m_meterSocket->getRawSocketHandle();

        for (;;)
        {
            const auto taken = ::recvmmsg(handle, batch.headers, receiveBatch, MSG_DONTWAIT, nullptr);

            if (taken < 0 && errno == EINTR)
                continue;

            if (taken <= 0)
                break;

            if (keep)
                for (int i = 0; i < taken; ++i)
                    if (batch.headers[i].msg_len > 0)
                        QueueDatagram(batch.Slot((unsigned int)i), batch.headers[i].msg_len);

            if ((unsigned int)taken < receiveBatch)
                break;
        }
    };

    // Set while the receiver has left datagrams in the socket that nobody wanted.
    bool unwantedWaiting = false;

    for (;;)
    {
        if (threadShouldExit())
        {
            if (m_meterSocket != nullptr)
                m_meterSocket->shutdown();

            m_hasMeterSocket = false;
            m_meterSocket.reset();
            m_stopReceiver = false;
            return;
        }

        if (m_stopReceiver.load())
        {
            signalThreadShouldExit();
            continue;
        }

        // While nothing would show meter values the socket is not watched at
        // all: the datagrams wait there (the system drops what overflows it)
        // until a wake says whether values are wanted again or the receiver
        // is to stop.
        if (m_meterSocket != nullptr && m_receiverWakeRead >= 0 && !m_meterDataWanted.load())
        {
            m_receiverIgnoresSocket = true;
            WaitForWake(m_receiverWakeRead);
            m_receiverIgnoresSocket = false;
            unwantedWaiting = true;
            continue;
        }

        if (unwantedWaiting && m_meterSocket != nullptr)
        {
            takeWaiting(false);
            unwantedWaiting = false;
        }

        // Sleeps until a datagram arrives or a stop wakes it: no periodic wake-up.
        if (m_meterSocket != nullptr &&
            WaitForDatagramOrWake(m_meterSocket->getRawSocketHandle(), m_receiverWakeRead))
        {
            if (m_stopReceiver.load())
            {
                signalThreadShouldExit();
                continue;
            }

            // Whatever has arrived is taken in one pass, several datagrams a
            // call, then the receiver rests while the next datagrams gather in
            // the socket: the core sends several at each of its ticks and the
            // drain hands them out only every 50 ms, so waking once per
            // datagram would buy nothing.
            takeWaiting(true);
            PauseUnlessWoken(m_receiverWakeRead, receiverRestMs);
        }

        if (m_stopReceiver.load())
            signalThreadShouldExit();
    }
}

void CommsManager::QueueDatagram(const void* data, size_t size)
{
    Datagram datagram;

    {
        const juce::SpinLock::ScopedLockType sl(m_queueLock);

        if (!m_spareDatagrams.empty())
        {
            datagram = std::move(m_spareDatagrams.back());
            m_spareDatagrams.pop_back();
        }
    }

    const auto* bytes = static_cast<const juce::uint8*>(data);

    try
    {
        datagram.assign(bytes, bytes + size);
    }
    catch (const std::bad_alloc&)
    {
        return; // dropped, as the receiver cannot do more about it
    }

    const juce::SpinLock::ScopedLockType sl(m_queueLock);

    if (m_datagramQueue.size() >= maxQueuedDatagrams ||
        m_queuedDatagramBytes + datagram.size() > maxQueuedDatagramBytes)
    {
        // Room for a quarter of either bound is made at once, so a flood costs no more per
        // datagram than a trickle and a few large datagrams never empty the whole queue.
        size_t dropped = 0;

        while (dropped < m_datagramQueue.size() &&
               (m_datagramQueue.size() - dropped > maxQueuedDatagrams * 3 / 4 ||
                m_queuedDatagramBytes + datagram.size() > maxQueuedDatagramBytes * 3 / 4))
            m_queuedDatagramBytes -= m_datagramQueue[dropped++].size();

        m_datagramQueue.erase(m_datagramQueue.begin(), m_datagramQueue.begin() + (std::ptrdiff_t)dropped);
        m_droppedDatagrams += (int)dropped;
    }

    m_queuedDatagramBytes += datagram.size();
    m_datagramQueue.push_back(std::move(datagram));
}

void CommsManager::WakeReceiver() noexcept
{
    if (m_receiverWakeWrite >= 0)
    {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(m_receiverWakeWrite, &byte, 1);
    }
}

void CommsManager::DrainDatagrams()
{
    // A listener that runs a nested message loop can bring the timer back
    // here; the outer drain goes on with the batch it took.
    if (m_draining)
        return;

    const juce::ScopedValueSetter<bool> draining(m_draining, true);

    // The count goes out with the next line the limit lets through.
    m_droppedNotLogged += m_droppedDatagrams.exchange(0);

    if (m_droppedNotLogged > 0)
    {
        juce::String line = juce::String(m_droppedNotLogged) +
                            " meter datagrams dropped: more arrived than the client could take";

        if (m_droppedDatagramLines.Allow(m_timeSource->NowMillis(), line))
        {
            m_traceSource->TraceEvent(TraceEventType::Warning,
                                      line.upToFirstOccurrenceOf(" (", false, false));
            m_droppedNotLogged = 0;
        }
    }

    {
        const juce::SpinLock::ScopedLockType queueLock(m_queueLock);
        m_drainBatch.swap(m_datagramQueue);
        m_queuedDatagramBytes = 0;
    }

    for (const auto& datagram : m_drainBatch)
    {
        // The body is read where it lies in the datagram, which stays put until the batch is done.
        m_drainPacket.ReadDatagram(datagram.data(), datagram.size(), true);

        if (auto* payload = m_drainPacket.GetTargetedPayload())
        {
            const auto removals = m_listenerRemovals.load(std::memory_order_acquire);
            CopyListenersOf(payload->m_targetId, m_drainCopy);

            for (auto* listener : m_drainCopy)
                if (listener != nullptr && StillListeningSinceCopy(removals, payload->m_targetId, listener))
                    listener->ProcessDatagramPayload(*payload);
        }
    }

    const juce::SpinLock::ScopedLockType queueLock(m_queueLock);

    for (auto& datagram : m_drainBatch)
    {
        if (m_spareDatagrams.size() >= maxSpareDatagrams)
            break;

        datagram.clear();
        m_spareDatagrams.push_back(std::move(datagram));
    }

    m_drainBatch.clear();
}
