#pragma once

#include "CommandListener.h"
#include "ConnectionEventListener.h"
#include "ContentIdHelpers.h"
#include "ListensForBroadcasters.h"
#include "LogLineLimiter.h"
#include "PageContext.h"
#include "VantorOrvoTraceSource.h"
#include "VantorOrvoUDPBroadcastListener.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class CommandSelectionViewContainer;
class MainView;
class VantorOrvoCommsManager;

/** The root component of the main window and the parent of every popover. It
    brings the link to the core up (comms manager, meter data distributor,
    discovery listener), owns the page view, the settings file and the key
    editor that it lends to the pages with the other services, records the
    connection status the home page shows, applies the initial page on every
    authorisation and follows the core's page commands.

    Process-wide, created on first use; the main window deletes it. */
class MainContentComponent : public juce::Component,
                             public ConnectionEventListener,
                             public ListensForBroadcasters,
                             private juce::DeletedAtShutdown
{
public:
    /** The port the discovery listener listens on, the launcher of the core
        and the comms manager (null: the process-wide one), settable for tests. */
    explicit MainContentComponent(int discoveryPort = UDPBroadcastListener::defaultPort,
                                  CoreLauncher* launcher = nullptr,
                                  VantorOrvoCommsManager* commsManager = nullptr);
    ~MainContentComponent() override;

    /** Creates the process-wide root with a discovery port, a core launcher
        and a comms manager of the caller's choosing (tests), unless one exists
        already. The comms manager must outlive the root and the meter data
        distributor the root creates on it. */
    static MainContentComponent* CreateInstance(int discoveryPort, CoreLauncher* launcher,
                                                VantorOrvoCommsManager* commsManager = nullptr);

    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Connects to an announced core (discovery thread). */
    void OnNewBroadcaster(const TargetedPayload& announcement) override;

    void OnConnectionMade() override;
    void OnConnectionLost() override;
    void OnConnectionAuthorised() override;
    void OnLoginSuccess() override {}

    /** Handles a page command of the core: switches the page, or, asked for
        the page on screen, hides or brings back the application. */
    void ProcessPageCommand(const TargetedPayload& payload);

    MainView* GetMainView() const noexcept { return m_mainView.get(); }
    VantorOrvoCommsManager& GetCommsManager() const noexcept { return m_comms; }
    VantorOrvoUDPBroadcastListener* GetDiscoveryListener() const noexcept
    {
        return m_broadcastListener.get();
    }
    juce::PropertiesFile* GetSettingsFile() const noexcept { return m_settingsFile.get(); }
    juce::Value& GetConnectionStatus() noexcept { return m_connectionStatus; }

    ContentIdHelpers::PageId GetInitialPage() const noexcept { return m_initialPage; }
    void SetInitialPage(ContentIdHelpers::PageId page) noexcept { m_initialPage = page; }
    bool IsHiddenByCommand() const noexcept { return m_hiddenByCommand; }
    const CommandListener& GetPageCommandListener() const noexcept { return m_pageCommandListener; }

    /** Scales the zoom overlay (the plug-in mixer's zoom). */
    void SetZoomScale(float scale);
    float GetZoomScale() const noexcept { return m_zoomScale; }
    juce::Component& GetZoomOverlay() noexcept { return m_zoomOverlay; }

    /** Time-out of the TCP connect to an announced core. */
    static constexpr int connectTimeoutMs = 200;
    static constexpr int kInitialWidth = 1328;
    static constexpr int kInitialHeight = 810;

    /** The page commands the core may send, in the order of their pages' table. */
    static const juce::StringArray& PageCommandNames();

    /** A settings key that saving the window state removes. */
    const juce::String kObsoleteSettingsKey{"UseOpenGL"};

    JUCE_DECLARE_SINGLETON_SINGLETHREADED(MainContentComponent, false)

private:
    /** Receives the page commands and hands them to the root. */
    class PageCommandListener : public CommandListener
    {
    public:
        explicit PageCommandListener(MainContentComponent& owner) : m_owner(owner) {}
        void ProcessPayload(const TargetedPayload& payload) override { m_owner.ProcessPageCommand(payload); }

    private:
        MainContentComponent& m_owner;
    };

    VantorOrvoCommsManager& m_comms;
    PageCommandListener m_pageCommandListener{*this};
    // Outlives every page: the pages point it at their keys.
    std::unique_ptr<CommandSelectionViewContainer> m_keyEditor;
    std::unique_ptr<MainView> m_mainView;
    std::unique_ptr<VantorOrvoUDPBroadcastListener> m_broadcastListener;
    std::unique_ptr<VantorOrvoTraceSource> m_traceSource;
    // Lines caused by announcements (anyone on the machine can send them); discovery thread only.
    LogLineLimiter m_announcementLines;
    std::unique_ptr<juce::PropertiesFile> m_settingsFile;
    ContentIdHelpers::PageId m_initialPage = ContentIdHelpers::Home;
    std::array<juce::int64, 7> m_pageCommandIds{};
    bool m_hiddenByCommand = false;
    juce::Component m_zoomOverlay;
    float m_zoomScale = 1.0f;
    juce::Value m_connectionStatus{juce::var(VantorOrvo::NotYetConnected)};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainContentComponent)
};
