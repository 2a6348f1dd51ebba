#pragma once

#include "ConnectionEventListener.h"
#include "DeviceStatusArea.h"
#include "PageContentContainer.h"
#include "PageContext.h"
#include "PagePlaceholders.h"

class CommsManager;

/** The home page's content until the home page has its own classes: the
    device status area over the whole page. */
class PlaceholderHomeContent : public PageContentContainer
{
public:
    PlaceholderHomeContent(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context);

    void resized() override;

    DeviceStatusArea& GetStatusArea() noexcept { return m_statusArea; }

private:
    DeviceStatusArea m_statusArea;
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
