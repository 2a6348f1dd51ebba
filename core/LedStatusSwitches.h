#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{

/** Switches that show an LED status ("Status": Off, On, Dim, ...) instead of an on/off state,
    such as a strip's cut: a press turns an On switch Off and any other On.

    Configured from the studio data:
        { "kind": "ledStatusSwitches", "paths": ["DataRoot.PluginMixer.ChannelStripSlot.1.Cut"] }
*/
class LedStatusSwitches : public StudioBehaviour
{
public:
    explicit LedStatusSwitches(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool InvokeCommand(StudioModel& studio, const juce::String& commandPath,
                       CommandOutcome& outcome) override;

private:
    juce::StringArray m_paths;
};

} // namespace VantorOrvoCore
