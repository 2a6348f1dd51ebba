#pragma once

#include <juce_core/juce_core.h>

namespace VantorOrvoCore
{

/** One simulated meter of the studio: the values of one meter group and data type for a set of
    slots, as the studio data file declares them. */
struct MeterSource
{
    int meterGroup = 0;
    int meterDataType = 0;
    juce::Array<int> slots;
    int valuesPerSlot = 1;
    float minimum = 0.0f;
    float maximum = 1.0f;
    bool hasPeaks = true;
    bool hasOverloads = true;
};

} // namespace VantorOrvoCore
