#include "RepaintGate.h"

namespace Vantor
{
RepaintGate* RepaintGate::Attach(juce::Component& component)
{
    auto* existing = component.getCachedComponentImage();
    if (existing != nullptr)
        return dynamic_cast<RepaintGate*>(existing);
    auto* gate = new RepaintGate(component);
    component.setCachedComponentImage(gate);
    return gate;
}

RepaintGate* RepaintGate::Nearest(juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (auto* cached = c->getCachedComponentImage())
            return dynamic_cast<RepaintGate*>(cached);
    return nullptr;
}

void RepaintGate::Release()
{
    m_held = false;
    m_passedWhole = {};
    if (m_gathered.isEmpty())
        return;
    const auto area = m_gathered;
    m_gathered = {};
    m_owner.repaint(area);
}

void RepaintGate::paint(juce::Graphics& g)
{
    // What the parent would have called without a cached image.
    m_owner.paintEntireComponent(g, false);
}

bool RepaintGate::invalidateAll()
{
    return invalidate(m_owner.getLocalBounds());
}

bool RepaintGate::invalidate(const juce::Rectangle<int>& area)
{
    if (m_dropping)
        return false;
    // Off screen the framework calls this only to mark a cache stale, and nothing would reach a
    // window: there is nothing to gather.
    if (!m_held || !m_owner.isShowing())
        return true;
    // The whole component asked for (it was resized, say) goes at once, as it would without the
    // gate, and covers everything asked for inside it until it changes size again.
    if (area.contains(m_owner.getLocalBounds()))
    {
        if (m_passedWhole.contains(m_owner.getLocalBounds()))
            return false;
        m_passedWhole = m_owner.getLocalBounds();
        m_gathered = {};
        return true;
    }
    if (m_passedWhole.contains(area))
        return false;
    // Only what would have reached the window now is kept: a repaint asked while a parent is
    // hidden, or outside a parent's bounds, is dropped on its way up, and asking for it after
    // the change would paint pixels that never changed.
    const auto reaching = ReachingWindow(area);
    if (!reaching.isEmpty())
        m_gathered = m_gathered.isEmpty() ? reaching : m_gathered.getUnion(reaching);
    return false;
}

juce::Rectangle<int> RepaintGate::ReachingWindow(juce::Rectangle<int> area) const
{
    area = area.getIntersection(m_owner.getLocalBounds());
    juce::Point<int> offset;
    for (const auto* child = &m_owner; !area.isEmpty();)
    {
        const auto* parent = child->getParentComponent();
        // A transformed child's area is kept whole rather than followed through the transform.
        if (parent == nullptr || child->isTransformed())
            break;
        if (!parent->isVisible())
            return {};
        offset += child->getPosition();
        area = (area + child->getPosition()).getIntersection(parent->getLocalBounds());
        child = parent;
    }
    return area.isEmpty() ? juce::Rectangle<int>() : area - offset;
}

HeldRepaints::~HeldRepaints()
{
    for (auto& component : m_held)
        if (component != nullptr)
            if (auto* gate = dynamic_cast<RepaintGate*>(component->getCachedComponentImage()))
                gate->Release();
}

void HeldRepaints::Add(juce::Component& component)
{
    auto* gate = dynamic_cast<RepaintGate*>(component.getCachedComponentImage());
    if (gate == nullptr || gate->IsHeld())
        return;
    gate->Hold();
    m_held.emplace_back(&component);
}
} // namespace Vantor
