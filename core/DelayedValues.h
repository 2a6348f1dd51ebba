#pragma once

#include "StudioBehaviour.h"

#include <vector>

namespace VantorOrvoCore
{

/** Values the studio takes by itself a while after a client first looks at them, as a DAW that
    runs into a limit or a session whose plug-ins turn out mismatched would report them: each
    value is set once, its delay counted from the first subscription of its leaf.

    Configured from the studio data:
        { "kind": "delayedValues", "values": [
            { "path": "DataRoot.PluginMixer.LogicProBridgeOscTrackLimitReached.BoolLedState",
              "value": true, "afterMs": 5000 } ] }
*/
class DelayedValues : public StudioBehaviour
{
public:
    explicit DelayedValues(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    void OnSubscribed(StudioModel& studio, const juce::String& path, juce::StringArray& changes) override;

private:
    struct Entry
    {
        juce::String path;
        juce::var value;
        juce::int64 afterMs = 0;
        bool started = false;
    };

    std::vector<Entry> m_entries;
};

} // namespace VantorOrvoCore
