#include "CoveredOpacity.h"

CoveredOpacity::CoveredOpacity(juce::Component& owner) : m_owner(owner)
{
    m_owner.addComponentListener(this);
    ListenToChildren();
}

CoveredOpacity::~CoveredOpacity()
{
    StopListening();
    m_owner.removeComponentListener(this);
}

bool CoveredOpacity::IsCovered(const juce::Component& container)
{
    const auto bounds = container.getLocalBounds();
    if (bounds.isEmpty())
        return false;
    juce::RectangleList<int> uncovered(bounds);
    for (auto* child : container.getChildren())
        if (child->isVisible() && child->isOpaque() && !child->isTransformed() && child->getAlpha() >= 1.0f)
        {
            uncovered.subtract(child->getBounds());
            if (uncovered.isEmpty())
                return true;
        }
    return uncovered.isEmpty();
}

void CoveredOpacity::Update()
{
    if (m_holds > 0)
    {
        m_pending = true;
        return;
    }
    m_pending = false;
    const auto covered = IsCovered(m_owner);
    if (covered == m_owner.isOpaque())
        return;
    m_owner.setOpaque(covered);
    ChildOpacityChanged(m_owner);
}

void CoveredOpacity::ChildOpacityChanged(juce::Component& child)
{
    if (auto* follower = dynamic_cast<Follower*>(child.getParentComponent()))
        follower->GetCoveredOpacity().Update();
}

void CoveredOpacity::componentMovedOrResized(juce::Component& component, bool, bool wasResized)
{
    // The owner's own move changes nothing it covers.
    if (&component != &m_owner || wasResized)
        Update();
}

void CoveredOpacity::componentVisibilityChanged(juce::Component& component)
{
    if (&component != &m_owner)
        Update();
}

void CoveredOpacity::componentChildrenChanged(juce::Component& component)
{
    if (&component != &m_owner)
        return;
    ListenToChildren();
    Update();
}

void CoveredOpacity::componentBeingDeleted(juce::Component& component)
{
    if (&component == &m_owner)
        return;
    component.removeComponentListener(this);
    m_heard.erase(&component);
}

void CoveredOpacity::ListenToChildren()
{
    // A child that left the owner but lives on stays heard until either goes: what it does then
    // only makes the owner look again.
    for (auto* child : m_owner.getChildren())
        if (m_heard.insert(child).second)
            child->addComponentListener(this);
}

void CoveredOpacity::StopListening()
{
    for (auto* child : m_heard)
        child->removeComponentListener(this);
    m_heard.clear();
}
