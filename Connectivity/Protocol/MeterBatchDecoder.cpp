/*
 * Turns a received protobuf batch of meter readings into MeterDataValues in steps. Parse reads the
 * bytes, Fault says in words why the counts and arrays do not fit together, Begin copies the flags
 * and offsets, and Fill copies one range of readings. Fill goes by the peak and overload flags
 * that Begin stored, so Begin must run first for each batch.
 */
#include "MeterBatchDecoder.h"

#include <algorithm>
#include <cmath>

namespace
{
/** Appends entries [start, start + count) of `source` to `target`, clamped
    to what `source` holds. All index arithmetic is 64-bit, so no wire
    count can wrap around or size an allocation beyond the datagram. */
template <typename Repeated, typename Target>
void appendRange(const Repeated& source, Target& target, juce::int64 start, juce::int64 count)
{
    // Cleared before the range is checked, so a refused range leaves an empty target and not the
    // readings of an earlier batch.
    target.clear();

    const auto available = (juce::int64)source.size();

    if (count <= 0 || start < 0 || start >= available)
        return;

    // Compares the count with what is left instead of adding first, so a huge count cannot
    // overflow: with 12 values, start 8 and count 10, it takes 4 and ends at 12.
    const auto end = start + juce::jmin(count, available - start);
    target.assign(source.begin() + start, source.begin() + end);
}
} // namespace

// An empty string means no fault, which is also the answer for a batch without slots, whose other
// fields are not looked at.
juce::String MeterBatchDecoder::Fault(const Vantor::ZelProperties::MeterValuesBatchData& batch)
{
    const auto slots = (juce::int64)batch.slotnumbers_size();
    if (slots == 0)
        return {};
    if (batch.maxvaluecount() < 0 || batch.chunksize() < 0 || batch.chunkoffset() < 0)
        return "a count or an offset below zero (MaxValueCount " + juce::String(batch.maxvaluecount()) +
               ", ChunkSize " + juce::String(batch.chunksize()) + ", ChunkOffset " +
               juce::String(batch.chunkoffset()) + ")";

    // Wide: a slot count times a count per slot may lie far beyond an int.
    const auto needed =
        slots >= 2 ? slots * (juce::int64)batch.maxvaluecount() : (juce::int64)batch.chunksize();
    // With two or more slots each needs MaxValueCount values, so 3 slots of 4 need 12 and an array
    // of 10 is short; a single slot needs only ChunkSize. Longer arrays pass.
    const auto shortOf = [needed](const char* name, int size)
    {
        return (juce::int64)size < needed
                   ? juce::String(name) + " of " + juce::String(size) + " values for " + juce::String(needed)
                   : juce::String();
    };
    auto fault = shortOf("CurrentMeterValues", batch.currentmetervalues_size());
    if (fault.isEmpty() && batch.haspeaks())
        fault = shortOf("PeakValues", batch.peakvalues_size());
    if (fault.isEmpty() && batch.hasoverloads())
        fault = shortOf("OverloadValues", batch.overloadvalues_size());
    if (fault.isEmpty() && batch.hasoverloads())
        fault = shortOf("OverloadInfHoldValues", batch.overloadinfholdvalues_size());
    if (fault.isNotEmpty())
        return fault;

    const auto notFinite = [](const auto& readings)
    { return std::any_of(readings.begin(), readings.end(), [](float v) { return !std::isfinite(v); }); };
    if (notFinite(batch.currentmetervalues()) || (batch.haspeaks() && notFinite(batch.peakvalues())))
        return "a reading that is NaN or infinite";
    return {};
}

bool MeterBatchDecoder::Parse(const void* body, int size, Vantor::ZelProperties::MeterValuesBatchData& batch)
{
    // A protobuf message with all fields at their defaults takes no bytes, so an empty body is a
    // valid batch; clearing removes what a reused object still holds.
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

// The same start and count apply to each array, and each is clamped to its own length, so the
// results can differ in size.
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
