#pragma once

// One MIDI client's connection to the ALSA sequencer, as the sequencer backend
// uses it: ports, the descriptors its reader thread waits on, and the events
// that come and go. The backend opens one per client through a
// SequencerOpener, by default on the machine's sequencer; a test opens a
// stand-in, so the backend's threads and disposal run where no sequencer is.

#include "RondelMidi.h"

#include <functional>
#include <memory>
#include <poll.h>
#include <string>
#include <vector>

struct snd_seq_event; // alsa-lib's snd_seq_event_t

class RONDEL_MIDI_API SequencerConnection
{
public:
    virtual ~SequencerConnection() = default;

    /** A new port with the capabilities (SND_SEQ_PORT_CAP_...); its number, or negative on failure. */
    virtual int CreatePort(const std::string& name, unsigned capabilities) = 0;
    virtual void DeletePort(int port) = 0;

    /** What becomes readable when events arrive. */
    virtual std::vector<pollfd> PollDescriptors() = 0;

    /** The next arrived event, as snd_seq_event_input without blocking: not negative with
        *event set, or a negative errno (-EAGAIN once nothing is left, -ENOSPC after events
        were lost). The event stays valid until the next call. */
    virtual int Input(snd_seq_event** event) = 0;

    /** Sends the event at once; negative on failure. */
    virtual int Output(snd_seq_event& event) = 0;
};

/** Opens a connection for a client of that name; null when the sequencer does not open. */
using SequencerOpener = std::function<std::unique_ptr<SequencerConnection>(const std::string& clientName)>;
