/*
 * Gives the window of levels a loudness widget spans: the scale range's own window in relative
 * display, otherwise that window with the target added to both ends, so a target of -23 moves -18
 * to 9 onto -41 to -14.
 */
#include "LoudnessDisplayRange.h"

namespace DededIdaOrvo
{
juce::Range<float> LoudnessAbsoluteRange(const juce::Value& target, const LoudnessScaleRange& scaleRange)
{
    const auto relative = MeterPluginOrvoGUIConstants::GetRelativeRangeForScaleRange(scaleRange);
    const auto offset = (float)(double)target.getValue();
    const auto start = offset + relative.getStart();
    return {start, juce::jmax(start, offset + relative.getEnd())};
}

juce::Range<float> LoudnessDisplayRange(const juce::Value& target, const LoudnessScaleRange& scaleRange,
                                        const juce::Value& displayRelative)
{
    if ((bool)displayRelative.getValue())
        return MeterPluginOrvoGUIConstants::GetRelativeRangeForScaleRange(scaleRange);
    return LoudnessAbsoluteRange(target, scaleRange);
}
} // namespace DededIdaOrvo
