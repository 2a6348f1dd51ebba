/*
 * Supplies a minimal home page: a status area that is stretched over the full content after the
 * base class has done its own layout, and an options panel titled HOME that listens for connection
 * events.
 */
#include "HomePagePlaceholder.h"

PlaceholderHomeContent::PlaceholderHomeContent(const VantorOrvoVmPath& rootPath,
                                               const VantorOrvo::PageContext& context)
    : m_statusArea(rootPath.Extend("HomePage"), context)
{
    addAndMakeVisible(m_statusArea);
}

void PlaceholderHomeContent::resized()
{
    PageContentContainer::resized();
    m_statusArea.setBounds(getLocalBounds());
}

PlaceholderHomePageOptions::PlaceholderHomePageOptions(const VantorOrvoVmPath& rootPath,
                                                       CommsManager& commsManager)
    : PageOptionsPanel(rootPath, "HOME", &commsManager), ConnectionEventListener(commsManager)
{
}
