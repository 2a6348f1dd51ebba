#include "MeterDataValues.h"

#include <algorithm>

void MeterDataValues::CopyFrom(const MeterDataValues& other)
{
    // Vector assignment keeps the existing storage when it is large enough, so
    // a steady stream of equal-sized batches allocates nothing here.
    m_currentValues.assign(other.m_currentValues.begin(), other.m_currentValues.end());
    m_hasPeaks = other.m_hasPeaks;
    m_peakValues.assign(other.m_peakValues.begin(), other.m_peakValues.end());
    m_hasOverloads = other.m_hasOverloads;
    m_overloadValues.assign(other.m_overloadValues.begin(), other.m_overloadValues.end());
    m_overloadInfHoldValues.assign(other.m_overloadInfHoldValues.begin(),
                                   other.m_overloadInfHoldValues.end());
    m_chunkOffset = other.m_chunkOffset;
    m_maxValueCount = other.m_maxValueCount;
}

namespace
{
template <typename Vector> void copyWindow(const Vector& source, Vector& target, size_t first, size_t count)
{
    const auto size = source.size();

    if (target.size() != size)
        target.resize(size);

    // Windows are a few entries wide: a plain loop beats the generic copy,
    // above all for the bit-packed flags.
    const auto end = first < size ? first + std::min(count, size - first) : first;

    for (auto i = first; i < end; ++i)
        target[i] = source[i];
}
} // namespace

void MeterDataValues::CopyWindowFrom(const MeterDataValues& other, int first, int count)
{
    const auto start = (size_t)std::max(0, first);
    const auto length = (size_t)std::max(0, count);

    copyWindow(other.m_currentValues, m_currentValues, start, length);
    m_hasPeaks = other.m_hasPeaks;
    copyWindow(other.m_peakValues, m_peakValues, start, length);
    m_hasOverloads = other.m_hasOverloads;
    copyWindow(other.m_overloadValues, m_overloadValues, start, length);
    copyWindow(other.m_overloadInfHoldValues, m_overloadInfHoldValues, start, length);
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
