/*
 * Draws plain page content: a title at the top and, on the home page, a connection status in the
 * middle. The status text is not stored; a change of the connection value asks for a repaint, and
 * the paint works the text out from the value again.
 */
#include "PagePlaceholders.h"

#include "MainContentComponent.h"
#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"

PlaceholderPageContent::PlaceholderPageContent(VantorOrvoVmPath pagePath, juce::String title)
    : m_pagePath(std::move(pagePath)), m_title(std::move(title))
{
}

void PlaceholderPageContent::paint(juce::Graphics& g)
{
    g.setColour(VarnixGUICommon::kDefaultTextColour);
    g.setFont(VantorOrvoStyleManager::GetInstance().GetFont("latobold").withPointHeight(18.0f));
    g.drawText(m_title, getLocalBounds().reduced(24), juce::Justification::centredTop, true);
}

PlaceholderHomeContent::PlaceholderHomeContent(const VantorOrvoVmPath& rootPath)
    : PlaceholderPageContent(rootPath, "HOME"), m_connectionStatus(juce::var(0))
{
    // Without a root component the value stays this object's own 0, which shows the initialising
    // message.
    if (auto* root = MainContentComponent::getInstanceWithoutCreating())
        m_connectionStatus.referTo(root->GetConnectionStatus());
    // Attached after referTo, which would otherwise call this listener while the object is still
    // being built.
    m_connectionStatus.addListener(this);
}

PlaceholderHomeContent::~PlaceholderHomeContent()
{
    m_connectionStatus.removeListener(this);
}

juce::String PlaceholderHomeContent::StatusText(int connectionStatus)
{
    // Any number other than 1 and 2 counts as not yet connected.
    switch (connectionStatus)
    {
    case 1:
        return "CONNECTED";
    case 2:
        return VarnixGUICommon::kCoreDisconnectedMessage;
    default:
        return VarnixGUICommon::kInitialisingMessage;
    }
}

void PlaceholderHomeContent::paint(juce::Graphics& g)
{
    // The title and the status share the same inset area, one at its top and one at its centre.
    PlaceholderPageContent::paint(g);

    g.setColour(VarnixGUICommon::kDefaultTextColour);
    g.setFont(VantorOrvoStyleManager::GetInstance().GetFont("latoregular").withPointHeight(14.0f));
    g.drawFittedText(StatusText(static_cast<int>(m_connectionStatus.getValue())),
                     getLocalBounds().reduced(24), juce::Justification::centred, 3);
}

PlaceholderHomePageOptions::PlaceholderHomePageOptions(const VantorOrvoVmPath& rootPath)
    : PageOptionsPanel(rootPath, "HOME")
{
}

PlaceholderHomePageOptions::PlaceholderHomePageOptions(const VantorOrvoVmPath& rootPath,
                                                       CommsManager& commsManager)
    : PageOptionsPanel(rootPath, "HOME"), ConnectionEventListener(commsManager)
{
}
