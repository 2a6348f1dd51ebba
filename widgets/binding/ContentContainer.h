#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace VantorOrvo
{
/** A component that registers and deregisters the bound controls below it in one
    call: pages, options panels, sections, rows and popups derive from it.

    The walk visits the direct children only; it reaches deeper controls through
    nested containers and through viewports that show a container. A control held
    by a plain component is not found: make that component a container, or
    register the control directly. */
class ContentContainer : public juce::Component
{
public:
    using juce::Component::Component;

    /** Registers every bound control reached by the walk. Walking twice registers twice. */
    virtual void RegisterChildren() const;
    /** Deregisters every bound control reached by the walk. */
    virtual void DeregisterChildren() const;

protected:
    /** Registers what the walk reaches through `child`, one of the direct children (a bound
        control, a nested container, or a viewport showing one): for a container that walks its
        children in an order of its own. */
    static void RegisterChild(juce::Component& child);

private:
    enum class Walk
    {
        Register,
        Deregister
    };

    void WalkChildren(Walk walk) const;
    static void WalkChild(juce::Component& child, Walk walk);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ContentContainer)
};
} // namespace VantorOrvo
