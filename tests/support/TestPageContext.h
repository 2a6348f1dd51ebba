#pragma once

// A page context for page and shell tests: the test's comms manager, the
// process-wide style manager, a connection status of its own and no window.

#include "PageContext.h"
#include "VantorOrvoStyleManager.h"

class VantorOrvoCommsManager;

namespace TestPageContext
{
inline VantorOrvo::PageContext
Make(VantorOrvoCommsManager& comms,
     juce::Value connectionStatus = juce::Value(juce::var(VantorOrvo::NotYetConnected)))
{
    return {comms, VantorOrvoStyleManager::GetInstance(), connectionStatus, nullptr, nullptr};
}

/** The fonts a page test hands to what it builds outside a page. */
inline const VantorOrvoStyleManager& Styles()
{
    return VantorOrvoStyleManager::GetInstance();
}
} // namespace TestPageContext
