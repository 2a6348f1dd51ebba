#pragma once

#include "ContentIdHelpers.h"
#include "PageContentContainer.h"
#include "PageOptionsPanel.h"
#include "VantorOrvoVmPath.h"

#include <functional>
#include <memory>

/** What the page view builds for one page value: the content and, for every
    page but the control setup page, its options panel. */
struct BuiltPage
{
    std::unique_ptr<PageContentContainer> content;
    std::unique_ptr<PageOptionsPanel> optionsPanel;
};

/** Builds pages for the page view. Each page is built in exactly one place in
    `PageFactory::Build`; a page's real classes replace its line there. */
namespace PageFactory
{
using Builder = std::function<BuiltPage(ContentIdHelpers::PageId, const VantorOrvoVmPath& rootPath)>;

/** Builds the page on the root path ("DataRoot"): nothing for 0, the home page
    for any value outside 0 to 7. */
BuiltPage Build(ContentIdHelpers::PageId page, const VantorOrvoVmPath& rootPath);
} // namespace PageFactory
