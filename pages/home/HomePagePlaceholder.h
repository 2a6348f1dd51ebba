#pragma once

#include "ConnectionEventListener.h"
#include "PageContext.h"
#include "PagePlaceholders.h"

class CommsManager;

/** The home page's content until the home page has its own classes: it follows
    the root component's connection status and says so. */
class PlaceholderHomeContent : public PlaceholderPageContent, private juce::Value::Listener
{
public:
    PlaceholderHomeContent(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context);
    ~PlaceholderHomeContent() override;

    void paint(juce::Graphics& g) override;

    /** The status text shown for a connection status. */
    static juce::String StatusText(int connectionStatus);
    juce::Value& GetConnectionStatus() noexcept { return m_connectionStatus; }

private:
    void valueChanged(juce::Value&) override { repaint(); }

    juce::Value m_connectionStatus;
};

/** The home page's options panel: it registers its controls on every
    authorisation and deregisters them on every loss, since the page view
    leaves the home page in place across reconnections. */
class PlaceholderHomePageOptions : public PageOptionsPanel, public ConnectionEventListener
{
public:
    PlaceholderHomePageOptions(const VantorOrvoVmPath& rootPath, CommsManager& commsManager);

    void OnConnectionAuthorised() override { RegisterChildren(); }
    void OnConnectionLost() override { DeregisterChildren(); }
};
