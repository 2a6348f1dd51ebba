#pragma once

#include "StudioBehaviour.h"

#include <vector>

namespace VantorOrvoCore
{

/** Keeps named leaves within a range: a client's value outside it is clamped to the nearer
    limit, or refused (the stored value is sent back). Each limit is a number or the path of the
    leaf that holds it; a value that is not a number is always refused.

    Configured from the studio data:
        { "kind": "valueRanges", "ranges": [
            { "path": "DataRoot.HomePage.ScreenSaverTime.Value.InputValue",
              "minimum": "DataRoot.HomePage.ScreenSaverTime.Value.Minimum",
              "maximum": "DataRoot.HomePage.ScreenSaverTime.Value.Maximum", "outside": "clamp" },
            { "path": "...SelectedMarkingIndex.IntValue", "minimum": 1, "maximum": 5,
              "outside": "refuse" } ] }
*/
class ValueRanges : public StudioBehaviour
{
public:
    explicit ValueRanges(const juce::var& spec);

    juce::Result Initialise(StudioModel& studio) override;
    bool AcceptClientValue(const StudioModel& studio, const juce::String& path, juce::var& value) override;

private:
    struct Range
    {
        juce::String path;
        juce::var minimum;
        juce::var maximum;
        bool clamp = true;
    };

    std::vector<Range> m_ranges;
};

} // namespace VantorOrvoCore
