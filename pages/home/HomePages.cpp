/*
 * Assembles each home-family page as a content component paired with an options panel, or with
 * null where there is none.
 */
#include "HomePages.h"

#include "ControlSetupContent.h"
#include "HomeContent.h"
#include "HomePageOptions.h"
#include "VantorOrvoCommsManager.h"

namespace HomePages
{
BuiltPage BuildHome(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    // The options panel binds to values inside the content, so the content comes first.
    auto content = std::make_unique<HomeContent>(rootPath, context);
    auto options = std::make_unique<HomePageOptions>(rootPath, *content, context);
    return {std::move(content), std::move(options)};
}

BuiltPage BuildControlSetup(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context)
{
    return {std::make_unique<ControlSetupContent>(rootPath.Extend("ControlSetupPage"), context), nullptr};
}
} // namespace HomePages
