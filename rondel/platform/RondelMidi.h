#pragma once

// The MIDI endpoint interface libRondel is written against: the types with the
// layouts of the desktop platform's MIDI services, the calls that create,
// dispose of and feed virtual endpoints, and a UTF-8 string helper. On Linux
// the endpoints live on the ALSA sequencer, or in-process when there is none
// (see MidiBackendChoice).

#include <cstddef>
#include <cstdint>
#include <functional>

#define RONDEL_MIDI_API __attribute__((visibility("default")))

using OSStatus = std::int32_t;
using MIDIObjectRef = std::uint32_t;
using MIDIClientRef = MIDIObjectRef;
using MIDIEndpointRef = MIDIObjectRef;
using MIDITimeStamp = std::uint64_t;

/** The packet format of an endpoint: 1 carries MIDI 1.0 messages as universal
    packets (message types 1, 2 and 3), 2 carries MIDI 2.0 channel voice
    messages (type 4) besides types 1 and 3. Other values are refused. */
enum MIDIProtocolID : std::int32_t
{
    kMIDIProtocol_1_0 = 1,
    kMIDIProtocol_2_0 = 2
};

/** Statuses of the calls; 0 (noErr) is success. */
enum : OSStatus
{
    noErr = 0,
    paramErr = -50,
    kMIDIInvalidClient = -10830,
    kMIDIWrongEndpointType = -10832,
    kMIDIUnknownEndpoint = -10834,
    kMIDIMessageSendErr = -10838,
    kMIDIServerStartErr = -10839,
    kMIDINotPermitted = -10844
};

#pragma pack(push, 4)
/** Universal packets that share one time stamp. */
struct MIDIEventPacket
{
    MIDITimeStamp timeStamp;
    std::uint32_t wordCount;
    std::uint32_t words[64];
};

/** A list of packets of one protocol. The packets follow each other, each as
    long as its word count: walk them with MIDIEventPacketNext. */
struct MIDIEventList
{
    MIDIProtocolID protocol;
    std::uint32_t numPackets;
    MIDIEventPacket packet[1];
};
#pragma pack(pop)

static_assert(sizeof(MIDIEventPacket) == 268 && sizeof(MIDIEventList) == 276,
              "the event list keeps the platform's packed layout");

/** The packet after p in its list. */
inline const MIDIEventPacket* MIDIEventPacketNext(const MIDIEventPacket* p)
{
    return reinterpret_cast<const MIDIEventPacket*>(&p->words[p->wordCount]);
}

inline MIDIEventPacket* MIDIEventPacketNext(MIDIEventPacket* p)
{
    return reinterpret_cast<MIDIEventPacket*>(&p->words[p->wordCount]);
}

/** Called on the platform's own thread with each list that arrives at a
    destination, and the reference the connection was made with. The platform
    keeps its own copy for the life of the destination. */
using MIDIReceiveBlock = std::function<void(const MIDIEventList* eventList, void* srcConnRefCon)>;

/** An immutable text. */
struct MIDIString;
using MIDIStringRef = const MIDIString*;

/** A copy of a NUL-terminated UTF-8 text; null when text is null or not valid UTF-8. */
RONDEL_MIDI_API MIDIStringRef MIDIStringCreateWithUTF8(const char* text);
/** Releases a string made by MIDIStringCreateWithUTF8; null is ignored. */
RONDEL_MIDI_API void MIDIStringRelease(MIDIStringRef string);

/** A client owns endpoints; disposing of it disposes of them. The first
    client of the process chooses the backend. A receive block may dispose of
    its own client: the client's endpoints go at once, and the client ends
    when the block returns. */
RONDEL_MIDI_API OSStatus MIDIClientCreate(MIDIStringRef name, MIDIClientRef* outClient);
RONDEL_MIDI_API OSStatus MIDIClientDispose(MIDIClientRef client);

/** A virtual source other programs can read from; the client feeds it with
    MIDIReceivedEventList. */
RONDEL_MIDI_API OSStatus MIDISourceCreateWithProtocol(MIDIClientRef client, MIDIStringRef name,
                                                      MIDIProtocolID protocol, MIDIEndpointRef* outSource);

/** A virtual destination other programs can write to; what arrives goes to
    (a copy of) receiveBlock, in the destination's protocol. */
RONDEL_MIDI_API OSStatus MIDIDestinationCreateWithProtocol(MIDIClientRef client, MIDIStringRef name,
                                                           MIDIProtocolID protocol, MIDIEndpointRef* outDest,
                                                           const MIDIReceiveBlock& receiveBlock);

/** Removes an endpoint. For a destination this waits for a running call of its
    receive block, unless it is called from that very call. */
RONDEL_MIDI_API OSStatus MIDIEndpointDispose(MIDIEndpointRef endpoint);

/** Sends a list from a virtual source to everything connected to it. */
RONDEL_MIDI_API OSStatus MIDIReceivedEventList(MIDIEndpointRef source, const MIDIEventList* eventList);

/** Makes eventList an empty list of the protocol; returns its first packet. */
RONDEL_MIDI_API MIDIEventPacket* MIDIEventListInit(MIDIEventList* eventList, MIDIProtocolID protocol);

/** Appends words with a time stamp to the list (to curPacket when it has that
    time stamp and room, else as a new packet). Returns the packet the words
    went to, or null when listSize has no room for them. */
RONDEL_MIDI_API MIDIEventPacket* MIDIEventListAdd(MIDIEventList* eventList, std::size_t listSize,
                                                  MIDIEventPacket* curPacket, MIDITimeStamp time,
                                                  std::size_t wordCount, const std::uint32_t* words);

/** "alsa" or "loopback" once the first client has chosen, "none" before. */
RONDEL_MIDI_API const char* RondelMidiBackendName();
