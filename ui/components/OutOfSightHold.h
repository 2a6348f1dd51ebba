#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vantor
{
/** Marks a component hidden only until it is whole: a page built off screen, a view built out of
    sight to take another's place in one go. What shows live values inside it (a meter) takes them
    meanwhile, as it would on screen, so that the first frame it is seen in holds them; a
    component hidden for good takes none. Message thread only. */
class OutOfSightHold
{
public:
    /** Marks `component` held out of sight, or shown as it is again. */
    static void Set(juce::Component& component, bool held);

    static bool IsHeld(const juce::Component& component);

    /** Whether `component` is seen, or will be once what holds it out of sight shows: it and
        every parent visible or held. */
    static bool IsSeenOrHeld(const juce::Component& component);
};
} // namespace Vantor
