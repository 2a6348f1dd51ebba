#include "PageInputBlocker.h"

PageInputBlocker::PageInputBlocker()
{
    setOpaque(false);
    setAlwaysOnTop(true);
    setInterceptsMouseClicks(false, false);
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
}

void PageInputBlocker::Block()
{
    m_blocking = true;
    setInterceptsMouseClicks(true, false);

    // A key meant for the page left (a text being typed, the M key of a mixer) goes nowhere.
    const auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* zone = getParentComponent();
    if (focused != nullptr && zone != nullptr && zone->isParentOf(focused) && isShowing())
    {
        setWantsKeyboardFocus(true);
        grabKeyboardFocus();
    }
}

void PageInputBlocker::Unblock()
{
    m_blocking = false;
    setInterceptsMouseClicks(false, false);
    const auto hadFocus = hasKeyboardFocus(false);
    setWantsKeyboardFocus(false);
    if (hadFocus)
        giveAwayKeyboardFocus();
}
