#pragma once

#include "CommandListener.h"
#include "CommsManager.h"
#include "ConnectionEventListener.h"

#include "PropertyTypes.pb.h"

/** The application's comms manager: sends the client capabilities, integer
    arrays and meter-data requests, keeps the feature set, listens for the
    core's commands and starts meter-data reception on authorisation.

    The process uses exactly one, reached through `VantorOrvoCommsManagerInstance`.
*/
class VantorOrvoCommsManager : public CommsManager
{
public:
    VantorOrvoCommsManager();
    explicit VantorOrvoCommsManager(const Settings& settings);
    ~VantorOrvoCommsManager() override;

    /** Sends `ZelPropertyClientCapabilities` (computer name, `version`), then
        the login request. */
    void SendClientCapabilities(juce::uint16 version) override;

    using CommsManager::SendValueChangedMsg;

    /** Sends the values as a `ZelPropertyIntArray`. */
    void SendValueChangedMsg(const juce::String& fullPath, const int* values, int count) override;

    void ProcessFeatureSet(const TargetedPayload& payload) override;

    /** Binds the meter socket (loopback, the meter port) and starts the receiver. */
    void OnConnectionAuthorised() override;

    void timerCallback() override;

    /** Listens for the command `name` (nothing is sent); returns its id. */
    virtual juce::int64 ListenForCommand(CommandListener* listener, const juce::String& name);

    using CommsManager::UnregisterForNotifications;

    /** Removes `listener` from all its command ids, then unregisters its paths. */
    virtual void UnregisterForNotifications(CommandListener* listener);

    /** Puts `listener` once into the list of hash(path) and asks the core for
        all meter data of `group`. */
    virtual void RegisterForMeterData(PacketListener* listener, const juce::String& path,
                                      Vantor::ZelProperties::GuiMeterGroup group);

    /** The address the meter socket binds to. */
    static constexpr const char* meterBindAddress = "127.0.0.1";
};

/** Holder of the process-wide comms manager, created on first use (on the
    message thread, before other threads start) and deleted at shutdown. */
class VantorOrvoCommsManagerInstance : private juce::DeletedAtShutdown
{
public:
    VantorOrvoCommsManagerInstance();
    ~VantorOrvoCommsManagerInstance() override;

    /** The process-wide comms manager, created on first use. */
    static VantorOrvoCommsManager& Get();

    /** The clock the process-wide manager is made with (null, the default: the
        system clock). Takes effect when the manager is created, so it is set
        before its first use; a test program sets one whose pauses return at
        once, since most of its tests never link the manager to a core. */
    static void SetTimeSource(CommsTimeSource* timeSource) noexcept;

    /** `commsManager` itself, or the process-wide one when it is null: the
        rule behind every constructor whose comms manager may be left out. */
    static CommsManager* Resolve(CommsManager* commsManager);

    VantorOrvoCommsManager m_commsManager;

    JUCE_DECLARE_SINGLETON(VantorOrvoCommsManagerInstance, true)
};

/** The features that the core announces; the list only grows. */
class VantorOrvoFeatureSet : private juce::DeletedAtShutdown, public ConnectionEventListener
{
public:
    VantorOrvoFeatureSet();
    explicit VantorOrvoFeatureSet(CommsManager& commsManager);
    ~VantorOrvoFeatureSet() override;

    /** Adds the names of a `PayloadFeatureSet`, keeping each name once. */
    virtual void ProcessPayload(const TargetedPayload& payload);

    juce::StringArray m_featureNames;

    JUCE_DECLARE_SINGLETON(VantorOrvoFeatureSet, false)
};

/** What the client says about itself; filled by the root component. */
class VantorOrvoClientCapabilities : private juce::DeletedAtShutdown
{
public:
    VantorOrvoClientCapabilities() = default;
    ~VantorOrvoClientCapabilities() override;

    juce::int32 m_capability1 = 0;
    juce::int32 m_capability2 = 0;
    juce::int32 m_capability3 = 0;
    juce::int32 m_capability4 = 0;
    juce::String m_targetBridgeName{"Unset"};

    JUCE_DECLARE_SINGLETON(VantorOrvoClientCapabilities, false)
};
