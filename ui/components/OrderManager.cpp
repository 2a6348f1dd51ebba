/*
 * Holds an order only if it is a permutation: with n entries, each in 0..n-1 and none repeated,
 * every index occurs once. SetOrder() returns false for an invalid and an unchanged order alike.
 */
#include "OrderManager.h"

#include <vector>

namespace DragDrop
{
bool OrderManager::IsValidOrder(const juce::Array<int>& order)
{
    std::vector<bool> seen(static_cast<size_t>(order.size()), false);
    for (auto index : order)
    {
        if (!juce::isPositiveAndBelow(index, order.size()) || seen[static_cast<size_t>(index)])
            return false;
        seen[static_cast<size_t>(index)] = true;
    }
    return true;
}

bool OrderManager::SetOrder(const juce::Array<int>& order)
{
    if (!IsValidOrder(order) || order == m_order)
        return false;
    m_order = order;
    return true;
}
} // namespace DragDrop
