#include "VirtualDeviceLimits.h"

namespace VantorOrvoCore
{

namespace
{
const juce::String kSource = "Virtual devices";
constexpr int kValid = 2;
constexpr int kInvalid = 1;
} // namespace

VirtualDeviceLimits::VirtualDeviceLimits(StudioModel& studio, CoreLog& log) : m_studio(studio), m_log(log)
{
    for (const auto& spec : m_studio.GetSection("virtualDevices"))
    {
        Limit limit;
        limit.countPath = spec.getProperty("count", "").toString();
        limit.addNode = spec.getProperty("add", "").toString();
        limit.removeNode = spec.getProperty("remove", "").toString();
        limit.maximum = spec.getProperty("maximum", 0);
        if (limit.countPath.isEmpty())
            continue;
        limit.initialCount = Count(limit);
        m_limits.push_back(limit);

        juce::StringArray ignored;
        UpdateValidity(limit, ignored);
    }
}

int VirtualDeviceLimits::Count(const Limit& limit) const
{
    const auto* leaf = m_studio.FindLeaf(limit.countPath);
    return leaf == nullptr ? 0 : static_cast<int>(leaf->value);
}

bool VirtualDeviceLimits::TakeCommand(const juce::String& commandPath, CommandOutcome& outcome)
{
    // Only the half of a press that adds or removes is refused; the rest of the press is harmless.
    if (!commandPath.endsWith(".SendPressRelease"))
        return false;
    const auto node = commandPath.upToLastOccurrenceOf(".", false, false);

    for (const auto& limit : m_limits)
    {
        const bool refused =
            (node == limit.addNode && !CanAdd(limit)) || (node == limit.removeNode && !CanRemove(limit));
        if (refused)
        {
            m_log.Warning(kSource,
                          "Refused " + commandPath + " with " + juce::String(Count(limit)) + " devices");
            outcome.recognised = true;
            return true;
        }
    }
    return false;
}

void VirtualDeviceLimits::AfterChange(juce::StringArray& changedPaths)
{
    for (const auto& limit : m_limits)
        if (changedPaths.contains(limit.countPath))
            UpdateValidity(limit, changedPaths);
}

void VirtualDeviceLimits::UpdateValidity(const Limit& limit, juce::StringArray& changedPaths)
{
    const auto setValidity = [this, &changedPaths](const juce::String& node, bool valid)
    {
        for (const auto* leaf : {"InputValid", "OutputValid"})
        {
            const auto path = node + "." + leaf;
            if (m_studio.FindLeaf(path) != nullptr)
                m_studio.SetValue(path, valid ? kValid : kInvalid, changedPaths);
        }
    };
    if (limit.addNode.isNotEmpty())
        setValidity(limit.addNode, CanAdd(limit));
    if (limit.removeNode.isNotEmpty())
        setValidity(limit.removeNode, CanRemove(limit));
}

} // namespace VantorOrvoCore
