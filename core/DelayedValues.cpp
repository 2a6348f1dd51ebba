/*
 * Sets configured leaves to a fixed value some time after a client first subscribes to them. The
 * constructor only reads the list, Initialise turns down entries that cannot work, and
 * OnSubscribed queues a matching entry with the studio's timed actions.
 */
#include "DelayedValues.h"

#include "StudioModel.h"

namespace VantorOrvoCore
{

DelayedValues::DelayedValues(const juce::var& spec)
{
    // A missing value stays void and a missing delay becomes -1, which Initialise tells apart from
    // a delay of 0.
    if (const auto* values = spec.getProperty("values", {}).getArray())
        for (const auto& value : *values)
            m_entries.push_back({value.getProperty("path", "").toString(), value.getProperty("value", {}),
                                 (juce::int64)(double)value.getProperty("afterMs", -1.0)});
}

juce::Result DelayedValues::Initialise(StudioModel& studio)
{
    for (const auto& entry : m_entries)
    {
        if (studio.FindLeaf(entry.path) == nullptr)
            return juce::Result::fail("delayedValues: no leaf \"" + entry.path + "\"");
        if (entry.afterMs < 0 || entry.value.isVoid())
            return juce::Result::fail("delayedValues: \"" + entry.path +
                                      "\" needs a value and an afterMs of 0 or more");
    }
    return juce::Result::ok();
}

void DelayedValues::OnSubscribed(StudioModel& studio, const juce::String& path, juce::StringArray&)
{
    for (auto& entry : m_entries)
        if (!entry.started && entry.path == path)
        {
            // Set before the action is queued and not reset, so later subscriptions cannot restart
            // the delay.
            entry.started = true;
            studio.GetTimedActions().After(
                entry.afterMs, [&studio, path = entry.path, value = entry.value](juce::StringArray& changes)
                { studio.UpdateValue(path, value, changes); });
        }
}

} // namespace VantorOrvoCore
