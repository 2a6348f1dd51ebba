#pragma once

#include "MeterPluginOrvoGUIConstants.h"

namespace DededIdaOrvo
{
using LoudnessScaleRange = Vantor::EnumValue<Vantor::ZelProperties::DededIdaLoudnessMeterScaleRange>;

/** The loudness window the vertical loudness widgets map their values onto: the scale
    range's window alone when the display is relative to the target, else that window
    moved to the target, as an absolute level. Never descending; empty (0 to 0) for a
    scale range without marks. */
juce::Range<float> LoudnessDisplayRange(const juce::Value& target, const LoudnessScaleRange& scaleRange,
                                        const juce::Value& displayRelative);

/** The absolute window of a target and a scale range (relative display off). */
juce::Range<float> LoudnessAbsoluteRange(const juce::Value& target, const LoudnessScaleRange& scaleRange);

/** Where a value sits on a display range of `height` pixels, top = the range's end. No
    position (false) while the range is empty: every value would divide by zero. */
inline bool LoudnessPosition(juce::Range<float> range, float height, float value, float& y)
{
    const auto span = range.getLength();
    if (!(span > 0.0f))
        return false;
    y = height - (value - range.getStart()) / span * height;
    return true;
}
} // namespace DededIdaOrvo
