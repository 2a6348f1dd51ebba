#include "CoveredOpacity.h"

#include "RepaintGate.h"

#include <algorithm>
#include <array>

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

    // Most containers here are a stack of full-width children (a part's sections and strip gap, a
    // section's form): those are checked down the one axis, without building a region. Anything
    // else (a grid row's parts side by side) is checked by cutting the children out of the bounds.
    constexpr size_t kStackLimit = 16;
    std::array<juce::Range<int>, kStackLimit> spans;
    size_t count = 0;
    bool stacked = true;
    for (auto* child : container.getChildren())
    {
        if (!child->isVisible() || !child->isOpaque() || child->isTransformed() || child->getAlpha() < 1.0f)
            continue;
        const auto area = child->getBounds().getIntersection(bounds);
        if (area.isEmpty())
            continue;
        if (area == bounds)
            return true;
        if (area.getX() != bounds.getX() || area.getRight() != bounds.getRight() || count == kStackLimit)
        {
            stacked = false;
            break;
        }
        spans[count++] = area.getVerticalRange();
    }
    if (stacked)
    {
        std::sort(spans.begin(), spans.begin() + (std::ptrdiff_t)count,
                  [](juce::Range<int> a, juce::Range<int> b) { return a.getStart() < b.getStart(); });
        auto reached = bounds.getY();
        for (size_t i = 0; i < count && spans[i].getStart() <= reached; ++i)
            reached = std::max(reached, spans[i].getEnd());
        return reached >= bounds.getBottom();
    }

    juce::RectangleList<int> uncovered(bounds);
    for (auto* child : container.getChildren())
        if (child->isVisible() && child->isOpaque() && !child->isTransformed() && child->getAlpha() >= 1.0f)
        {
            uncovered.subtract(child->getBounds());
            if (uncovered.isEmpty())
                return true;
        }
    return false;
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
    // The flag changes no pixel while it tells the truth: the repaint the framework asks for with
    // it would repaint the whole container (a grid row) for nothing.
    const auto flip = [this, covered] { m_owner.setOpaque(covered); };
    if (auto* gate = Vantor::RepaintGate::Nearest(m_owner))
        gate->Dropping(flip);
    else
        flip();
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

void CoveredOpacity::componentParentHierarchyChanged(juce::Component& component)
{
    // A child that leaves the owner is let go (the owner hears that it lost a child).
    if (&component != &m_owner && component.getParentComponent() != &m_owner)
        component.removeComponentListener(this);
}

void CoveredOpacity::ListenToChildren()
{
    // Adding a listener twice keeps one.
    for (auto* child : m_owner.getChildren())
        child->addComponentListener(this);
}

void CoveredOpacity::StopListening()
{
    for (auto* child : m_owner.getChildren())
        child->removeComponentListener(this);
}
