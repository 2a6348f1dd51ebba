#include "HomePagePlaceholder.h"

#include "VantorOrvoStyleManager.h"
#include "VarnixGUICommon.h"
#include "FontNames.h"

PlaceholderHomeContent::PlaceholderHomeContent(const VantorOrvoVmPath& rootPath,
                                               const VantorOrvo::PageContext& context)
    : PlaceholderPageContent(rootPath, "HOME")
{
    m_connectionStatus.referTo(context.connectionStatus);
    m_connectionStatus.addListener(this);
}

PlaceholderHomeContent::~PlaceholderHomeContent()
{
    m_connectionStatus.removeListener(this);
}

juce::String PlaceholderHomeContent::StatusText(int connectionStatus)
{
    switch (connectionStatus)
    {
    case VantorOrvo::Authorised:
        return "CONNECTED";
    case VantorOrvo::ConnectionLost:
        return VarnixGUICommon::kCoreDisconnectedMessage;
    default:
        return VarnixGUICommon::kInitialisingMessage;
    }
}

void PlaceholderHomeContent::paint(juce::Graphics& g)
{
    PlaceholderPageContent::paint(g);

    g.setColour(VarnixGUICommon::kDefaultTextColour);
    g.setFont(VantorOrvoStyleManager::GetInstance().GetFont(VantorOrvo::FontNames::LatoRegular).withPointHeight(14.0f));
    g.drawFittedText(StatusText(static_cast<int>(m_connectionStatus.getValue())),
                     getLocalBounds().reduced(24), juce::Justification::centred, 3);
}

PlaceholderHomePageOptions::PlaceholderHomePageOptions(const VantorOrvoVmPath& rootPath,
                                                       CommsManager& commsManager)
    : PageOptionsPanel(rootPath, "HOME"), ConnectionEventListener(commsManager)
{
}
