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

    /** What makes a parsed batch unfit to show, or empty when it is fit: a reading that is not
        a number or is infinite, a count or an offset below zero, or an array of those the flags
        select that holds fewer values than its slots take. Each of these is a fault of the
        sender; a meter fed one would show a level no signal has. */
    static juce::String Fault(const Vantor::ZelProperties::MeterValuesBatchData& batch);

    /** Calls deliver (slotNumber, values) for each slot in order. `values` is
        scratch storage reused for every slot (and across batches). */
    template <typename Deliver>
    static void ForEachSlot(const Vantor::ZelProperties::MeterValuesBatchData& batch, MeterDataValues& values,
                            Deliver&& deliver)
    {
        Begin(batch, values);
        ForEachSlotRange(batch,
                         [&](int slot, juce::int64 start, juce::int64 count)
                         {
                             Fill(batch, values, start, count);
                             deliver(slot, static_cast<const MeterDataValues&>(values));
                         });
    }

    /** Calls visit (slotNumber, start, count) for each slot in order without
        copying any value: the slot's values are what `Fill` takes from
        `start`, so a reader can skip the slots nobody wants. */
    template <typename Visit>
    static void ForEachSlotRange(const Vantor::ZelProperties::MeterValuesBatchData& batch, Visit&& visit)
    {
        const auto slotCount = batch.slotnumbers_size();

        if (slotCount >= 2)
        {
            for (int i = 0; i < slotCount; ++i)
                visit(batch.slotnumbers(i), (juce::int64)i * (juce::int64)batch.maxvaluecount(),
                      (juce::int64)batch.maxvaluecount());
        }
        else if (slotCount == 1)
        {
            visit(batch.slotnumbers(0), (juce::int64)0, (juce::int64)batch.chunksize());
        }
    }

    /** Takes the batch's flags and counts into `values` and empties its arrays,
        ready for the `Fill`s of the batch's slots. */
    static void Begin(const Vantor::ZelProperties::MeterValuesBatchData& batch, MeterDataValues& values);

    /** Fills `values`' arrays with up to `count` entries from index `start` of
        each array the batch's flags select, clamped to what the array holds. */
    static void Fill(const Vantor::ZelProperties::MeterValuesBatchData& batch, MeterDataValues& values,
                     juce::int64 start, juce::int64 count);
};
