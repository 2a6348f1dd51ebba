#pragma once

#include "CoreLog.h"
#include "StudioBehaviour.h"

#include <vector>

namespace VantorOrvoCore
{

/** What a client may set: enumeration choices accept only the values their node offers, and
    numbers keep within their range. A refused value is answered with the stored one, so the
    client's control returns to the core's word.

    Configured by two lists of the studio data:

        "choices": [ "DataRoot.X.Mode" ]
        "ranges":  [ { "path": "DataRoot.X.Time.Value.InputValue",
                       "minimum": "DataRoot.X.Time.Value.Minimum", "maximum": 7200000,
                       "outside": "clamp" } ]

    A choice node's "EnumValue" takes only values of its "ValidEnumValues"; its
    "EnumValueDisplayName", when it has one, follows the value with the matching entry of
    "ValidEnumEntryNames". A range's limits are numbers or leaf paths; a value outside them is
    clamped ("clamp") or refused ("refuse"). */
class ValueGuards : public StudioBehaviour
{
public:
    ValueGuards(StudioModel& studio, CoreLog& log);

    bool TakeClientValue(const juce::String& path, const juce::var& value,
                         juce::StringArray& changedPaths) override;
    void AfterChange(juce::StringArray& changedPaths) override;

private:
    struct Range
    {
        juce::String path;
        juce::var minimum;
        juce::var maximum;
        bool clamp = true;
    };

    bool TakeChoice(const juce::String& node, const juce::var& value, juce::StringArray& changedPaths);
    bool TakeRange(const Range& range, const juce::var& value, juce::StringArray& changedPaths);
    void UpdateDisplayName(const juce::String& node, juce::StringArray& changedPaths);
    double Limit(const juce::var& limit, double fallback) const;

    StudioModel& m_studio;
    CoreLog& m_log;
    juce::StringArray m_choiceNodes;
    std::vector<Range> m_ranges;
};

} // namespace VantorOrvoCore
