#pragma once

#include "BuiltPage.h"
#include "ContentIdHelpers.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

#include <functional>

/** Builds pages for the page view. Each page is built in exactly one place,
    by the builder of its own folder; this maps a page value to it. */
namespace PageFactory
{
using Builder = std::function<BuiltPage(ContentIdHelpers::PageId, const VantorOrvoVmPath& rootPath,
                                        const VantorOrvo::PageContext& context)>;

/** Builds the page on the root path ("DataRoot"): nothing for 0, the home page
    for any value outside 0 to 7. */
BuiltPage Build(ContentIdHelpers::PageId page, const VantorOrvoVmPath& rootPath,
                const VantorOrvo::PageContext& context);
} // namespace PageFactory
