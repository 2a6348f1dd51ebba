#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The meter values of one slot, as handed to a `MeterDataChangeListener`. */
struct MeterDataValues
{
    std::vector<float> m_currentValues;
    bool m_hasPeaks = false;
    std::vector<float> m_peakValues; // empty without peaks
    bool m_hasOverloads = false;
    std::vector<bool> m_overloadValues;        // empty without overloads
    std::vector<bool> m_overloadInfHoldValues; // empty without overloads
    juce::int32 m_chunkOffset = 0;
    juce::int32 m_maxValueCount = 0;

    /** Copies `other`, reusing this set's storage where it is large enough. */
    void CopyFrom(const MeterDataValues& other);

    /** As `CopyFrom`, but of each array only the entries [first, first + count)
        are copied; every array still takes the length it has in `other`, and
        what lies outside the window is left as it was (zero when the array
        grew). For a reader that looks at that window alone. */
    void CopyWindowFrom(const MeterDataValues& other, int first, int count);

    /** Empties the four arrays, keeping their storage. */
    void ClearArrays() noexcept;
};
