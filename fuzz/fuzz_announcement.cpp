// A discovery datagram as the listener handles it: skip the prefix, read the
// packet, and take the core's address and port from the announcement.
#include "CoreAnnouncement.h"
#include "VantorPacket.h"

#include <cstdint>

// The entry point the fuzzing engine calls; declared for the engine, which has no header for it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The listener reads at most this much of a datagram.
    if (size > 1024)
        size = 1024;

    VantorPacket packet;

    if (!packet.ReadDatagram(data, size))
        return 0;

    if (packet.m_header.m_protocolMajor != 1 || packet.m_header.m_protocolMinor != 0)
        return 0;

    if (auto* payload = packet.GetTargetedPayload())
        if (auto core = CoreAnnouncement::FromPayload(*payload))
            (void)CoreAnnouncement::IsLoopbackHost(core->m_host);

    return 0;
}
