/*
 * Decides from one count leaf whether a virtual device may be added or removed, shows the answer
 * in the validity leaves of the two command nodes, and stops presses that the count does not
 * allow. Initialise records the starting count and sets the validity once; after that
 * OnLeavesChanged refreshes it when the count leaf changes. InvokeCommand works out the answer
 * from the count again and does not read those leaves.
 */
#include "VirtualDeviceLimits.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{

namespace
{
constexpr int kValid = 2;
constexpr int kInvalid = 1;
const juce::String kPress = ".SendPressRelease";
} // namespace

VirtualDeviceLimits::VirtualDeviceLimits(const juce::var& spec)
    : m_countPath(spec.getProperty("count", "").toString()),
      m_addNode(spec.getProperty("add", "").toString()),
      m_removeNode(spec.getProperty("remove", "").toString()), m_maximum(spec.getProperty("maximum", 0))
{
}

juce::Result VirtualDeviceLimits::Initialise(StudioModel& studio)
{
    if (studio.FindLeaf(m_countPath) == nullptr)
        return juce::Result::fail("virtualDevices: no count leaf " + m_countPath);
    // This must come before UpdateValidity, because CanRemove compares against it. Starting at 1
    // with a maximum of 4, a count of 1 allows only adding, 2 and 3 allow both, and 4 allows only
    // removing.
    m_initialCount = Count(studio);

    juce::StringArray ignored;
    UpdateValidity(studio, ignored);
    return juce::Result::ok();
}

int VirtualDeviceLimits::Count(const StudioModel& studio) const
{
    const auto* leaf = studio.FindLeaf(m_countPath);
    return leaf == nullptr ? 0 : static_cast<int>(leaf->value);
}

bool VirtualDeviceLimits::InvokeCommand(StudioModel& studio, const juce::String& commandPath, CommandOutcome&)
{
    // Only the half of a press that adds or removes is refused; the rest of a press is harmless.
    return (commandPath == m_addNode + kPress && !CanAdd(studio)) ||
           (commandPath == m_removeNode + kPress && !CanRemove(studio));
}

void VirtualDeviceLimits::OnLeavesChanged(StudioModel& studio, const juce::StringArray& changedPaths,
                                          juce::StringArray& furtherChanges)
{
    if (changedPaths.contains(m_countPath))
        UpdateValidity(studio, furtherChanges);
}

void VirtualDeviceLimits::UpdateValidity(StudioModel& studio, juce::StringArray& changes) const
{
    const auto setValidity = [&](const juce::String& node, bool valid)
    {
        // A node may have just one of these leaves, or neither; those it lacks are skipped.
        for (const auto* leaf : {".InputValid", ".OutputValid"})
            if (studio.FindLeaf(node + leaf) != nullptr)
                studio.UpdateValue(node + leaf, valid ? kValid : kInvalid, changes);
    };
    if (m_addNode.isNotEmpty())
        setValidity(m_addNode, CanAdd(studio));
    if (m_removeNode.isNotEmpty())
        setValidity(m_removeNode, CanRemove(studio));
}

} // namespace VantorOrvoCore
