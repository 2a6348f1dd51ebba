#include "RepaintScheduler.h"

#include <algorithm>

namespace Vantor
{
RepaintScheduler::RepaintScheduler() = default;

RepaintScheduler::~RepaintScheduler()
{
    cancelPendingUpdate();
}

void RepaintScheduler::RequestRepaint(juce::Component& part, juce::Component& component,
                                      juce::Rectangle<int> area)
{
    for (auto* c = &component; c != &part; c = c->getParentComponent())
    {
        // A component outside the part has no place in its repaint.
        jassert(c != nullptr);
        if (c == nullptr || !c->isVisible())
            return;
    }

    // A plain child (a meter on its part) moves by its position alone; the general
    // conversion is for deeper or transformed components.
    const auto own = area.getIntersection(component.getLocalBounds());
    const auto inPart = component.getParentComponent() == &part && !component.isTransformed()
                            ? own + component.getPosition()
                            : part.getLocalArea(&component, own);
    if (inPart.isEmpty())
        return;

    if (m_requests.empty())
        triggerAsyncUpdate();
    m_requests.push_back({&part, &part, inPart});
}

int RepaintScheduler::Flush()
{
    cancelPendingUpdate();
    if (m_requests.empty())
        return 0;

    // Sorting brings each part's requests together without a lookup per request.
    std::sort(m_requests.begin(), m_requests.end(),
              [](const Request& a, const Request& b) { return std::less<>()(a.key, b.key); });

    int repainted = 0;
    for (size_t i = 0; i < m_requests.size();)
    {
        const auto* key = m_requests[i].key;
        juce::Component* part = nullptr;
        juce::Rectangle<int> area;
        for (; i < m_requests.size() && m_requests[i].key == key; ++i)
        {
            // A deleted part's address may have been reused by a new one: only the
            // requests whose part still lives count.
            if (auto* live = m_requests[i].part.getComponent())
            {
                part = live;
                area = area.getUnion(m_requests[i].area);
            }
        }
        if (part != nullptr)
        {
            part->repaint(area);
            ++repainted;
        }
    }
    m_requests.clear();
    return repainted;
}

void RepaintScheduler::handleAsyncUpdate()
{
    Flush();
}
} // namespace Vantor
