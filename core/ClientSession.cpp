/*
 * Runs the connection of one client, turning its packets into calls on the host and framing the
 * replies. messageReceived checks the version and passes the payload to Process, whose handlers
 * answer through SendPacket or SendPayload. Both append to m_gathered, which leaves in one write
 * once the read is handled, or at once when no read is being answered. Bytes the link does not
 * take wait in m_writes, and the flush timer retries them. Failures, silence and disconnects meet
 * in End, which m_ended lets run only once.
 */
#include "ClientSession.h"

#include "CorePackets.h"
#include "PropertyTypes.pb.h"
#include "VantorTargetHash.h"

namespace VantorOrvoCore
{

namespace Messages = Vantor::ZelProperties;

namespace
{
juce::int64 NowMs()
{
    return juce::Time::currentTimeMillis();
}

juce::int64 SystemId()
{
    return VantorTargetHash(systemTarget);
}

std::unique_ptr<Messages::ZelProperty_Int32> Int32Message(int value)
{
    auto message = std::make_unique<Messages::ZelProperty_Int32>();
    message->set_m_value(value);
    return message;
}

std::unique_ptr<Messages::ZelProperty_String> StringMessage(const juce::String& text)
{
    auto message = std::make_unique<Messages::ZelProperty_String>();
    message->set_m_value(text.toStdString());
    return message;
}

// A path or command name travels as a ZelProperty_String body.
bool ReadText(const TargetedPayload& payload, juce::String& text)
{
    // An empty body counts as success and gives an empty text; false means that the body did not
    // parse. Callers therefore have to test for an empty text themselves.
    Messages::ZelProperty_String message;
    if (payload.GetBodySize() > 0 && !message.ParseFromArray(payload.GetBodyData(), payload.GetBodySize()))
        return false;
    text = juce::String::fromUTF8(message.m_value().c_str());
    return true;
}
} // namespace

ClientSession::ClientSession(Host& host, CoreLog& log, int clientId, int loginResult, LinkPoller* poller)
    : FramedConnection(true, FrameReader::defaultMaxFrameBytes, poller), m_host(host), m_log(log),
      m_clientId(clientId), m_loginResult(loginResult)
{
    m_flushTimer.onTick = [this] { FlushWrites(); };
}

ClientSession::~ClientSession()
{
    // Both timers stop first, so no tick can reach a session that is being destroyed. End is not
    // called here, so this path does not report OnSessionEnded itself.
    stopTimer();
    m_flushTimer.stopTimer();
    disconnect(-1, Notify::no);
}

void ClientSession::WarnAboutInput(juce::String text)
{
    // Lines that a client's input can trigger ask m_inputLines first and are dropped when it
    // refuses. NoteInput shares the same limiter, so warnings and notes are judged together.
    if (m_inputLines.Allow(NowMs(), text))
        m_log.Warning(Source(), text);
}

void ClientSession::NoteInput(juce::String text)
{
    if (m_inputLines.Allow(NowMs(), text))
        m_log.Information(Source(), text);
}

juce::String ClientSession::Source() const
{
    return "Client " + juce::String(m_clientId);
}

void ClientSession::connectionMade()
{
    // Set before the heartbeat timer starts, because the first tick measures silence from this
    // moment.
    m_lastReceivedMs = NowMs();
    m_log.Information(Source(), "Connected from " + getConnectedHostName());
    startTimer(kHeartbeatPeriodMs);
}

void ClientSession::frameRefused(const juce::String& why)
{
    m_log.Warning(Source(), "Refused " + why + "; closing the connection");
}

void ClientSession::connectionLost()
{
    End("the connection was lost");
}

void ClientSession::End(const juce::String& why)
{
    if (m_ended)
        return;
    // Set before anything is closed, so that a nested call, such as one from a lost connection,
    // returns at once, and so that later sends do nothing.
    m_ended = true;
    stopTimer();
    m_flushTimer.stopTimer();
    // What still waits (a final disconnect, say) gets one last chance that does not block.
    if (auto* link = getSocket(); link != nullptr)
    {
        // The write results are not passed to OnWriteResult: the session is ending anyway, and
        // whatever the link refuses now is lost.
        if (!m_gathered.empty())
            m_writes.Write(link->getRawSocketHandle(), m_gathered.data(), m_gathered.size());
        else if (!m_writes.IsEmpty())
            m_writes.Flush(link->getRawSocketHandle());
    }
    m_gathered.clear();
    m_log.Information(Source(), "Session ended: " + why);
    disconnect(-1, Notify::no);
    // The host is told last, when the timers are stopped and the link is disconnected, so it sees
    // the session in its final state.
    m_host.OnSessionEnded(*this);
}

void ClientSession::GoSilent()
{
    if (m_silent)
        return;
    // From here on SendPacket and SendPayload drop what they are given, heartbeats included. Input
    // is still read and handled, and bytes gathered earlier can still go out.
    m_silent = true;
    m_log.Information(Source(), "Going silent");
}

void ClientSession::timerCallback()
{
    if (m_ended)
        return;

    // Silence is only measured on a heartbeat tick, so a client can stay up to about one heartbeat
    // period past the limit before it is dropped. A silence of exactly the limit is still
    // accepted.
    const auto silence = NowMs() - m_lastReceivedMs;
    if (silence > kSilenceLimitMs)
    {
        m_log.Warning(Source(), "Nothing received for " + juce::String(silence) + "ms; dropping the client");
        End("the client fell silent");
        return;
    }

    SendPacket(CorePackets::Build(PayloadHeartbeat, SystemId(), juce::MemoryBlock(), m_clientId));
}

void ClientSession::SendPacket(const juce::MemoryBlock& packet)
{
    if (m_silent || m_ended)
        return;
    CorePackets::AppendFrame(m_gathered, packet.getData(), packet.getSize());
    WriteGatheredUnlessAnswering();
}

void ClientSession::SendPayload(int payloadType, juce::int64 targetId, const juce::MemoryBlock& body)
{
    if (m_silent || m_ended)
        return;
    // Takes the same route as SendPacket, but the packet is put together directly in m_gathered,
    // with no separate block for it. The body is no longer needed once this returns.
    CorePackets::AppendFramedPacket(m_gathered, payloadType, targetId, body.getData(), body.getSize(),
                                    m_clientId);
    WriteGatheredUnlessAnswering();
}

void ClientSession::WriteGatheredUnlessAnswering()
{
    // A successful login, for example, appends its result, the authorisation, the feature set and
    // the server configuration during one read, and they leave together in readHandled. Reaching
    // kMaxGatheredBytes forces a write earlier, which bounds the buffer during a long answer.
    if (!m_answeringRead || m_gathered.size() >= kMaxGatheredBytes)
        WriteGathered();
}

void ClientSession::readHandled()
{
    // Must follow each read that set the flag, or the replies would stay in m_gathered. Until the
    // next accepted packet, each send is written at once.
    m_answeringRead = false;
    WriteGathered();
}

void ClientSession::WriteGathered()
{
    if (m_ended || m_gathered.empty())
        return;
    auto* link = getSocket();
    if (link == nullptr || !isConnected())
    {
        // Without a link the bytes have nowhere to go, so they are discarded and the case is
        // handled like a failed write, which ends the session.
        m_gathered.clear();
        OnWriteResult(ClientWriteQueue::Result::Failed);
        return;
    }

    // The write never blocks the message thread: what the link does not take waits in the queue.
    const auto result = m_writes.Write(link->getRawSocketHandle(), m_gathered.data(), m_gathered.size());
    // Cleared before the result is handled: a failure there calls End, which would otherwise write
    // the same bytes a second time.
    m_gathered.clear();
    OnWriteResult(result);
}

void ClientSession::FlushWrites()
{
    if (m_ended)
        return;
    auto* link = getSocket();
    OnWriteResult(link == nullptr ? ClientWriteQueue::Result::Failed
                                  : m_writes.Flush(link->getRawSocketHandle()));
}

void ClientSession::OnWriteResult(ClientWriteQueue::Result result)
{
    using Result = ClientWriteQueue::Result;

    if (result == Result::Overflow)
    {
        m_log.Warning(Source(), "More than " + juce::String((juce::int64)m_writes.GetMaxQueuedBytes()) +
                                    " bytes wait for the client; it does not read: dropping the client");
        End("the client stopped reading");
        return;
    }

    // A link that fails a write has lost the client (it closed or reset): drop this session only.
    if (result == Result::Failed)
    {
        m_log.Warning(Source(), "Could not write to the client");
        End("a write to the client failed");
        return;
    }

    if (result == Result::Waiting)
    {
        // A running timer is left alone, because starting it again would reset its countdown and
        // frequent sends could keep putting off the flush.
        if (!m_flushTimer.isTimerRunning())
            m_flushTimer.startTimer(kFlushPeriodMs);
    }
    else
    {
        // Nothing waits any more, so the timer rests until a later write leaves bytes behind.
        m_flushTimer.stopTimer();
    }
}

void ClientSession::messageReceived(const juce::MemoryBlock& message)
{
    if (m_ended)
        return;

    const auto packet = CorePackets::ReadFromClient(message);
    const auto& header = packet->m_header;
    // Only version 1.0 is accepted. A refused packet gets no answer and does not refresh
    // m_lastReceivedMs, so a client that sends nothing else is dropped for silence in the end.
    if (header.m_protocolMajor != 1 || header.m_protocolMinor != 0)
    {
        WarnAboutInput("Incompatible packet received - version [" + juce::String(header.m_protocolMajor) +
                       "," + juce::String(header.m_protocolMinor) + "]");
        return;
    }

    m_lastReceivedMs = NowMs();
    // Set before Process so that the replies are gathered instead of written one by one. A packet
    // without a targeted payload only refreshes the silence clock.
    m_answeringRead = true;
    if (const auto* payload = packet->GetTargetedPayload())
        Process(*payload);
}

void ClientSession::Process(const TargetedPayload& payload)
{
    switch (payload.m_type)
    {
    case PayloadSubscribe:
        OnSubscribe(payload);
        break;

    case PayloadUnsubscribe:
        OnUnsubscribe(payload);
        break;

    case PayloadValueChanged:
        OnValueChanged(payload);
        break;

    case PayloadInvokeCommand:
        OnInvokeCommand(payload);
        break;

    case PayloadClientCapabilities:
    {
        Messages::ZelPropertyClientCapabilities capabilities;
        if (capabilities.ParseFromArray(payload.GetBodyData(), payload.GetBodySize()))
        {
            m_connectionName = juce::String::fromUTF8(capabilities.connectionname().c_str());
            NoteInput("Client capabilities: connection name \"" + m_connectionName +
                      "\", view-model version " + juce::String(capabilities.targetviewmodelversion()));
        }
        break;
    }

    case PayloadLoginRequest:
        OnLoginRequest();
        break;

    case PayloadHeartbeat:
        // Only counted for the report; messageReceived has already refreshed the silence clock, as
        // it does for every accepted packet.
        ++m_heartbeatsReceived;
        break;

    case PayloadDisconnect:
    {
        Messages::ZelProperty_Int32 reason;
        reason.ParseFromArray(payload.GetBodyData(), payload.GetBodySize());
        End("the client disconnected with reason " + juce::String(reason.m_value()));
        break;
    }

    case PayloadMeterDataRequest:
    {
        Messages::UdpMeterDataRequest request;
        // An empty body is a valid request that leaves the fields at their defaults; a body that
        // does not parse is dropped without a log line.
        if (payload.GetBodySize() > 0 &&
            !request.ParseFromArray(payload.GetBodyData(), payload.GetBodySize()))
            break;
        m_meterGroups.insert(static_cast<int>(request.metergroup()));
        m_host.OnMeterDataRequested(*this, static_cast<int>(request.metergroup()));
        break;
    }

    default:
        WarnAboutInput("Ignored payload of type " + juce::String(payload.m_type));
        break;
    }
}

void ClientSession::OnLoginRequest()
{
    SendPacket(CorePackets::Build(PayloadLoginResult, SystemId(), Int32Message(m_loginResult), m_clientId));
    // A nonzero result refuses the login but leaves the connection open, and the client stays
    // unauthorised.
    if (m_loginResult != 0)
    {
        NoteInput("Login answered with result " + juce::String(m_loginResult));
        return;
    }

    // Set before the host is called below, because SendCommand and SendLeafIfSubscribed send
    // nothing until it is true.
    m_authorised = true;
    SendPacket(CorePackets::Build(PayloadAuthorised, SystemId(), Int32Message(m_clientId), m_clientId));

    auto features = std::make_unique<Messages::ZelPropertyStringArray>();
    for (const auto& feature : m_host.GetStudio().GetFeatures())
        features->add_m_value(feature.toStdString());
    SendPacket(CorePackets::Build(PayloadFeatureSet, SystemId(), std::move(features), m_clientId));
    SendPacket(CorePackets::Build(PayloadServerConfiguration, SystemId(), juce::MemoryBlock(), m_clientId));

    NoteInput("Authorised");
    // Called after the configuration packets have been appended, so anything the host sends in
    // response follows them.
    m_host.OnClientAuthorised(*this);
}

void ClientSession::OnSubscribe(const TargetedPayload& payload)
{
    juce::String path;
    // A body that does not parse still leaves the target id, from which the studio may find the
    // path.
    if (!ReadText(payload, path))
        path = m_host.GetStudio().FindPath(payload.m_targetId);
    if (path.isEmpty())
    {
        WarnAboutInput("Subscription without a readable path for target " + juce::String(payload.m_targetId));
        return;
    }
    const auto targetId = VantorTargetHash(path);
    if (targetId != payload.m_targetId)
        WarnAboutInput("Subscription target does not match its path " + path);

    auto& studio = m_host.GetStudio();
    const auto* leaf = studio.FindLeaf(path);
    const bool known = leaf != nullptr;
    // Taken before OnLeafSubscribed, which may change the studio's leaves. If the version is the
    // same afterwards, the leaf pointer found above is still used; otherwise the path is looked up
    // again.
    const auto layout = studio.GetLayoutVersion();
    if (known)
        m_host.OnLeafSubscribed(path);
    // Stored under the id the client sent, so that an unsubscribe with that id finds it. Unknown
    // paths are stored too, which lets a leaf declared later be sent to this client.
    m_subscriptions.Add(payload.m_targetId, path);

    // Once per path: a page that subscribes a missing path on every visit would flood the log.
    if (m_ledger.AddSubscribe(path, known))
        WarnAboutInput("Subscribed path is not in the studio: " + path);
    if (!known)
        return;
    // Every subscription is answered, a repeated one too: the subscriber may be a new widget.
    if (m_answerDelayMs <= 0)
    {
        // What the subscription set going may have declared or taken away leaves: found again then.
        if (studio.GetLayoutVersion() == layout)
            SendLeaf(path, targetId, *leaf);
        else
            SendLeaf(path);
        return;
    }
    // The weak reference covers a session destroyed during the delay. Subscription and
    // authorisation are tested when the delay ends, so a client that has unsubscribed meanwhile
    // gets nothing, and the leaf is looked up afresh by its path.
    juce::Timer::callAfterDelay(m_answerDelayMs,
                                [session = juce::WeakReference<ClientSession>(this), path]
                                {
                                    if (session != nullptr && !session->m_ended)
                                        session->SendLeafIfSubscribed(path);
                                });
}

void ClientSession::OnUnsubscribe(const TargetedPayload& payload)
{
    // The path is fetched before the subscription is removed, since the ledger entry needs it. If
    // neither source knows the id, a text with the number stands in, so the ledger still records
    // the event.
    auto path = m_subscriptions.GetPath(payload.m_targetId);
    if (path.isEmpty())
        path = m_host.GetStudio().FindPath(payload.m_targetId);
    if (path.isEmpty())
        path = "target " + juce::String(payload.m_targetId);

    m_subscriptions.Remove(payload.m_targetId);
    m_ledger.AddUnsubscribe(path);
}

SubscriptionReport::Client ClientSession::Describe() const
{
    return {m_clientId, m_connectionName, !m_ended, m_heartbeatsReceived, m_ledger};
}

void ClientSession::OnValueChanged(const TargetedPayload& payload)
{
    auto& studio = m_host.GetStudio();
    // The message carries only a target id. The studio is asked first, then this client's own
    // subscriptions, which can hold paths the studio does not know.
    auto path = studio.FindPath(payload.m_targetId);
    if (path.isEmpty())
        path = m_subscriptions.GetPath(payload.m_targetId);
    if (path.isEmpty())
    {
        WarnAboutInput("Value for an unknown target " + juce::String(payload.m_targetId) + " ignored");
        return;
    }

    juce::StringArray changed;
    auto result = m_host.ApplyClientValue(path, payload.GetBodyData(),
                                          static_cast<size_t>(payload.GetBodySize()), changed);
    if (result.failed())
    {
        WarnAboutInput("Value for " + path + " ignored: " + result.getErrorMessage());
        return;
    }
    // Reached only when the value was applied; a refused one returns above without reporting any
    // change.
    m_host.OnStudioChanged(changed, {});
}

void ClientSession::OnInvokeCommand(const TargetedPayload& payload)
{
    juce::String command;
    if (!ReadText(payload, command) || command.isEmpty())
    {
        WarnAboutInput("Command without a readable name ignored");
        return;
    }

    const auto outcome = m_host.ApplyClientCommand(command);
    if (!outcome.recognised)
        WarnAboutInput("Command the studio does not know: " + command);
    for (const auto& note : outcome.notes)
        m_log.Information(Source(), note);
    // The outcome is passed on even for an unrecognised command, with whatever changes and client
    // commands it holds.
    m_host.OnStudioChanged(outcome.changedPaths, outcome.clientCommands);
}

void ClientSession::SendLeaf(const juce::String& path)
{
    // m_body is a buffer shared by both SendLeaf overloads. It can be reused because SendPayload
    // appends its bytes to m_gathered before returning. If encoding fails, nothing is sent.
    if (auto result = m_host.GetStudio().EncodeLeaf(path, m_body); result.failed())
    {
        m_log.Error(Source(), "Cannot send " + path + ": " + result.getErrorMessage());
        return;
    }
    SendPayload(PayloadValueChanged, VantorTargetHash(path), m_body);
}

// Spares a second leaf lookup and path hash when the caller has both. The leaf must still belong
// to the studio's current layout.
void ClientSession::SendLeaf(const juce::String& path, juce::int64 targetId, const StudioLeaf& leaf)
{
    if (auto result = m_host.GetStudio().EncodeLeaf(leaf, m_body); result.failed())
    {
        m_log.Error(Source(), "Cannot send " + path + ": " + result.getErrorMessage());
        return;
    }
    SendPayload(PayloadValueChanged, targetId, m_body);
}

void ClientSession::SendLeafIfSubscribed(const juce::String& path)
{
    if (m_authorised && m_subscriptions.GetCount(VantorTargetHash(path)) > 0)
        SendLeaf(path);
}

void ClientSession::SendCommand(const juce::String& name)
{
    // A command for a client that has not logged in is dropped, not kept for later.
    if (!m_authorised)
        return;
    m_log.Information(Source(), "Sending command " + name);
    SendPacket(
        CorePackets::Build(PayloadInvokeCommand, VantorTargetHash(name), StringMessage(name), m_clientId));
}

void ClientSession::SendDisconnect(const juce::String& reason)
{
    m_log.Information(Source(), "Disconnecting the client: " + reason);
    // During a read this packet only lands in m_gathered, and End then writes it. Outside a read
    // it is written at once, and if that write fails the session has already ended and the call
    // below returns immediately. A silent session skips the packet but still ends.
    SendPacket(CorePackets::Build(PayloadDisconnect, SystemId(), StringMessage(reason), m_clientId));
    End("the core disconnected it");
}

} // namespace VantorOrvoCore
