#pragma once

#include "CommandListener.h"
#include "ConnectionEventListener.h"
#include "ListensForBroadcasters.h"
#include "VantorOrvoUDPBroadcastListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VantorOrvoCommsManager;

/** The root component of the main window: it brings the link to the core up
    (comms manager, meter data distributor, discovery listener) and reacts to
    the link's events.

    Process-wide, created on first use; the main window deletes it.
*/
class MainContentComponent : public juce::Component,
                             public ConnectionEventListener,
                             public ListensForBroadcasters
{
public:
    /** The port the discovery listener listens on, settable for tests. */
    explicit MainContentComponent (int discoveryPort = UDPBroadcastListener::defaultPort,
                                   CoreLauncher* launcher = nullptr);
    ~MainContentComponent() override;

    /** Connects to an announced core (discovery thread). */
    void OnNewBroadcaster (const TargetedPayload& announcement) override;

    /** Starts listening for the core's page commands. */
    void OnConnectionAuthorised() override;

    /** Stops listening for the page commands. */
    void OnConnectionLost() override;

    /** Time-out of the TCP connect to an announced core. */
    static constexpr int connectTimeoutMs = 200;

    /** The page commands the core may send. */
    static const juce::StringArray& PageCommandNames();

    JUCE_DECLARE_SINGLETON_SINGLETHREADED (MainContentComponent, false)

private:
    /** Receives the page commands; page switching belongs to the page view. */
    class PageCommandListener : public CommandListener
    {
    public:
        void ProcessPayload (const TargetedPayload& payload) override;
    };

    VantorOrvoCommsManager& m_comms;
    PageCommandListener m_pageCommandListener;
    std::unique_ptr<VantorOrvoUDPBroadcastListener> m_broadcastListener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainContentComponent)
};
