/*
 * Binds to the managers of the page context, which must outlive it, and derives fonts and the
 * popover root from them on request.
 */
#include "AIMSectionContext.h"

#include "VantorOrvoCommsManager.h"

AIMSectionContext::AIMSectionContext(const VantorOrvo::PageContext& page)
    : commsManager(page.commsManager), styleManager(page.styleManager), root(page.popoverParent)
{
}

juce::Font AIMSectionContext::Font(const char* name, float pointHeight) const
{
    return styleManager.GetFont(name).withPointHeight(pointHeight);
}

juce::Component* AIMSectionContext::RootAbove(const juce::Component& component) const
{
    // The root passed in as the component gives null, since isParentOf is false for the component
    // itself.
    return root != nullptr && root->isParentOf(&component) ? root : nullptr;
}
