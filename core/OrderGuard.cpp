/*
 * Checks an order a client sends against the current count before it is accepted.
 * AcceptClientValue lets other paths through, reads the count leaf afresh and asks IsPermutation,
 * while Initialise makes sure that both leaves exist.
 */
#include "OrderGuard.h"

#include "StudioModel.h"

#include <vector>

namespace VantorOrvoCore
{

OrderGuard::OrderGuard(const juce::var& spec)
    : m_orderPath(spec.getProperty("order", "").toString()),
      m_countPath(spec.getProperty("count", "").toString())
{
}

juce::Result OrderGuard::Initialise(StudioModel& studio)
{
    if (studio.FindLeaf(m_orderPath) == nullptr || studio.FindLeaf(m_countPath) == nullptr)
        return juce::Result::fail("orderGuard: no order leaf " + m_orderPath + " or count leaf " +
                                  m_countPath);
    return juce::Result::ok();
}

bool OrderGuard::IsPermutation(const juce::var& order, int count)
{
    const auto* values = order.getArray();
    const auto size = values != nullptr ? values->size() : 0;
    if (size != count)
        return false;
    // With the length equal to the count, refusing repeats and numbers out of range is enough to
    // prove that none is missing: for count 3, [2, 1, 3] passes and [1, 1, 3] fails at the second
    // 1.
    std::vector<bool> seen(static_cast<size_t>(juce::jmax(0, count)), false);
    for (int i = 0; i < size; ++i)
    {
        const auto value = static_cast<int>(values->getReference(i));
        if (value < 1 || value > count || seen[static_cast<size_t>(value - 1)])
            return false;
        seen[static_cast<size_t>(value - 1)] = true;
    }
    return true;
}

bool OrderGuard::AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value)
{
    if (path != m_orderPath)
        return true;
    const auto* count = studio.FindLeaf(m_countPath);
    return count != nullptr && IsPermutation(value, static_cast<int>(count->value));
}

} // namespace VantorOrvoCore
