#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace VantorOrvoCore
{

/** One simulated meter of the studio: the values of one meter group and data type for a set of
    slots, as the studio data file declares them. */
struct MeterSource
{
    /** Programme material at a working level, in the meter's own units: the values stay within
        `swing` of `level`, and every `transientSeconds` or so one slot's values jump to
        `transientLevel` for a moment, an overload the meter holds. */
    struct Programme
    {
        float level = 0.0f;
        float swing = 0.0f;
        float transientLevel = 0.0f;
        double transientSeconds = 7.0;
    };

    /** A gate's gain change: 0 (open) while its programme plays, and in the programme's quiet
        moments, `quietSeconds` of every `playSeconds` + `quietSeconds` or so, falling at
        `fallPerSecond` towards the gate's floor (the range's minimum unless the slot's floor is
        set), opening at once when the programme plays on. */
    struct Gate
    {
        double playSeconds = 3.0;
        double quietSeconds = 1.5;
        float fallPerSecond = 40.0f;
    };

    int meterGroup = 0;
    int meterDataType = 0;
    juce::Array<int> slots;
    int valuesPerSlot = 1;
    float minimum = 0.0f;
    float maximum = 1.0f;
    bool hasPeaks = true;
    bool hasOverloads = true;
    /** Without it the values sweep most of the range with rare full-scale transients. */
    std::optional<Programme> programme;
    std::optional<Gate> gate;

    /** Whether the values play programme material (a level or a gate), which a still core freezes. */
    bool PlaysProgramme() const { return programme.has_value() || gate.has_value(); }
};

} // namespace VantorOrvoCore
