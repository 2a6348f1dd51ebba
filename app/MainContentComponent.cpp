/*
 * Builds the client's root component and ties the connection to a Core to the page on screen. The
 * constructor sets up the view and then the broadcast listener, which is handed this object; an
 * announcement that arrives in `OnNewBroadcaster` leads to a connection attempt. Authorisation
 * selects the initial page and registers the page commands, and losing the connection unregisters
 * them. Each command then goes through `ProcessPageCommand`, which changes the page and may show
 * or hide the application. Names, ids and page entries of the commands share one index, so their
 * orders must stay the same.
 */
#include "MainContentComponent.h"
#include "VarnixGUICommon.h"

#include "ApplicationProcess.h"
#include "CommandSelectionViewContainer.h"
#include "CoreAnnouncement.h"
#include "FontNames.h"
#include "MainView.h"
#include "MeterDataDistributor.h"
#include "TCPClientConnection.h"
#include "UserFolders.h"
#include "VantorOrvoCommsManager.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUIApplication.h"

#include <cmath>

JUCE_IMPLEMENT_SINGLETON(MainContentComponent)

namespace
{
struct PageCommand
{
    ContentIdHelpers::PageId page;
    const char* logLine;
};

// Indexed like PageCommandNames().
const PageCommand pageCommands[] = {
    {ContentIdHelpers::Home, "Asked to change to Home Tab"},
    {ContentIdHelpers::ControlSetup, "Asked to change to Control Setup Tab"},
    {ContentIdHelpers::TalonLayerConfig, "Asked to change to Talon Tab"},
    {ContentIdHelpers::SpireLayerConfig, "Asked to change to Spire Tab"},
    {ContentIdHelpers::PluginMixer, "Asked to change to Plug-in Mixer Tab"},
    {ContentIdHelpers::BrisaMixer, "Asked to change to Brisa Tab"},
    {ContentIdHelpers::MistralMixer, "Asked to change to Mistral Tab"},
};
// The position of "GoToPluginMixer" in `PageCommandNames` and of its row in the table above;
// reordering either means changing this number.
constexpr int pluginMixerCommand = 4;

/** The face text falls back to when a font names no typeface of its own. The
    embedded sans-serif face is used so that such text never renders blank;
    without it (a test that registered no fonts) an installed face stands in. */
void SetDefaultSansSerifTypeface()
{
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    if (auto typeface =
            VantorOrvoStyleManager::GetInstance().GetTypeface(VantorOrvo::FontNames::RobotoRegular))
        lookAndFeel.setDefaultSansSerifTypeface(typeface);
    else
        lookAndFeel.setDefaultSansSerifTypefaceName("DejaVu Sans");
}
} // namespace

namespace
{
// Called twice in the constructor's initialiser list, because the listener base needs the manager
// before `m_comms` has been initialised.
VantorOrvoCommsManager& CommsOrProcessWide(VantorOrvoCommsManager* commsManager)
{
    return commsManager != nullptr ? *commsManager : VantorOrvoCommsManagerInstance::Get();
}
} // namespace

MainContentComponent::MainContentComponent(int discoveryPort, CoreLauncher* launcher,
                                           VantorOrvoCommsManager* commsManager)
    : ConnectionEventListener(CommsOrProcessWide(commsManager)), m_comms(CommsOrProcessWide(commsManager))
{
    const auto startTime = juce::Time::getMillisecondCounterHiRes();

    m_traceSource = std::make_unique<VantorOrvoTraceSource>("Vantor Orvo");
    m_traceSource->TraceEvent(TraceEventType::Information,
                              juce::String("Vantor Orvo v") + VarnixGUIApplication::kApplicationVersion);

    m_comms.SetExpectedVersion(1, 0);

    // Second connection-event listener, after this component.
    MeterDataDistributor::CreateInstance(m_comms);

    m_settingsFile = UserFolders::OpenSettingsFile();

    auto* capabilities = VantorOrvoClientCapabilities::getInstance();
    capabilities->m_capability1 = 1;
    capabilities->m_capability2 = 0;
    capabilities->m_capability3 = 1;
    capabilities->m_capability4 = 0;
    capabilities->m_targetBridgeName = VarnixGUICommon::kTargetBridgeName;

    setOpaque(true);

    auto& styles = VantorOrvoStyleManager::GetInstance();
    // Made before the main view because the context carries a raw pointer to it; the destructor
    // therefore deletes the view first.
    m_keyEditor = std::make_unique<CommandSelectionViewContainer>(m_comms, styles);
    VantorOrvo::PageContext context{m_comms, styles, m_connectionStatus, this, m_settingsFile.get()};
    context.keyEditor = m_keyEditor.get();
    context.setRootZoom = [this](float scale) { SetZoomScale(scale); };
    m_mainView = std::make_unique<MainView>(context);
    addAndMakeVisible(*m_mainView);

    SetDefaultSansSerifTypeface();

    // The core-launch deadline counts from here.
    m_broadcastListener =
        std::make_unique<VantorOrvoUDPBroadcastListener>(&m_comms, this, discoveryPort, launcher);

    // Comes after the main view exists, so that the `resized` it triggers gives the view its
    // bounds.
    setSize(kInitialWidth, kInitialHeight);

    m_traceSource->TraceEvent(
        TraceEventType::Information,
        "Varnix GUI completed startup in " +
            juce::String(juce::roundToInt(juce::Time::getMillisecondCounterHiRes() - startTime)) + "ms");

    // The overlay itself lets clicks through to the main view below, but its child components
    // still receive them.
    m_zoomOverlay.setInterceptsMouseClicks(false, true);
    addAndMakeVisible(m_zoomOverlay);
}

MainContentComponent::~MainContentComponent()
{
    m_traceSource->TraceEvent(TraceEventType::Information, "Shutting down");
    // Cleared before anything is torn down, so `getInstanceWithoutCreating` no longer hands out a
    // root that is being destroyed.
    clearSingletonInstance();

    m_zoomOverlay.setVisible(false);
    removeChildComponent(&m_zoomOverlay);
    m_settingsFile.reset();
    m_broadcastListener.reset();
    m_mainView.reset();
    m_keyEditor.reset();
    m_comms.UnregisterForNotifications(&m_pageCommandListener);
    m_traceSource.reset();
}

MainContentComponent* MainContentComponent::CreateInstance(int discoveryPort, CoreLauncher* launcher,
                                                           VantorOrvoCommsManager* commsManager)
{
    // An existing root is returned as it is and the arguments of this call are ignored.
    if (auto* existing = getInstanceWithoutCreating())
        return existing;

    auto* root = new MainContentComponent(discoveryPort, launcher, commsManager);
    // Set only once the constructor has returned: code that runs during construction gets null
    // from `getInstanceWithoutCreating`.
    singletonHolder.instance = root;
    return root;
}

const juce::StringArray& MainContentComponent::PageCommandNames()
{
    static const juce::StringArray names{
        "GoToHome",        "GoToControlSetup", "GoToTalonLayerConfig", "GoToSpireLayerConfig",
        "GoToPluginMixer", "GoToBrisaMixer",   "GoToMistralMixer"};
    return names;
}

void MainContentComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff000000));
}

void MainContentComponent::resized()
{
    if (m_mainView != nullptr)
        m_mainView->setBounds(getLocalBounds());

    // The overlay is drawn through a scaling transform, so its own size is the window's divided by
    // the scale. At 1.5 a width of 1000 gives 666.67, rounded up to 667, which covers 1000.5;
    // rounding down would leave a strip uncovered. The test also keeps a zero scale, and one below
    // zero, out of the division.
    if (m_zoomScale > 0.0f)
        m_zoomOverlay.setBounds(0, 0,
                                static_cast<int>(std::ceil(static_cast<double>(getWidth()) / m_zoomScale)),
                                static_cast<int>(std::ceil(static_cast<double>(getHeight()) / m_zoomScale)));
}

void MainContentComponent::SetZoomScale(float scale)
{
    m_zoomScale = scale;
    m_zoomOverlay.setTransform(juce::AffineTransform::scale(scale));
    // The overlay's bounds depend on the scale as well as on the window, so a new scale needs a
    // new layout.
    resized();
}

void MainContentComponent::OnNewBroadcaster(const TargetedPayload& announcement)
{
    // Announcements can keep coming while a connection is up; they must not start a second one.
    if (m_comms.HasActiveConnection())
        return;

    const auto core = CoreAnnouncement::FromPayload(announcement);

    // An announcement that yields no core is dropped without a trace line.
    if (!core.has_value())
        return;

    // The core runs on this machine; an announcement pointing elsewhere is
    // not one of ours.
    if (!CoreAnnouncement::IsLoopbackHost(core->m_host))
    {
        juce::String line = "Ignoring Core announced at non-loopback address " + core->m_host;
        // Announcements repeat, so the line is traced only when `Allow` lets this text through at
        // this time; the announcement is ignored either way.
        if (m_announcementLines.Allow(m_comms.GetTimeSource().NowMillis(), line))
            m_comms.GetTraceSource().TraceEvent(TraceEventType::Warning, line);
        return;
    }

    // Every attempt begun here is closed on one of two paths: `AdoptConnection` takes ownership of
    // the connection, or `ConnectAttemptFailed` is called and the connection is deleted.
    m_comms.BeginConnectAttempt();

    auto connection = std::make_unique<TCPClientConnection>(m_comms);

    if (connection->connectToSocket(core->m_host, core->m_port, connectTimeoutMs))
    {
        m_comms.AdoptConnection(std::move(connection));
    }
    else
    {
        juce::String line =
            "Attempt to connect to Core at " + core->m_host + ":" + juce::String(core->m_port) + " failed";
        if (m_announcementLines.Allow(m_comms.GetTimeSource().NowMillis(), line))
            m_comms.GetTraceSource().TraceEvent(TraceEventType::Error, line);
        m_comms.ConnectAttemptFailed();
        connection.reset();
    }

    // Asks the manager again because `connection` is empty by now on both paths. After a failed
    // attempt there is normally nothing to send to.
    if (m_comms.HasActiveConnection())
        m_comms.SendClientCapabilities(1);
}

void MainContentComponent::OnConnectionMade()
{
    m_traceSource->TraceEvent(TraceEventType::Information, "Varnix GUI connected to Core");
}

void MainContentComponent::OnConnectionLost()
{
    m_connectionStatus = VantorOrvo::ConnectionLost;
    m_traceSource->TraceEvent(TraceEventType::Information, "Varnix GUI lost connection to Core");
    // The ids belong to registrations that end here; `OnConnectionAuthorised` fetches new ones for
    // the next connection.
    m_comms.UnregisterForNotifications(&m_pageCommandListener);
}

void MainContentComponent::OnConnectionAuthorised()
{
    m_connectionStatus = VantorOrvo::Authorised;

    // Runs on every authorisation, so a reconnect also goes back to the initial page, whatever
    // page was showing.
    if (m_mainView != nullptr)
        m_mainView->GetPageValue() = m_initialPage;

    const auto& names = PageCommandNames();
    // Each id is stored at the index of its name, which is how `ProcessPageCommand` finds the
    // matching row of `pageCommands`.
    for (int i = 0; i < names.size(); ++i)
        m_pageCommandIds[(size_t)i] = m_comms.ListenForCommand(&m_pageCommandListener, names[i]);
}

void MainContentComponent::ProcessPageCommand(const TargetedPayload& payload)
{
    if (m_mainView == nullptr)
        return;

    auto& pageValue = m_mainView->GetPageValue();
    const auto currentPage = static_cast<int>(pageValue.GetValue().getValue());

    // Every id but the six below counts as the plug-in mixer's command: the
    // root listens for these seven commands only.
    auto command = pluginMixerCommand;
    // Index 4 is left out because it is the preset result. A payload carrying the id stored at
    // index 5, for instance, selects the row of the Brisa page.
    for (const auto index : {0, 1, 2, 3, 5, 6})
        if (payload.m_targetId == m_pageCommandIds[(size_t)index])
        {
            command = index;
            break;
        }

    m_traceSource->TraceEvent(TraceEventType::Information, pageCommands[command].logLine);

    const auto requestedPage = pageCommands[command].page;
    // Taken before the page changes, because the hide decision further down depends on what was
    // showing when the command arrived.
    const auto alreadyShown = requestedPage == currentPage;
    if (!alreadyShown)
        pageValue = requestedPage;

    auto* window = findParentComponentOfClass<VarnixGUIApplication::MainWindow>();
    // Without a main window around this component the page has still changed; only the window
    // handling is skipped.
    if (window == nullptr)
        return;

    auto& process = ApplicationProcess::Get();

    if (window->isMinimised())
    {
        window->setMinimised(false);
        setWantsKeyboardFocus(true);
        grabKeyboardFocus();
        process.MakeForeground();
    }
    else if (!m_hiddenByCommand && process.IsForeground())
    {
        // Makes a repeated command work as a toggle. With the application in front on another
        // page, the first "GoToHome" only changes the page, the second hides the application and
        // the third, finding `m_hiddenByCommand` set, brings it back.
        if (alreadyShown)
        {
            process.Hide();
            m_hiddenByCommand = true;
        }
    }
    else
    {
        // Reached when another application is in front or a command hid this one. The flag is
        // tested before `IsForeground`, so after a hide the next command brings the application
        // forward whatever the system reports.
        process.MakeForeground();
        m_hiddenByCommand = false;
    }
}
