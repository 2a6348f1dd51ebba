#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The meter values of one slot, as handed to a `MeterDataChangeListener`. */
struct MeterDataValues
{
    std::vector<float> m_currentValues;
    bool m_hasPeaks = false;
    std::vector<float> m_peakValues;            // empty without peaks
    bool m_hasOverloads = false;
    std::vector<bool> m_overloadValues;         // empty without overloads
    std::vector<bool> m_overloadInfHoldValues;  // empty without overloads
    juce::int32 m_chunkOffset = 0;
    juce::int32 m_maxValueCount = 0;

    /** Copies `other`, reusing this set's storage where it is large enough. */
    void CopyFrom (const MeterDataValues& other);

    /** Empties the four arrays, keeping their storage. */
    void ClearArrays() noexcept;
};
