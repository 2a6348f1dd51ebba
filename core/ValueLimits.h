#pragma once

#include "StudioBehaviour.h"

namespace VantorOrvoCore
{

/** Keeps the values clients send below some nodes within what the studio declares possible:
    - an "EnumValue" whose node has "ValidEnumValues" is refused unless it is one of them;
    - a "SelectedOption.IntValue" is clamped to the options of its selector (from
      "SelectedOption.MinVal" for as many options as "Options.ItemString" lists);
    - an "IntValue" whose node has "MinVal" and "MaxVal" is clamped to them, except the
      "unsetValue" when one is configured: that number stands for "not set" and is kept.

    Configured by the paths below which it applies:
        { "kind": "valueLimits", "below": ["DataRoot.TalonPage", "DataRoot.SpirePage"], "unsetValue": -1 }
*/
class ValueLimits : public StudioBehaviour
{
public:
    explicit ValueLimits(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value) override;

private:
    juce::StringArray m_prefixes;
    juce::var m_unsetValue;
};

} // namespace VantorOrvoCore
