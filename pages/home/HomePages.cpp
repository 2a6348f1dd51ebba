#include "HomePages.h"

#include "HomePagePlaceholder.h"
#include "VantorOrvoCommsManager.h"

namespace HomePages
{
BuiltPage BuildHome(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    return {std::make_unique<PlaceholderHomeContent>(rootPath, context),
            std::make_unique<PlaceholderHomePageOptions>(rootPath, context.commsManager)};
}

BuiltPage BuildControlSetup(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    juce::ignoreUnused(context);
    return {std::make_unique<PlaceholderPageContent>(rootPath.Extend("ControlSetupPage"), "CONTROL SETUP"),
            nullptr};
}
} // namespace HomePages
