#pragma once

#include "BuiltPage.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

/** Builds the pages of the home family: the home page and the control setup page. */
namespace HomePages
{
/** The home page on the root path, with its options panel. */
BuiltPage BuildHome(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context);

/** The control setup page, which has no options panel. */
BuiltPage BuildControlSetup(const VantorOrvoVmPath& rootPath, const VantorOrvo::PageContext& context);
} // namespace HomePages
