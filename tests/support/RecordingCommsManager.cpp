/*
 * Wraps the real comms manager so that a test can see what widgets ask of it and feed payloads
 * back. The overrides write a log line or remember the id's name, then hand the call to the base
 * class, which keeps the listener table. Injected payloads are framed as packet bytes and go
 * through the inherited dispatch, so listeners are found by the hash of their path. SetAuthorised
 * switches the link object, client id and state together, and the logging of commands and values
 * depends on them. The remembered names let a leak check turn ids still in the table into readable
 * test failures, at the end of a test and again on destruction.
 */
#include "RecordingCommsManager.h"

#include "CommsManagerFallbacks.h"
#include "ConnectionEventListener.h"
#include "PauseFreeClock.h"
#include "TCPClientConnection.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
/** Tests have no alert boxes. */
class SilentAlerts : public CommsAlertPresenter
{
public:
    void ShowAlert(const juce::String&, const juce::String&, const juce::String&) override {}
};
} // namespace

/** Checks the managers alive at the end of every test (one that outlives a test
    would otherwise report only when it is finally destroyed). Added to the test
    run's listeners by the first manager; the run calls it before its own printer
    reports the test's end.

    It also fails a test in which a recording manager lived and a widget was built
    without a comms manager: such a widget silently binds to the process-wide
    manager instead of the one its page was given. */
class RecordingCommsManager::LeakCheckAtTestEnd : public ::testing::EmptyTestEventListener
{
public:
    static void Add(RecordingCommsManager* manager)
    {
        // The initialiser of a function-local static runs once per process, so a single listener
        // is appended however many managers are made. The test framework owns and deletes it.
        static const bool installed = []
        {
            ::testing::UnitTest::GetInstance()->listeners().Append(new LeakCheckAtTestEnd());
            // The listener is appended while a test is already running and so misses that test's
            // OnTestStart. The baseline is taken here instead, or fallbacks from earlier tests
            // would be charged to this one.
            s_fallbacksAtTestStart = CommsManagerFallbacks::Count();
            return true;
        }();
        juce::ignoreUnused(installed);
        Live().insert(manager);
        // Remove leaves this flag set, so a test whose manager is gone before the test ends is
        // still checked for fallbacks.
        s_managerLived = true;
    }

    static void Remove(RecordingCommsManager* manager) { Live().erase(manager); }

    void OnTestStart(const ::testing::TestInfo&) override
    {
        s_fallbacksAtTestStart = CommsManagerFallbacks::Count();
        // A manager kept from one test to the next does not pass through Add again, so the flag
        // starts from the live set rather than from false.
        s_managerLived = !Live().empty();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (auto* manager : Live())
            manager->ReportRegistrationsLeft("at the end of the test");

        // The counter runs on across tests, so only its growth counts: 5 at the start and 7 at the
        // end give 2 fallbacks.
        if (const auto fallbacks = CommsManagerFallbacks::Count() - s_fallbacksAtTestStart;
            s_managerLived && fallbacks > 0)
            ADD_FAILURE() << fallbacks
                          << " widget(s) built without a comms manager fell back to the process-wide one "
                             "while the test's own manager lived: whatever builds them must hand on the "
                             "manager it was given";
    }

private:
    static inline int s_fallbacksAtTestStart = 0;
    static inline bool s_managerLived = false;

    static std::set<RecordingCommsManager*>& Live()
    {
        // First built inside a manager's constructor, the set is destroyed after a manager that
        // has static storage, whose destructor still calls Remove.
        static std::set<RecordingCommsManager*> live;
        return live;
    }
};

CommsManager::Settings RecordingCommsManager::MakeSettings()
{
    // Settings carries only the address, so the object must outlive this call and the managers
    // built from it.
    static SilentAlerts alerts;

    Settings settings;
    // Closing the link pauses; a test has no link to wait for.
    settings.timeSource = &PauseFreeClock::Shared();
    settings.alerts = &alerts;
    // Several managers live and die in one test run; the library must stay usable.
    settings.shutDownProtobufLibrary = false;
    return settings;
}

RecordingCommsManager::RecordingCommsManager(bool authorised) : VantorOrvoCommsManager(MakeSettings())
{
    // No heartbeat and no time-out supervision: the link object never connects.
    stopTimer();
    // The same 1.0 that InjectBody writes into its packet headers.
    SetExpectedVersion(1, 0);
    SetAuthorised(authorised);
    LeakCheckAtTestEnd::Add(this);
}

RecordingCommsManager::~RecordingCommsManager()
{
    // The manager leaves the live set first, so the check at a test's end cannot reach a destroyed
    // one. The report follows while the names and the base class's table still exist.
    LeakCheckAtTestEnd::Remove(this);
    ReportRegistrationsLeft("when the recording comms manager was destroyed");
    // The link object was built with a reference to this manager, so it is released while the
    // manager is still whole.
    SetAuthorised(false);
}

juce::StringArray RecordingCommsManager::DescribeRegistrationsLeft() const
{
    juce::StringArray left;
    // Names are kept after a listener leaves, so each id is looked up in the table again and those
    // without entries are passed over.
    for (const auto& [id, name] : m_namesById)
    {
        const auto entries = CopyListenersOf(id).size();
        if (entries > 0)
            left.add(name + ": " + juce::String((int)entries) + " listener entr" +
                     (entries == 1 ? "y" : "ies"));
    }
    if (const auto eventListeners = CountConnectionEventListeners(); eventListeners > 0)
        left.add(juce::String(eventListeners) + " connection-event listener" +
                 (eventListeners == 1 ? "" : "s"));
    return left;
}

void RecordingCommsManager::ReportRegistrationsLeft(const juce::String& when)
{
    juce::StringArray fresh;
    // Lines are compared as text, so an unchanged leak fails once, while one that goes from 2
    // entries to 1 reads differently and is reported again.
    for (const auto& line : DescribeRegistrationsLeft())
        if (!m_reported.contains(line))
            fresh.add(line);
    if (fresh.isEmpty())
        return;

    m_reported.addArray(fresh);
    ADD_FAILURE() << "Registrations left behind " << when << " (a widget or page did not deregister):\n  "
                  << fresh.joinIntoString("\n  ");
}

void RecordingCommsManager::SetAuthorised(bool authorised)
{
    {
        const juce::ScopedLock lock(m_connectionLock);
        // Authorising twice keeps the existing link object. The lock covers the pointer alone; the
        // id and state are set after it is released.
        if (authorised && m_connection == nullptr)
            m_connection = std::make_unique<TCPClientConnection>(*this);
        else if (!authorised)
            m_connection.reset();
    }

    m_clientId = authorised ? 1 : 0;
    m_connectionState = authorised ? StateConnected : StateNotConnected;
}

void RecordingCommsManager::Authorise()
{
    SetAuthorised(true);
    // Listeners are told after the state has changed, so a command they invoke from the callback
    // is already logged.
    NotifyConnectionEventListeners([](ConnectionEventListener& listener)
                                   { listener.OnConnectionAuthorised(); });
}

void RecordingCommsManager::LoseConnection()
{
    // The link goes first, so a command invoked from OnConnectionLost is no longer logged.
    SetAuthorised(false);
    NotifyConnectionEventListeners([](ConnectionEventListener& listener) { listener.OnConnectionLost(); });
}

juce::int64 RecordingCommsManager::RegisterForNotifications(PacketListener* listener,
                                                            const juce::String& fullPath)
{
    m_log.add("subscribe " + fullPath);
    const auto id = VantorOrvoCommsManager::RegisterForNotifications(listener, fullPath);
    m_namesById[id] = fullPath;
    return id;
}

juce::int64 RecordingCommsManager::ListenForCommand(CommandListener* listener, const juce::String& name)
{
    const auto id = VantorOrvoCommsManager::ListenForCommand(listener, name);
    // The prefix tells a command from a property path in the leak report.
    m_namesById[id] = "command " + name;
    return id;
}

void RecordingCommsManager::RegisterForMeterData(PacketListener* listener, const juce::String& path,
                                                 Vantor::ZelProperties::GuiMeterGroup group)
{
    // The base call returns no id, so it is computed with the hash that CountRegistrations and
    // InjectBody use.
    m_namesById[VantorTargetHash(path)] = path;
    VantorOrvoCommsManager::RegisterForMeterData(listener, path, group);
}

// Must run before the base class takes the listener out, because it counts the entries still in
// the table.
void RecordingCommsManager::LogUnsubscribes(PacketListener* listener)
{
    // One line per path the listener stands in; a path recorded twice finds
    // nothing on its second visit.
    std::set<juce::int64> visited;
    for (const auto& path : listener->m_registeredPaths)
    {
        const auto id = VantorTargetHash(path);
        if (!visited.insert(id).second)
            continue;

        // Writes a line per standing entry. For a path registered and recorded twice, the first
        // visit writes both lines; without the visited set the second would write two more.
        for (int i = CountRegistrations(listener, path); --i >= 0;)
            m_log.add("unsubscribe " + path);
    }
}

void RecordingCommsManager::UnregisterForNotifications(PacketListener* listener)
{
    LogUnsubscribes(listener);
    VantorOrvoCommsManager::UnregisterForNotifications(listener);
}

void RecordingCommsManager::UnRegisterSpecificPropertyForNotifications(PacketListener* listener,
                                                                       const juce::String& fullPath)
{
    // The count is read once, before the base call removes the entries; a listener that is not
    // under the path logs nothing.
    for (int i = CountRegistrations(listener, fullPath); --i >= 0;)
        m_log.add("unsubscribe " + fullPath);
    VantorOrvoCommsManager::UnRegisterSpecificPropertyForNotifications(listener, fullPath);
}

void RecordingCommsManager::UnregisterForNotifications(CommandListener* listener)
{
    LogUnsubscribes(listener);
    VantorOrvoCommsManager::UnregisterForNotifications(listener);
}

void RecordingCommsManager::SendValueChangedMsg(const juce::String& fullPath,
                                                std::unique_ptr<google::protobuf::Message> message)
{
    if (HasActiveConnection())
    {
        m_log.add("value " + fullPath);
        // The message is serialised here because the call below moves it away. A null message is
        // recorded as an empty body.
        m_values.push_back({fullPath, message != nullptr ? message->SerializeAsString() : std::string()});
    }
    VantorOrvoCommsManager::SendValueChangedMsg(fullPath, std::move(message));
}

void RecordingCommsManager::SendValueChangedMsg(const juce::String& fullPath, const int* values, int count)
{
    auto message = std::make_unique<Vantor::ZelProperties::ZelPropertyIntArray>();
    // A null pointer or a count of zero gives an empty array, which is still sent. Passing it to
    // the message overload logs it in one place.
    for (int i = 0; i < count && values != nullptr; ++i)
        message->add_m_value(values[i]);
    SendValueChangedMsg(fullPath, std::move(message));
}

void RecordingCommsManager::CallInvokeCommandFor(const juce::String& command)
{
    // An unauthorised command goes unlogged but still reaches the base class.
    if (IsAuthorised())
        m_log.add("command " + command);
    VantorOrvoCommsManager::CallInvokeCommandFor(command);
}

int RecordingCommsManager::CountRegistrations(const PacketListener* listener,
                                              const juce::String& fullPath) const
{
    const auto list = CopyListenersOf(VantorTargetHash(fullPath));
    return (int)std::count(list.begin(), list.end(), listener);
}

void RecordingCommsManager::Inject(const juce::String& fullPath, const google::protobuf::Message& message,
                                   int type)
{
    InjectBody(fullPath, message.SerializeAsString(), type);
}

void RecordingCommsManager::InjectBody(const juce::String& fullPath, const std::string& body, int type)
{
    // The packet as the core writes it: 16-byte header {16, 1.0, client id, body + 16},
    // then type, target id and body, all little-endian.
    juce::MemoryOutputStream frame;
    frame.writeInt(16);
    frame.writeShort(1);
    frame.writeShort(0);
    frame.writeInt(GetClientId());
    frame.writeInt((int)body.size() + 16);
    frame.writeInt(type);
    // The packet carries the hash and not the text, so the path must be spelled as it was
    // registered.
    frame.writeInt64(VantorTargetHash(fullPath));
    frame.write(body.data(), body.size());

    DispatchPacketMessage(frame.getMemoryBlock());
}

void RecordingCommsManager::InjectBool(const juce::String& fullPath, bool value)
{
    Vantor::ZelProperties::ZelProperty_Boolean message;
    message.set_m_value(value);
    Inject(fullPath, message);
}

void RecordingCommsManager::InjectInt(const juce::String& fullPath, int value)
{
    Vantor::ZelProperties::ZelProperty_Int32 message;
    message.set_m_value(value);
    Inject(fullPath, message);
}

void RecordingCommsManager::InjectString(const juce::String& fullPath, const juce::String& value)
{
    Vantor::ZelProperties::ZelProperty_String message;
    // toStdString yields UTF-8, the encoding that protocol-buffer strings use.
    message.set_m_value(value.toStdString());
    Inject(fullPath, message);
}

void RecordingCommsManager::InjectValidity(const juce::String& fullPath, int value)
{
    // Validity values share the varint layout of an Int32 message.
    InjectInt(fullPath, value);
}

juce::StringArray RecordingCommsManager::Lines(const juce::String& kind) const
{
    juce::StringArray lines;
    // The space makes the kind match as a whole word: "subscribe /a" gives "/a" for "subscribe"
    // and nothing for "sub".
    const auto prefix = kind + " ";
    for (const auto& line : m_log)
        if (line.startsWith(prefix))
            lines.add(line.substring(prefix.length()));
    return lines;
}

// Listeners, remembered names and leaks already reported stay, so clearing the log midway does not
// hide a registration left behind.
void RecordingCommsManager::ClearLog()
{
    m_log.clear();
    m_values.clear();
}

std::vector<std::vector<int>> RecordingCommsManager::SentIntArrays(const juce::String& fullPath) const
{
    std::vector<std::vector<int>> arrays;
    for (const auto& value : m_values)
        if (value.path == fullPath)
        {
            // The body holds no type, so the caller must ask only for paths that were sent integer
            // arrays.
            const auto message = value.As<Vantor::ZelProperties::ZelPropertyIntArray>();
            arrays.emplace_back(message.m_value().begin(), message.m_value().end());
        }
    return arrays;
}

std::vector<int> RecordingCommsManager::SentInts(const juce::String& fullPath) const
{
    std::vector<int> values;
    // A value sent with a null message is not skipped: its empty body parses to the field's
    // default.
    for (const auto& value : m_values)
        if (value.path == fullPath)
            values.push_back(value.As<Vantor::ZelProperties::ZelProperty_Int32>().m_value());
    return values;
}
