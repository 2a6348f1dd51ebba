#include "MeterDataValues.h"

void MeterDataValues::CopyFrom (const MeterDataValues& other)
{
    // Vector assignment keeps the existing storage when it is large enough, so
    // a steady stream of equal-sized batches allocates nothing here.
    m_currentValues.assign (other.m_currentValues.begin(), other.m_currentValues.end());
    m_hasPeaks = other.m_hasPeaks;
    m_peakValues.assign (other.m_peakValues.begin(), other.m_peakValues.end());
    m_hasOverloads = other.m_hasOverloads;
    m_overloadValues.assign (other.m_overloadValues.begin(), other.m_overloadValues.end());
    m_overloadInfHoldValues.assign (other.m_overloadInfHoldValues.begin(), other.m_overloadInfHoldValues.end());
    m_chunkOffset = other.m_chunkOffset;
    m_maxValueCount = other.m_maxValueCount;
}

void MeterDataValues::ClearArrays() noexcept
{
    m_currentValues.clear();
    m_peakValues.clear();
    m_overloadValues.clear();
    m_overloadInfHoldValues.clear();
}
