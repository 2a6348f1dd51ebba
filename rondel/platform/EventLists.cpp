/*
 * Builds event lists in a caller's buffer and measures them. A list is a header followed by
 * packets of varying length laid end to end, so a packet is found only by stepping from the one
 * before. EventListInit must come first; its pointer goes into the first add, and each successful
 * add returns the one for the next.
 */
#include "EventLists.h"

#include <cstring>

namespace
{
// Offsets rather than sizeof, because a packet takes up only the words it holds.
constexpr std::size_t packetHeaderSize = offsetof(MIDIEventPacket, words);
constexpr std::size_t listHeaderSize = offsetof(MIDIEventList, packet);
} // namespace

MIDIEventPacket* EventListInit(MIDIEventList* eventList, MIDIProtocolID protocol)
{
    eventList->protocol = protocol;
    eventList->numPackets = 0;
    return &eventList->packet[0];
}

// Returns null and leaves the list unchanged when the words exceed 64 or the space left in
// listSize.
MIDIEventPacket* EventListAdd(MIDIEventList* eventList, std::size_t listSize, MIDIEventPacket* curPacket,
                              MIDITimeStamp time, std::size_t wordCount, const std::uint32_t* words)
{
    if (wordCount > 64)
        return nullptr;

    const auto base = reinterpret_cast<std::uint8_t*>(eventList);

    // Words with the same time join the current packet up to 64: at 62 words, two more fit, while
    // four start a new packet.
    if (eventList->numPackets > 0 && curPacket->timeStamp == time && curPacket->wordCount + wordCount <= 64)
    {
        const auto end = reinterpret_cast<std::uint8_t*>(&curPacket->words[curPacket->wordCount]);

        if ((std::size_t)(end - base) + wordCount * 4 > listSize)
            return nullptr;

        std::memcpy(&curPacket->words[curPacket->wordCount], words, wordCount * 4);
        curPacket->wordCount += (std::uint32_t)wordCount;
        return curPacket;
    }

    auto packet = eventList->numPackets == 0 ? &eventList->packet[0] : MIDIEventPacketNext(curPacket);
    const auto offset = (std::size_t)(reinterpret_cast<std::uint8_t*>(packet) - base);

    if (offset + packetHeaderSize + wordCount * 4 > listSize)
        return nullptr;

    packet->timeStamp = time;
    packet->wordCount = (std::uint32_t)wordCount;
    std::memcpy(packet->words, words, wordCount * 4);
    ++eventList->numPackets;
    return packet;
}

std::size_t EventListSize(const MIDIEventList& eventList)
{
    std::size_t size = listHeaderSize;
    auto packet = &eventList.packet[0];

    for (std::uint32_t i = 0; i < eventList.numPackets; ++i)
    {
        // Checked before the step below, which relies on this count to find the next packet.
        if (packet->wordCount > 64)
            return 0;

        size += packetHeaderSize + packet->wordCount * 4;
        packet = MIDIEventPacketNext(packet);
    }

    return size;
}
