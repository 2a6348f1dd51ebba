#include "MeterBatchDecoder.h"

namespace
{
/** Appends entries [start, start + count) of `source` to `target`, clamped
    to what `source` holds. All index arithmetic is 64-bit, so no wire
    count can wrap around or size an allocation beyond the datagram. */
template <typename Repeated, typename Target>
void appendRange(const Repeated& source, Target& target, juce::int64 start, juce::int64 count)
{
    target.clear();

    const auto available = (juce::int64)source.size();

    if (count <= 0 || start < 0 || start >= available)
        return;

    const auto end = start + juce::jmin(count, available - start);
    target.assign(source.begin() + start, source.begin() + end);
}
} // namespace

bool MeterBatchDecoder::Parse(const void* body, int size, Vantor::ZelProperties::MeterValuesBatchData& batch)
{
    if (size <= 0)
    {
        batch.Clear();
        return true;
    }

    return batch.ParseFromArray(body, size);
}

void MeterBatchDecoder::Begin(const Vantor::ZelProperties::MeterValuesBatchData& batch,
                              MeterDataValues& values)
{
    values.m_hasPeaks = batch.haspeaks();
    values.m_hasOverloads = batch.hasoverloads();
    values.m_chunkOffset = batch.chunkoffset();
    values.m_maxValueCount = batch.maxvaluecount();
    values.ClearArrays();
}

void MeterBatchDecoder::Fill(const Vantor::ZelProperties::MeterValuesBatchData& batch,
                             MeterDataValues& values, juce::int64 start, juce::int64 count)
{
    appendRange(batch.currentmetervalues(), values.m_currentValues, start, count);

    if (values.m_hasPeaks)
        appendRange(batch.peakvalues(), values.m_peakValues, start, count);
    else
        values.m_peakValues.clear();

    if (values.m_hasOverloads)
    {
        appendRange(batch.overloadvalues(), values.m_overloadValues, start, count);
        appendRange(batch.overloadinfholdvalues(), values.m_overloadInfHoldValues, start, count);
    }
    else
    {
        values.m_overloadValues.clear();
        values.m_overloadInfHoldValues.clear();
    }
}
