#pragma once

// Translation between MIDI 1.0 byte messages (what the sequencer's events
// carry) and universal MIDI packets. MIDI 1.0 protocol: channel voice as
// message type 2, system common and real time as type 1, system exclusive as
// type 3 (7-bit, six bytes a packet). MIDI 2.0 protocol: channel voice as type
// 4 with the standard default scaling (velocity 7 to 16 bits, controllers and
// pressure 7 to 32, pitch bend 14 to 32), types 1 and 3 as above.

#include "RondelMidi.h"

#include <cstdint>
#include <vector>

/** Reads a MIDI 1.0 byte stream, in pieces of any size, and appends the
    universal packets of each complete message. Keeps running status and a
    system-exclusive message that arrives in several pieces. */
class RONDEL_MIDI_API UmpEncoder
{
public:
    explicit UmpEncoder(MIDIProtocolID protocol, std::uint8_t group = 0);

    void Feed(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint32_t>& words);

private:
    void FeedByte(std::uint8_t byte, std::vector<std::uint32_t>& words);
    void EmitChannelMessage(std::vector<std::uint32_t>& words) const;
    void EmitSysExPacket(int status, std::vector<std::uint32_t>& words);

    MIDIProtocolID m_protocol;
    std::uint32_t m_group;
    std::uint8_t m_status = 0;
    std::uint8_t m_data[2] = {};
    int m_dataCount = 0;
    bool m_inSysEx = false;
    bool m_sysExStarted = false;
    std::uint8_t m_sysEx[6] = {};
    int m_sysExCount = 0;
};

/** Appends the MIDI 1.0 bytes of the universal packets in words. Messages
    without a MIDI 1.0 form (utility, 8-bit system exclusive, per-note
    controllers, ...) are left out. Stateless: a system-exclusive message split
    over packets comes out as one byte stream. */
RONDEL_MIDI_API void UmpToMidi1Bytes(const std::uint32_t* words, std::size_t count,
                                     std::vector<std::uint8_t>& bytes);

/** Words in a universal packet of the message type in the top nibble of word. */
RONDEL_MIDI_API std::size_t UmpWordCount(std::uint32_t word);

/** value of sourceBits widened to destinationBits by the standard
    min-centre-max scaling (bit repetition above the centre). */
RONDEL_MIDI_API std::uint32_t UmpScaleUp(std::uint32_t value, int sourceBits, int destinationBits);

/** Translates every packet of list into protocol, into out (of outSize bytes,
    at least as large as a list of one full packet); the time stamps are kept.
    Returns false when out has no room; scratch buffers are reused. */
RONDEL_MIDI_API bool TranslateEventList(const MIDIEventList& list, MIDIProtocolID protocol,
                                        MIDIEventList* out, std::size_t outSize,
                                        std::vector<std::uint8_t>& byteScratch,
                                        std::vector<std::uint32_t>& wordScratch);
