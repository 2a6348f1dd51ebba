/*
 * Keeps the mark as a property of the component, so there is no separate list of held ones.
 * IsSeenOrHeld() walks up to the root and fails at the first component neither visible nor held.
 */
#include "OutOfSightHold.h"

namespace Vantor
{
namespace
{
const juce::Identifier kHeld{"vantorHeldOutOfSight"};
} // namespace

void OutOfSightHold::Set(juce::Component& component, bool held)
{
    if (held)
        component.getProperties().set(kHeld, true);
    else
        component.getProperties().remove(kHeld);
}

bool OutOfSightHold::IsHeld(const juce::Component& component)
{
    return component.getProperties().contains(kHeld);
}

bool OutOfSightHold::IsSeenOrHeld(const juce::Component& component)
{
    for (const auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (!c->isVisible() && !IsHeld(*c))
            return false;
    return true;
}
} // namespace Vantor
