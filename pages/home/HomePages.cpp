#include "HomePages.h"

#include "ControlSetupContent.h"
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
    return {std::make_unique<ControlSetupContent>(rootPath.Extend("ControlSetupPage"), context), nullptr};
}
} // namespace HomePages
