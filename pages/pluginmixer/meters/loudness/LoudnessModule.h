#pragma once

#include "MeterPluginOrvoGUIConstants.h"

#include <juce_graphics/juce_graphics.h>

namespace DededIdaOrvo
{
/** The loudness body of the professional meter plug-in. Its scale helpers place the
    horizontal scale lines and the two bands around the target line that every loudness
    widget shares, so all of them agree on where a loudness value sits. */
class LoudnessModule
{
public:
    using ScaleRange = Vantor::EnumValue<Vantor::ZelProperties::DededIdaLoudnessMeterScaleRange>;

    /** Refills `lines` with one line across `width` per scale mark, top mark first in the
        order of the marks; returns the y of the target line (0 when the range has no marks). */
    static float ConfigureHorizontalLines(juce::Array<juce::Line<float>>& lines, const ScaleRange& scaleRange,
                                          float width, float height);

    /** The lines as above, plus the band above the target line and the band below it; both
        reach a pixel beyond every edge and both include the target line. */
    static void
    ConfigureHorizontalLinesAndBands(juce::Array<juce::Line<float>>& lines,
                                     juce::Array<MeterPluginOrvoGUIConstants::LoudnessFillSegment>& bands,
                                     const ScaleRange& scaleRange, float width, float height);
};
} // namespace DededIdaOrvo
