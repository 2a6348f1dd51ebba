// The loudness scale: a window of loudness units around the target. Each mark sits at its
// share of that window measured from the top, so the target line of a lopsided range such as
// -18..+9 lies a third of the way down.
#include "LoudnessModule.h"

namespace DededIdaOrvo
{
namespace Constants = MeterPluginOrvoGUIConstants;

float LoudnessModule::ConfigureHorizontalLines(juce::Array<juce::Line<float>>& lines,
                                               const ScaleRange& scaleRange, float width, float height)
{
    lines.clearQuick();
    lines.minimiseStorageOverheads();

    const auto range = Constants::GetRelativeRangeForScaleRange(scaleRange);
    const auto marks = Constants::GetRelativeValuesForDisplayMarkings(scaleRange);
    const auto span = range.getLength();
    if (marks.isEmpty() || !(span > 0.0f))
        return 0.0f;

    float targetY = 0.0f;
    for (const auto mark : marks)
    {
        const float y = (range.getEnd() - mark) / span * height;
        lines.add({0.0f, y, width, y});
        if (mark == 0.0f)
            targetY = y;
    }
    return targetY;
}

void LoudnessModule::ConfigureHorizontalLinesAndBands(juce::Array<juce::Line<float>>& lines,
                                                      juce::Array<Constants::LoudnessFillSegment>& bands,
                                                      const ScaleRange& scaleRange, float width, float height)
{
    const float targetY = ConfigureHorizontalLines(lines, scaleRange, width, height);

    bands.clearQuick();
    bands.add({{-1.0f, -1.0f, width + 2.0f, targetY + 1.0f},
               Constants::UpperLoudnessFgSegmentColour,
               Constants::UpperLoudnessBgSegmentColour});
    bands.add({{-1.0f, targetY, width + 2.0f, height - targetY + 1.0f},
               Constants::LowerLoudnessFgSegmentColour,
               Constants::LowerLoudnessBgSegmentColour});
}
} // namespace DededIdaOrvo
