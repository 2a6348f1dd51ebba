#pragma once

// Test seams of the MIDI endpoint stand-in: what a test of a caller needs to
// see inside it or to make it refuse.

#include "RondelMidi.h"
#include "SequencerConnection.h"

#include <string>
#include <vector>

/** Endpoint creation returns status (when non-zero) instead of creating. */
RONDEL_MIDI_API void RondelMidiTestSetRefusal(OSStatus status);

/** Calls of the interface in RondelMidi.h made by the process so far. */
RONDEL_MIDI_API long long RondelMidiTestCallCount();

struct RondelMidiTestEndpoint
{
    MIDIEndpointRef ref = 0;
    MIDIClientRef client = 0;
    bool isSource = false;
    std::string name;
    MIDIProtocolID protocol = kMIDIProtocol_1_0;
};

/** The endpoints that exist, oldest first. */
RONDEL_MIDI_API std::vector<RondelMidiTestEndpoint> RondelMidiTestEndpoints();

/** In the loopback backend, what the source sends goes to the destination too,
    with connRefCon. */
RONDEL_MIDI_API OSStatus RondelMidiTestConnect(MIDIEndpointRef source, MIDIEndpointRef destination,
                                               void* connRefCon);

/** false makes the sequencer fail to open, as on a machine without one. */
RONDEL_MIDI_API void RondelMidiTestSetSequencerAvailable(bool available);

/** The ALSA backend chosen next connects its clients through open, a stand-in for the
    sequencer, which then counts as available; an empty opener goes back to the machine's. */
RONDEL_MIDI_API void RondelMidiTestUseSequencer(SequencerOpener open);

/** Forgets the backend choice, so that the next client chooses again (with the
    environment as it is then). Only while no client exists. */
RONDEL_MIDI_API void RondelMidiTestResetBackend();
