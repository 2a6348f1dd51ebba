// The packet reader on arbitrary TCP frame messages: whatever it reads must
// write back without fault, and a payload's body is exactly the bytes after
// the target id.
#include "VantorPacket.h"

#include <cstdint>
#include <cstdlib>

// The entry point the fuzzing engine calls; declared for the engine, which has no header for it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const juce::MemoryBlock block(data, size);
    VantorPacket packet;
    packet.Read(block);

    if (auto* payload = packet.GetTargetedPayload())
    {
        const auto expectedBody = size > 28 ? size - 28 : 0;

        if ((size_t)payload->GetBodySize() != expectedBody)
            std::abort();

        juce::MemoryBlock written;
        packet.Write(written);

        if (written.getSize() != 28 + expectedBody)
            std::abort();
    }

    return 0;
}
