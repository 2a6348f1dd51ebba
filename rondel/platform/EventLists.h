#pragma once

// Building and measuring event lists, shared by the platform's list calls and
// its own translation and queueing.

#include "RondelMidi.h"

MIDIEventPacket* EventListInit(MIDIEventList* eventList, MIDIProtocolID protocol);

MIDIEventPacket* EventListAdd(MIDIEventList* eventList, std::size_t listSize, MIDIEventPacket* curPacket,
                              MIDITimeStamp time, std::size_t wordCount, const std::uint32_t* words);

/** Bytes the list takes up to the end of its last packet; 0 when a packet
    claims more than 64 words. */
std::size_t EventListSize(const MIDIEventList& eventList);
