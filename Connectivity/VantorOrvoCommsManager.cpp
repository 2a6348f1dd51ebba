/*
 * Extends the base comms manager with this client's own messages, command and meter subscriptions,
 * and meter reception, addressing targets by the hash of their text. Registrations are changed
 * under a spin lock, which is let go before anything is sent. Authorisation binds the meter socket
 * and starts the receiver thread, while announced feature names gather in a process-wide set. The
 * singletons are created on first use, and the clock of the process-wide manager has to be chosen
 * before that.
 */
#include "VantorOrvoCommsManager.h"
#include "CommsManagerFallbacks.h"
#include "VantorTargetHash.h"

#include <algorithm>
#include <atomic>

JUCE_IMPLEMENT_SINGLETON(VantorOrvoCommsManagerInstance)
JUCE_IMPLEMENT_SINGLETON(VantorOrvoFeatureSet)
JUCE_IMPLEMENT_SINGLETON(VantorOrvoClientCapabilities)

VantorOrvoCommsManager::VantorOrvoCommsManager() : CommsManager() {}

VantorOrvoCommsManager::VantorOrvoCommsManager(const Settings& settings) : CommsManager(settings) {}

VantorOrvoCommsManager::~VantorOrvoCommsManager() = default;

void VantorOrvoCommsManager::SendClientCapabilities(juce::uint16 version)
{
    const auto system = VantorTargetHash(systemTarget);

    auto capabilities = std::make_unique<Vantor::ZelProperties::ZelPropertyClientCapabilities>();
    capabilities->set_connectionname(juce::SystemStats::getComputerName().toStdString());
    capabilities->set_targetviewmodelversion(version);
    SendGUIInteraction(TargetedPayload::Make(PayloadClientCapabilities, system, std::move(capabilities)));

    SendGUIInteraction(TargetedPayload::Make(PayloadLoginRequest, system));
}

// A null pointer or a count of 0 or less still sends a message, holding an empty array.
void VantorOrvoCommsManager::SendValueChangedMsg(const juce::String& fullPath, const int* values, int count)
{
    auto message = std::make_unique<Vantor::ZelProperties::ZelPropertyIntArray>();

    for (int i = 0; i < count && values != nullptr; ++i)
        message->add_m_value(values[i]);

    CommsManager::SendValueChangedMsg(fullPath, std::move(message));
}

void VantorOrvoCommsManager::ProcessFeatureSet(const TargetedPayload& payload)
{
    // A manager built with its own settings fills this same process-wide set.
    VantorOrvoFeatureSet::getInstance()->ProcessPayload(payload);
}

void VantorOrvoCommsManager::OnConnectionAuthorised()
{
    // The receiver has ended with the last close, so the socket belongs to
    // this thread until the receiver is started again.
    if (isThreadRunning())
        return;

    if (m_meterSocket == nullptr)
    {
        m_meterSocket = std::make_unique<juce::DatagramSocket>();
        // The framework lets datagram sockets share a port, and the one bound
        // last then takes every datagram: a second client on this machine
        // would silently take the meters of the first. Without reuse the
        // port is this client's alone, or the bind fails.
        m_meterSocket->setEnablePortReuse(false);
        m_hasMeterSocket = true;
    }

    // Meter data comes only from the core on this machine.
    if (m_meterSocket->bindToPort(m_meterPort, meterBindAddress))
    {
        startThread();
        return;
    }

    // Dropping the socket makes the next authorisation create a fresh one and try the port again.
    m_meterSocket.reset();
    m_hasMeterSocket = false;
    m_traceSource->TraceEvent(
        TraceEventType::Warning,
        "Meters are not available: the meter data port " + juce::String(m_meterPort) +
            " is in use by another program (another client of the Core on this machine?)");
}

void VantorOrvoCommsManager::timerCallback()
{
    CommsManager::timerCallback();
}

juce::int64 VantorOrvoCommsManager::ListenForCommand(CommandListener* listener, const juce::String& name)
{
    // Hashed before the lock is taken, as other threads spin while it is held.
    const auto id = VantorTargetHash(name);
    const juce::SpinLock::ScopedLockType sl(m_listenersLock);
    m_listeners[id].listeners.Add(listener, ++m_registrationSerial);
    // The listener keeps its own record of ids, which `UnregisterForNotifications` walks to find
    // the lists to leave. List and record change under the same lock.
    listener->m_commandIds.push_back(id);
    return id;
}

void VantorOrvoCommsManager::UnregisterForNotifications(CommandListener* listener)
{
    {
        // This lock is not re-entrant, so its scope ends before the base class is called.
        const juce::SpinLock::ScopedLockType sl(m_listenersLock);

        for (const auto id : listener->m_commandIds)
            LeaveTarget(id, listener);
    }

    CommsManager::UnregisterForNotifications(static_cast<PacketListener*>(listener));
}

void VantorOrvoCommsManager::RegisterForMeterData(PacketListener* listener, const juce::String& path,
                                                  Vantor::ZelProperties::GuiMeterGroup group)
{
    const auto id = VantorTargetHash(path);

    {
        const juce::SpinLock::ScopedLockType sl(m_listenersLock);
        // The path is noted only when the listener is new to the list, so repeated calls do not
        // pile up entries. The request below goes out every time: a second call for the same path
        // with another group asks for that group too.
        if (m_listeners[id].listeners.Add(listener, ++m_registrationSerial))
            listener->m_registeredPaths.add(path);
    }

    auto request = std::make_unique<Vantor::ZelProperties::UdpMeterDataRequest>();
    request->set_metergroup(group);
    request->set_meterdatatype(0);
    SendGUIInteraction(TargetedPayload::Make(PayloadMeterDataRequest, id, std::move(request)));
}

//==============================================================================
namespace
{
// Lives outside the holder because it has to be set before the holder exists; it is read once,
// while the manager is being constructed.
std::atomic<CommsTimeSource*> processTimeSource{nullptr};

CommsManager::Settings ProcessWideSettings()
{
    CommsManager::Settings settings;
    settings.timeSource = processTimeSource.load();
    return settings;
}
} // namespace

VantorOrvoCommsManagerInstance::VantorOrvoCommsManagerInstance() : m_commsManager(ProcessWideSettings()) {}

void VantorOrvoCommsManagerInstance::SetTimeSource(CommsTimeSource* timeSource) noexcept
{
    processTimeSource = timeSource;
}

VantorOrvoCommsManagerInstance::~VantorOrvoCommsManagerInstance()
{
    // Without this the static pointer would go on naming a deleted object.
    clearSingletonInstance();
}

VantorOrvoCommsManager& VantorOrvoCommsManagerInstance::Get()
{
    // The holder is declared as not to be created twice, so `getInstance` gives null once shutdown
    // has deleted it. Calls have to end before then.
    return getInstance()->m_commsManager;
}

namespace
{
// Counts the calls to `Resolve` that were given null, for `CommsManagerFallbacks::Count`.
std::atomic<int> fallbacks{0};
} // namespace

CommsManager* VantorOrvoCommsManagerInstance::Resolve(CommsManager* commsManager)
{
    if (commsManager != nullptr)
        return commsManager;
    ++fallbacks;
    return &Get();
}

int CommsManagerFallbacks::Count() noexcept
{
    return fallbacks.load();
}

//==============================================================================
VantorOrvoFeatureSet::VantorOrvoFeatureSet() = default;

VantorOrvoFeatureSet::VantorOrvoFeatureSet(CommsManager& commsManager) : ConnectionEventListener(commsManager)
{
}

VantorOrvoFeatureSet::~VantorOrvoFeatureSet()
{
    // Resets the static pointer only if it names this object, so destroying a set built directly
    // with a comms manager leaves the singleton in place.
    clearSingletonInstance();
}

void VantorOrvoFeatureSet::ProcessPayload(const TargetedPayload& payload)
{
    if (payload.m_type != PayloadFeatureSet)
        return;

    // A body that fails part-way still yields the names read before the fault.
    Vantor::ZelProperties::ZelPropertyStringArray names;
    names.ParseFromArray(payload.GetBodyData(), payload.GetBodySize());

    // Names stay in order of first arrival and are compared with case: "A", "B" followed by "B",
    // "C" leaves "A", "B", "C". The length is passed along, so no terminator is relied on.
    for (const auto& name : names.m_value())
        m_featureNames.addIfNotAlreadyThere(juce::String::fromUTF8(name.data(), (int)name.size()));
}

//==============================================================================
VantorOrvoClientCapabilities::~VantorOrvoClientCapabilities()
{
    clearSingletonInstance();
}
