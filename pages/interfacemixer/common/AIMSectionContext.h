#pragma once

#include "PageContext.h"
#include "VantorOrvoStyleManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CommsManager;

/** What the strip and bus sections of a mixer page take from the page: the comms
    manager their widgets bind through, the fonts, and the root component that
    parents their help and value popovers. */
struct AIMSectionContext
{
    explicit AIMSectionContext(const VantorOrvo::PageContext& page);

    /** A registered font at the point height. */
    juce::Font Font(const char* name, float pointHeight) const;

    /** The root component when it is an ancestor of the component, else null:
        popovers are made at the first layout that finds it, never before. */
    juce::Component* RootAbove(const juce::Component& component) const;

    CommsManager& commsManager;
    const VantorOrvoStyleManager& styleManager;
    juce::Component* root;
};
