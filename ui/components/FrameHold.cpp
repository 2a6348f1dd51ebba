/*
 * Gathers the repaints that reach a component while it is held, by standing as its cached image,
 * and passes their union on as one repaint when released.
 */
#include "FrameHold.h"

namespace Vantor
{
FrameHold* FrameHold::Attach(juce::Component& component)
{
    if (auto* existing = component.getCachedComponentImage())
        return dynamic_cast<FrameHold*>(existing);
    auto* hold = new FrameHold(component);
    component.setCachedComponentImage(hold);
    return hold;
}

void FrameHold::Release()
{
    // Cleared before the repaint below: that request comes back through invalidate(), which would
    // gather it again if the hold still stood.
    m_held = false;
    if (m_gathered.isEmpty())
        return;
    const auto area = std::exchange(m_gathered, {});
    m_owner.repaint(area);
}

void FrameHold::paint(juce::Graphics& g)
{
    // What the parent would have called without a cached image.
    m_owner.paintEntireComponent(g, false);
}

bool FrameHold::invalidateAll()
{
    return invalidate(m_owner.getLocalBounds());
}

bool FrameHold::invalidate(const juce::Rectangle<int>& area)
{
    if (!m_held)
        return true;
    const auto inside = area.getIntersection(m_owner.getLocalBounds());
    if (!inside.isEmpty())
        m_gathered = m_gathered.isEmpty() ? inside : m_gathered.getUnion(inside);
    return false;
}
} // namespace Vantor
