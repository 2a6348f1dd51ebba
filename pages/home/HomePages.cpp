#include "HomePages.h"

#include "HomeContent.h"
#include "HomePageOptions.h"
#include "PagePlaceholders.h"
#include "VantorOrvoCommsManager.h"

namespace HomePages
{
BuiltPage BuildHome(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    auto content = std::make_unique<HomeContent>(rootPath, context);
    auto options = std::make_unique<HomePageOptions>(rootPath, *content, context);
    return {std::move(content), std::move(options)};
}

BuiltPage BuildControlSetup(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    juce::ignoreUnused(context);
    return {std::make_unique<PlaceholderPageContent>(rootPath.Extend("ControlSetupPage"), "CONTROL SETUP"),
            nullptr};
}
} // namespace HomePages
