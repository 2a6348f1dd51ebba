#pragma once

#include "PageContentContainer.h"
#include "PageOptionsPanel.h"

#include <memory>

/** What the page view gets for one page value: the content and, for every
    page but the control setup page, its options panel. */
struct BuiltPage
{
    std::unique_ptr<PageContentContainer> content;
    std::unique_ptr<PageOptionsPanel> optionsPanel;
};
