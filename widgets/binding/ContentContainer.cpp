#include "ContentContainer.h"

#include "VantorOrvoBaseWidget.h"

namespace VantorOrvo
{
void ContentContainer::RegisterChildren() const
{
    WalkChildren(Walk::Register);
}

void ContentContainer::DeregisterChildren() const
{
    WalkChildren(Walk::Deregister);
}

void ContentContainer::RegisterChild(juce::Component& child)
{
    WalkChild(child, Walk::Register);
}

void ContentContainer::WalkChildren(Walk walk) const
{
    // Taken once: registering may add or remove components on the way.
    const auto children = getChildren();

    for (auto* child : children)
        WalkChild(*child, walk);
}

void ContentContainer::WalkChild(juce::Component& child, Walk walk)
{
    const auto visit = [walk](const ContentContainer& container)
    {
        if (walk == Walk::Register)
            container.RegisterChildren();
        else
            container.DeregisterChildren();
    };

    if (auto* widget = dynamic_cast<VantorOrvoBaseWidget*>(&child))
    {
        // A bound control is not walked into, even when it is also a container.
        if (walk == Walk::Register)
            widget->RegisterForNotifications();
        else
            widget->DeregisterForNotifications();
    }
    else if (auto* nested = dynamic_cast<ContentContainer*>(&child))
    {
        visit(*nested);
    }
    else if (auto* viewport = dynamic_cast<juce::Viewport*>(&child))
    {
        if (auto* shown = dynamic_cast<ContentContainer*>(viewport->getViewedComponent()))
            visit(*shown);
    }
}
} // namespace VantorOrvo
