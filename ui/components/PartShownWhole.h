#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vantor
{
/** A part of a page that is whole only once something beyond the core's answers has come (a
    meter window's first meter values, which the core sends once the window's view is
    subscribed). The page view shows a page built off screen once the core has answered it; it
    waits for every such part inside the page as well, within the same wait. Implemented by
    components; message thread only. */
class PartShownWhole
{
public:
    PartShownWhole();
    virtual ~PartShownWhole();

    virtual bool IsWhole() const = 0;

    /** Whether every such part inside `page` (a component holding it) is whole. */
    static bool AllWholeIn(const juce::Component& page);

private:
    JUCE_DECLARE_NON_COPYABLE(PartShownWhole)
};
} // namespace Vantor
