/*
 * Lays its items out in equal slots and lets a drag change which slot each takes. The manager's
 * order maps slots to item indexes, and GetSlotOf() and GetSlotBounds() turn it into positions for
 * both layout and sliding. resized() sets the slot size, which sliding and dragging rely on; a
 * drag writes the new order to the manager first, then Reorder() slides the items to match.
 */
#include "OrderableContainer.h"

namespace DragDrop
{
OrderableContainer::OrderableContainer()
{
    // Presses land on the items; the container hears them as a listener.
    setInterceptsMouseClicks(false, true);
    addMouseListener(this, true);
}

OrderableContainer::~OrderableContainer()
{
    removeMouseListener(this);
    for (int i = m_items.size(); --i >= 0;)
        m_items.remove(i, true);
}

void OrderableContainer::AddOrderableComponent(std::unique_ptr<juce::Component> component)
{
    if (component == nullptr)
        return;
    auto order = m_manager.GetOrder();
    // This must be the index the item gets in m_items below. It goes to the last slot, so [2, 0,
    // 1] becomes [2, 0, 1, 3].
    order.add(m_items.size());
    m_manager.SetOrder(order);

    auto* item = m_items.add(std::move(component));
    item->setMouseCursor(juce::MouseCursor::DraggingHandCursor);
    addAndMakeVisible(*item);
}

void OrderableContainer::SetComponentOrder(const juce::Array<int>& order)
{
    // An order for another number of items would stack several in one slot.
    if (order.size() != m_items.size())
        return;
    if (m_manager.SetOrder(order))
        Reorder();
}

int OrderableContainer::GetSlotOf(int itemIndex) const
{
    return juce::jmax(0, m_manager.GetOrder().indexOf(itemIndex));
}

juce::Rectangle<int> OrderableContainer::GetSlotBounds(int slot) const
{
    const auto n = juce::jmax(1, m_items.size());
    const auto s = slot % n;
    if (m_vertical)
        return {0, s * m_slotHeight, m_slotWidth, m_slotHeight};
    return {s * m_slotWidth, 0, m_slotWidth, m_slotHeight};
}

void OrderableContainer::resized()
{
    const auto n = m_items.size();
    if (n == 0 || getWidth() <= 0 || getHeight() <= 0)
        return;

    if (m_vertical)
    {
        m_slotWidth = getWidth();
        // Rounded down: 100 high with 3 items gives slots of 33 and leaves 1 pixel free.
        m_slotHeight = static_cast<int>(static_cast<double>(getHeight()) / n);
    }
    else
    {
        m_slotWidth = static_cast<int>(static_cast<double>(getWidth()) / n);
        m_slotHeight = getHeight();
    }

    for (int i = 0; i < n; ++i)
        m_items[i]->setBounds(GetSlotBounds(GetSlotOf(i)));
}

void OrderableContainer::Reorder()
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    // Items stay where they are, so new slides start from there. Without this, an item that now
    // stands at its target would be skipped below while an old slide still carried it away.
    animator.cancelAllAnimations(false);

    for (int i = 0; i < m_items.size(); ++i)
    {
        auto* item = m_items[i];
        const auto target = GetSlotBounds(GetSlotOf(i)).withSize(item->getWidth(), item->getHeight());
        if (item->getBounds() != target)
            animator.animateComponent(item, target, 1.0f, m_animationTimeMs, false, m_startSpeed, m_endSpeed);
    }
}

void OrderableContainer::mouseDown(const juce::MouseEvent& event)
{
    // Only a press on an item itself starts a drag, not one on its children.
    const auto index = m_items.indexOf(event.eventComponent);
    if (index < 0)
        return;

    m_dragging = true;
    m_dragged = m_items[index];
    m_dragged->setAlwaysOnTop(true);
    m_dragSlot = GetSlotOf(index);
    m_dragged->setMouseCursor(m_vertical ? juce::MouseCursor::UpDownResizeCursor
                                         : juce::MouseCursor::LeftRightResizeCursor);
    const auto bounds = m_dragged->getBounds();
    // The item's centre along the row. mouseDrag() adds the pointer's travel to it, so a move
    // comes when this centre, not the pointer, would cross into another slot.
    m_dragAnchor = m_vertical ? juce::Point<int>(bounds.getX(), bounds.getY() + bounds.getHeight() / 2)
                              : juce::Point<int>(bounds.getX() + bounds.getWidth() / 2, bounds.getY());
}

void OrderableContainer::mouseDrag(const juce::MouseEvent& event)
{
    if (m_dragged == nullptr || event.eventComponent != m_dragged)
        return;
    const auto size = m_vertical ? m_slotHeight : m_slotWidth;
    if (size <= 0)
        return;

    const auto offset = event.getOffsetFromDragStart();
    const auto pos = (m_vertical ? offset.y : offset.x) + (m_vertical ? m_dragAnchor.y : m_dragAnchor.x);
    const auto extent = m_vertical ? getHeight() : getWidth();
    // With 3 slots of 40 in 120, the centre stays within 20 to 100. From slot 0 a drag of 25 gives
    // 45, and 45 / 40 is slot 1.
    const auto limited = juce::jmax(size / 2, juce::jmin(pos, extent - size / 2));
    // The slots may leave a few pixels at the far end; those belong to the last slot.
    const auto target = juce::jmin(limited / size, m_items.size() - 1);

    if (target == m_dragSlot)
        return;

    const auto draggedIndex = m_items.indexOf(m_dragged);
    auto order = m_manager.GetOrder();
    const auto position = order.indexOf(draggedIndex);
    if (position == target)
    {
        // The order already has the item here, as it may after SetComponentOrder() during the
        // drag, so there is nothing to broadcast.
        m_dragSlot = target;
        Reorder();
        return;
    }

    order.move(position, target);
    if (!m_manager.SetOrder(order))
        return;
    // Delivered later from the message loop, after the slides below have been started.
    m_manager.sendChangeMessage();
    m_dragSlot = target;
    Reorder();
}

void OrderableContainer::mouseUp(const juce::MouseEvent&)
{
    if (!m_dragging)
        return;
    if (m_dragged != nullptr)
    {
        m_dragged->setMouseCursor(juce::MouseCursor::DraggingHandCursor);
        m_dragged->setAlwaysOnTop(false);
    }
    m_dragged = nullptr;
    m_dragSlot = -1;
    m_dragging = false;
}
} // namespace DragDrop
