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

private:
    enum class Walk
    {
        Register,
        Deregister
    };

    void WalkChildren(Walk walk) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ContentContainer)
};
} // namespace VantorOrvo
