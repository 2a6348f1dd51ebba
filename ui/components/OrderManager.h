#pragma once

#include <juce_events/juce_events.h>

namespace DragDrop
{
/** The display order of a row or column of reorderable items: order[s] is the
    index (0-based, in the order the items were added) of the item shown in
    slot s. Its owner broadcasts a change message when the user changes it. */
class OrderManager : public juce::ChangeBroadcaster
{
public:
    /** Takes the order when it is a permutation of 0..n-1 (or empty) and
        differs from the current one; sends no change message itself. */
    bool SetOrder(const juce::Array<int>& order);
    const juce::Array<int>& GetOrder() const noexcept { return m_order; }

    /** A permutation of 0..n-1 for its length n, or empty. */
    static bool IsValidOrder(const juce::Array<int>& order);

private:
    juce::Array<int> m_order;
};
} // namespace DragDrop
