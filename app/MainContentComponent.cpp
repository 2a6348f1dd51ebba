#include "MainContentComponent.h"
#include "VarnixGUICommon.h"

#include "CoreAnnouncement.h"
#include "MeterDataDistributor.h"
#include "TCPClientConnection.h"
#include "VantorOrvoCommsManager.h"

JUCE_IMPLEMENT_SINGLETON (MainContentComponent)

MainContentComponent::MainContentComponent (int discoveryPort, CoreLauncher* launcher)
    : ConnectionEventListener (VantorOrvoCommsManagerInstance::Get()),
      m_comms (VantorOrvoCommsManagerInstance::Get())
{
    m_comms.SetExpectedVersion (1, 0);

    // Second connection-event listener, after this component.
    MeterDataDistributor::getInstance();

    auto* capabilities = VantorOrvoClientCapabilities::getInstance();
    capabilities->m_capability1 = 1;
    capabilities->m_capability2 = 0;
    capabilities->m_capability3 = 1;
    capabilities->m_capability4 = 0;
    capabilities->m_targetBridgeName = VarnixGUICommon::kTargetBridgeName;

    // Last: the core-launch deadline counts from here.
    m_broadcastListener = std::make_unique<VantorOrvoUDPBroadcastListener> (&m_comms, this, discoveryPort, launcher);
}

MainContentComponent::~MainContentComponent()
{
    m_broadcastListener.reset();
    clearSingletonInstance();
}

const juce::StringArray& MainContentComponent::PageCommandNames()
{
    static const juce::StringArray names { "GoToHome",          "GoToControlSetup", "GoToTalonLayerConfig",
                                           "GoToSpireLayerConfig", "GoToPluginMixer", "GoToBrisaMixer",
                                           "GoToMistralMixer" };
    return names;
}

void MainContentComponent::OnNewBroadcaster (const TargetedPayload& announcement)
{
    if (m_comms.HasActiveConnection())
        return;

    const auto core = CoreAnnouncement::FromPayload (announcement);

    if (! core.has_value())
        return;

    // The core runs on this machine; an announcement pointing elsewhere is
    // not one of ours.
    if (! CoreAnnouncement::IsLoopbackHost (core->m_host))
    {
        m_comms.GetTraceSource().TraceEvent (TraceEventType::Warning,
                                             "Ignoring Core announced at non-loopback address " + core->m_host);
        return;
    }

    m_comms.BeginConnectAttempt();

    auto connection = std::make_unique<TCPClientConnection> (m_comms);

    if (connection->connectToSocket (core->m_host, core->m_port, connectTimeoutMs))
    {
        m_comms.AdoptConnection (std::move (connection));
    }
    else
    {
        m_comms.GetTraceSource().TraceEvent (TraceEventType::Error,
                                             "Attempt to connect to Core at " + core->m_host + ":"
                                                 + juce::String (core->m_port) + " failed");
        m_comms.ConnectAttemptFailed();
        connection.reset();
    }

    if (m_comms.HasActiveConnection())
        m_comms.SendClientCapabilities (1);
}

void MainContentComponent::OnConnectionAuthorised()
{
    for (const auto& name : PageCommandNames())
        m_comms.ListenForCommand (&m_pageCommandListener, name);
}

void MainContentComponent::OnConnectionLost()
{
    m_comms.UnregisterForNotifications (&m_pageCommandListener);
}

void MainContentComponent::PageCommandListener::ProcessPayload (const TargetedPayload&)
{
    // Switching pages is the page view's business; it takes these over.
}
