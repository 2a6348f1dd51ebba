#pragma once

#include "ConnectionEventListener.h"
#include "PageContentContainer.h"
#include "PageOptionsPanel.h"
#include "VantorOrvoVmPath.h"

class CommsManager;

/** The content of a page whose own classes are not part of the client yet:
    it keeps the page's base path and shows the page's title. */
class PlaceholderPageContent : public PageContentContainer
{
public:
    PlaceholderPageContent(VantorOrvoVmPath pagePath, juce::String title);

    void paint(juce::Graphics& g) override;

    const VantorOrvoVmPath& GetPagePath() const noexcept { return m_pagePath; }
    const juce::String& GetTitle() const noexcept { return m_title; }

protected:
    VantorOrvoVmPath m_pagePath;
    juce::String m_title;
};

/** The home page's content until the home page has its own classes: it follows
    the root component's connection status (0 not yet connected, 1 authorised,
    2 lost) and says so. */
class PlaceholderHomeContent : public PlaceholderPageContent, private juce::Value::Listener
{
public:
    explicit PlaceholderHomeContent(const VantorOrvoVmPath& rootPath);
    ~PlaceholderHomeContent() override;

    void paint(juce::Graphics& g) override;

    /** The status text shown for a connection status. */
    static juce::String StatusText(int connectionStatus);
    juce::Value& GetConnectionStatus() noexcept { return m_connectionStatus; }

private:
    void valueChanged(juce::Value&) override { repaint(); }

    juce::Value m_connectionStatus;
};

/** An options panel of a page whose own panel is not part of the client yet,
    on the page's options path with the page's title. */
class PlaceholderOptionsPanel : public PageOptionsPanel
{
public:
    using PageOptionsPanel::PageOptionsPanel;
};

/** The home page's options panel: it registers its controls on every
    authorisation and deregisters them on every loss, since the page view
    leaves the home page in place across reconnections. */
class PlaceholderHomePageOptions : public PageOptionsPanel, public ConnectionEventListener
{
public:
    explicit PlaceholderHomePageOptions(const VantorOrvoVmPath& rootPath);
    PlaceholderHomePageOptions(const VantorOrvoVmPath& rootPath, CommsManager& commsManager);

    void OnConnectionAuthorised() override { RegisterChildren(); }
    void OnConnectionLost() override { DeregisterChildren(); }
};
