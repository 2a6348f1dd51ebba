#include "RepaintScheduler.h"

#include <algorithm>

namespace Vantor
{
RepaintScheduler::Part::~Part()
{
    if (m_queuedWith != nullptr)
        m_queuedWith->Forget(*this);
}

RepaintScheduler::RepaintScheduler() = default;

RepaintScheduler::~RepaintScheduler()
{
    cancelPendingUpdate();
    for (auto* part : m_queued)
    {
        part->m_queuedWith = nullptr;
        part->m_area = {};
    }
}

void RepaintScheduler::RequestRepaint(Part& part, juce::Component& component, juce::Rectangle<int> area)
{
    auto& partComponent = part.m_component;
    for (auto* c = &component; c != &partComponent; c = c->getParentComponent())
    {
        // A component outside the part has no place in its repaint.
        jassert(c != nullptr);
        if (c == nullptr || !c->isVisible())
            return;
    }

    // A plain child (a meter on its part) moves by its position alone; the general
    // conversion is for deeper or transformed components.
    const auto own = area.getIntersection(component.getLocalBounds());
    const auto inPart = component.getParentComponent() == &partComponent && !component.isTransformed()
                            ? own + component.getPosition()
                            : partComponent.getLocalArea(&component, own);
    if (inPart.isEmpty())
        return;

    if (part.m_queuedWith == this)
    {
        part.m_area = part.m_area.getUnion(inPart);
        return;
    }

    // A part answers to one scheduler: the one that owns the grid it is on.
    jassert(part.m_queuedWith == nullptr);
    if (part.m_queuedWith != nullptr)
        return;

    if (m_queued.empty())
        triggerAsyncUpdate();
    part.m_queuedWith = this;
    part.m_area = inPart;
    m_queued.push_back(&part);
}

int RepaintScheduler::Flush()
{
    cancelPendingUpdate();

    // Taken aside first: a repaint may run code that asks for the next frame.
    m_flushing.swap(m_queued);
    for (auto* part : m_flushing)
    {
        part->m_queuedWith = nullptr;
        part->m_component.repaint(std::exchange(part->m_area, {}));
    }

    const auto repainted = (int)m_flushing.size();
    m_flushing.clear();
    return repainted;
}

void RepaintScheduler::Forget(Part& part)
{
    // Parts go rarely (a strip rebuilt or deleted), so a search here is cheaper than
    // any bookkeeping on the path every meter takes.
    const auto found = std::find(m_queued.begin(), m_queued.end(), &part);
    if (found != m_queued.end())
        m_queued.erase(found);
    part.m_queuedWith = nullptr;
}

void RepaintScheduler::handleAsyncUpdate()
{
    Flush();
}
} // namespace Vantor
