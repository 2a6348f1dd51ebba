#pragma once

#include "VantorOrvoCommsManager.h"

#include "PropertyTypes.pb.h"

#include <juce_core/juce_core.h>

#include <map>
#include <string>
#include <vector>

/** A comms manager for tests without a core: it keeps the real listener table
    (registration order, the listeners' recorded paths, the values kept for late
    listeners), records what the widgets ask of it, and injects payloads through
    the real dispatch.

    Every call is logged in `m_log` as one line, in order: "subscribe <path>" per
    registration, "unsubscribe <path>" per path a listener leaves, "command <path>",
    "value <path>". The subscription lines are the widgets' side: the manager puts
    one subscription per path on the wire.
    Commands are logged only while authorised, values whenever a connection exists
    (as the real manager sends them); subscriptions and unsubscriptions always,
    since the table changes either way.

    It never touches the network; its heartbeat timer does not run, and it does
    not shut the protocol-buffer library down.

    A registration left behind fails the test: when the manager is destroyed, or
    when a test ends while it lives, every packet listener still standing under a
    path or command and every connection-event listener still registered is
    reported, so a widget or page that forgets to deregister is caught where it
    is tested. Likewise a test fails in which, while such a manager lived, a
    widget was built without a comms manager and so reached the process-wide one. */
class RecordingCommsManager : public VantorOrvoCommsManager
{
public:
    struct SentValue
    {
        juce::String path;
        std::string body; // the serialised message

        /** Parses the body as `Message`. */
        template <typename Message> Message As() const
        {
            Message message;
            message.ParseFromString(body);
            return message;
        }
    };

    /** Starts linked and authorised unless `authorised` is false. */
    explicit RecordingCommsManager(bool authorised = true);
    ~RecordingCommsManager() override;

    juce::int64 RegisterForNotifications(PacketListener* listener, const juce::String& fullPath) override;
    juce::int64 ListenForCommand(CommandListener* listener, const juce::String& name) override;
    void RegisterForMeterData(PacketListener* listener, const juce::String& path,
                              Vantor::ZelProperties::GuiMeterGroup group) override;
    void UnregisterForNotifications(PacketListener* listener) override;
    /** Logs "unsubscribe <path>" when the listener stood under the path. */
    void UnRegisterSpecificPropertyForNotifications(PacketListener* listener,
                                                    const juce::String& fullPath) override;
    void UnregisterForNotifications(CommandListener* listener) override;
    using CommsManager::SendValueChangedMsg;
    void SendValueChangedMsg(const juce::String& fullPath,
                             std::unique_ptr<google::protobuf::Message> message) override;
    /** Integer arrays are logged and recorded like any other value. */
    void SendValueChangedMsg(const juce::String& fullPath, const int* values, int count) override;
    void CallInvokeCommandFor(const juce::String& command) override;

    /** Says what `awaitingFirstValues` holds: the recording manager answers nothing by itself,
        so a test says when the core's first answers are in. */
    bool IsAwaitingFirstValues() const override { return awaitingFirstValues; }
    bool IsAwaitingFirstValuesOf(const std::function<bool(const PacketListener&)>&) const override
    {
        return awaitingFirstValues;
    }
    bool awaitingFirstValues = false;

    //==============================================================================
    /** Gives the manager a (never connected) link object and a client id, or takes
        both away. Listeners are not told; see Authorise and LoseConnection. */
    void SetAuthorised(bool authorised);
    /** SetAuthorised(true), then OnConnectionAuthorised on every connection-event listener. */
    void Authorise();
    /** SetAuthorised(false), then OnConnectionLost on every connection-event listener. */
    void LoseConnection();
    bool IsAuthorised() const { return HasActiveConnection() && GetClientId() != 0; }

    /** Dispatches a payload of `type` for `fullPath` (hashed) with the message as body. */
    void Inject(const juce::String& fullPath, const google::protobuf::Message& message,
                int type = PayloadValueChanged);
    /** Dispatches a payload with exactly these body bytes (empty for an empty body). */
    void InjectBody(const juce::String& fullPath, const std::string& body, int type = PayloadValueChanged);

    void InjectBool(const juce::String& fullPath, bool value);
    void InjectInt(const juce::String& fullPath, int value);
    void InjectString(const juce::String& fullPath, const juce::String& value);
    /** An input or output validity value (0 unknown, 1 invalid, 2 valid). */
    void InjectValidity(const juce::String& fullPath, int value);

    //==============================================================================
    /** The logged lines that start with `kind` ("subscribe", "command", ...), without it. */
    juce::StringArray Lines(const juce::String& kind) const;
    juce::StringArray Subscribed() const { return Lines("subscribe"); }
    juce::StringArray Unsubscribed() const { return Lines("unsubscribe"); }
    juce::StringArray Commands() const { return Lines("command"); }

    /** How many times `listener` stands in the list of `fullPath`. */
    int CountRegistrations(const PacketListener* listener, const juce::String& fullPath) const;
    /** The number of connection-event listeners registered with this manager. */
    int CountConnectionEventListeners() const { return (int)m_connectionEventListeners.size(); }

    /** The integer values sent for `fullPath`, oldest first. */
    std::vector<int> SentInts(const juce::String& fullPath) const;
    /** The integer arrays sent for `fullPath`, oldest first. */
    std::vector<std::vector<int>> SentIntArrays(const juce::String& fullPath) const;

    void ClearLog();

    /** The registrations still standing, one line each ("<path>: 2 listener entries",
        "3 connection-event listeners"); empty when every registration was taken back. */
    juce::StringArray DescribeRegistrationsLeft() const;

    juce::StringArray m_log;
    std::vector<SentValue> m_values;

private:
    static Settings MakeSettings();
    void LogUnsubscribes(PacketListener* listener);
    /** Fails the running test with the registrations left that were not reported yet. */
    void ReportRegistrationsLeft(const juce::String& when);

    class LeakCheckAtTestEnd;
    friend class LeakCheckAtTestEnd;

    // Every id something was registered under, with its path or command name.
    std::map<juce::int64, juce::String> m_namesById;
    juce::StringArray m_reported;
};
