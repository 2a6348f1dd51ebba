#pragma once

#include "OrderManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace DragDrop
{
/** A row or column of equally sized children that the user reorders by
    pressing one and dragging it along: whenever the pointer crosses into
    another slot the pressed item moves there, the items in between shift by
    one, and all slide to their new slots. The order lives in the manager,
    which broadcasts a change after each move a drag makes; an order set from
    outside slides the items without a broadcast. */
class OrderableContainer : public juce::Component
{
public:
    OrderableContainer();
    ~OrderableContainer() override;

    /** Takes ownership of the item and appends it (and its index) to the order.
        Places nothing until the next layout or reorder. */
    void AddOrderableComponent(std::unique_ptr<juce::Component> component);
    /** Slides the items to the order when it holds every item once and the
        manager accepts it; no broadcast. */
    void SetComponentOrder(const juce::Array<int>& order);

    OrderManager& GetOrderManager() noexcept { return m_manager; }
    const juce::OwnedArray<juce::Component>& GetItems() const noexcept { return m_items; }
    /** The slot in which the item with this index stands (0 when missing). */
    int GetSlotOf(int itemIndex) const;
    /** Where the slot's item belongs. */
    juce::Rectangle<int> GetSlotBounds(int slot) const;
    bool IsDragging() const noexcept { return m_dragging; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void resized() override;

    bool m_vertical = true;
    int m_animationTimeMs = 200;
    double m_startSpeed = 3.0;
    double m_endSpeed = 0.8;

private:
    void Reorder();

    OrderManager m_manager;
    juce::OwnedArray<juce::Component> m_items;
    juce::Component* m_dragged = nullptr;
    int m_dragSlot = -1;
    juce::Point<int> m_dragAnchor;
    bool m_dragging = false;
    int m_slotWidth = 0;
    int m_slotHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OrderableContainer)
};
} // namespace DragDrop
