#pragma once

#include "MeterDataValues.h"

#include "PropertyTypes.pb.h"

/** Cuts a `MeterValuesBatchData` into the value sets of its slots.

    With several slots each takes `MaxValueCount` values, laid end to end in
    the order of `SlotNumbers`; a single slot takes the first `ChunkSize`
    values. Never reads past an array: a batch whose arrays are short yields
    only the values it holds, however large its counts claim to be.
*/
class MeterBatchDecoder
{
public:
    /** Parses a datagram body; false when a non-empty body does not parse. */
    static bool Parse(const void* body, int size, Vantor::ZelProperties::MeterValuesBatchData& batch);

    /** Calls deliver (slotNumber, values) for each slot in order. `values` is
        scratch storage reused for every slot (and across batches). */
    template <typename Deliver>
    static void ForEachSlot(const Vantor::ZelProperties::MeterValuesBatchData& batch, MeterDataValues& values,
                            Deliver&& deliver)
    {
        values.m_hasPeaks = batch.haspeaks();
        values.m_hasOverloads = batch.hasoverloads();
        values.m_chunkOffset = batch.chunkoffset();
        values.m_maxValueCount = batch.maxvaluecount();
        values.ClearArrays();

        const auto slotCount = batch.slotnumbers_size();

        if (slotCount >= 2)
        {
            for (int i = 0; i < slotCount; ++i)
            {
                const auto start = (juce::int64)i * (juce::int64)batch.maxvaluecount();
                Fill(batch, values, start, batch.maxvaluecount());
                deliver(batch.slotnumbers(i), static_cast<const MeterDataValues&>(values));
            }
        }
        else if (slotCount == 1)
        {
            Fill(batch, values, 0, batch.chunksize());
            deliver(batch.slotnumbers(0), static_cast<const MeterDataValues&>(values));
        }
    }

    /** Fills `values`' arrays with up to `count` entries from index `start` of
        each array the batch's flags select, clamped to what the array holds. */
    static void Fill(const Vantor::ZelProperties::MeterValuesBatchData& batch, MeterDataValues& values,
                     juce::int64 start, juce::int64 count);
};
