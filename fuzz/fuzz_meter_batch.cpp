// A meter datagram as the drain and the distributor handle it: no slot may be
// handed more values than the batch holds, whatever its counts claim.
#include "MeterBatchDecoder.h"
#include "VantorPacket.h"

#include <cstdint>
#include <cstdlib>

// The entry point the fuzzing engine calls; declared for the engine, which has no header for it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VantorPacket packet;
    packet.ReadDatagram(data, size);

    auto* payload = packet.GetTargetedPayload();

    if (payload == nullptr)
        return 0;

    Vantor::ZelProperties::MeterValuesBatchData batch;

    if (!MeterBatchDecoder::Parse(payload->GetBodyData(), payload->GetBodySize(), batch))
        return 0;

    MeterDataValues values;
    MeterDataValues copy;
    std::size_t delivered = 0;

    MeterBatchDecoder::ForEachSlot(
        batch, values,
        [&](int, const MeterDataValues& slotValues)
        {
            if (slotValues.m_currentValues.size() > (std::size_t)batch.currentmetervalues_size() ||
                slotValues.m_peakValues.size() > (std::size_t)batch.peakvalues_size() ||
                slotValues.m_overloadValues.size() > (std::size_t)batch.overloadvalues_size() ||
                slotValues.m_overloadInfHoldValues.size() > (std::size_t)batch.overloadinfholdvalues_size())
                std::abort();

            copy.CopyFrom(slotValues);
            ++delivered;
        });

    if (delivered > (std::size_t)batch.slotnumbers_size())
        std::abort();

    return 0;
}
