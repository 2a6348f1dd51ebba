/*
 * Converts between MIDI 1.0 bytes and universal packets, with the byte stream as the common middle
 * form. UmpEncoder is a state machine fed byte by byte, whose running status and partial
 * system-exclusive data survive between calls to Feed; UmpToMidi1Bytes goes the other way and
 * keeps no state. TranslateEventList chains the two: each list packet becomes bytes, the bytes
 * become words of the wanted protocol, and the words are appended to the output list under the
 * original time stamp. One encoder serves the whole list, so a message may span its packets.
 */
#include "UmpTranslator.h"

#include "EventLists.h"

#include <algorithm>
#include <initializer_list>

namespace
{
// The position of a packet within its message. EmitSysExPacket writes it to bits 20 to 23 of the
// first word, and UmpToMidi1Bytes reads it back from there.
enum SysExStatus
{
    sysExComplete = 0,
    sysExStart = 1,
    sysExContinue = 2,
    sysExEnd = 3
};

// The low nibble is the channel and does not matter: 0xC5 gives 1, 0x95 gives 2.
int ChannelDataLength(std::uint8_t status)
{
    const auto kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

/** Data bytes after a system common status; -1 for the undefined ones. */
int SystemCommonDataLength(std::uint8_t status)
{
    switch (status)
    {
    case 0xF1:
    case 0xF3:
        return 1;
    case 0xF2:
        return 2;
    case 0xF6:
        return 0;
    default:
        return -1;
    }
}

void Push(std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint32_t> values)
{
    for (auto v : values)
        bytes.push_back((std::uint8_t)v);
}
} // namespace

// Up to the centre a plain shift is exact, so 0 stays 0 and the centre stays the centre: 8192 from
// 14 to 32 bits gives 0x80000000. Above it, 100 from 7 to 16 bits shifts to 0xC800; its low six
// bits, 36, move up by 3 to 0x120, giving 0xC920, and their next repeat adds 4 for 0xC924.
std::uint32_t UmpScaleUp(std::uint32_t value, int sourceBits, int destinationBits)
{
    const int scaleBits = destinationBits - sourceBits;
    std::uint32_t shifted = value << scaleBits;
    const std::uint32_t centre = 1u << (sourceBits - 1);

    if (value <= centre)
        return shifted;

    // Above the centre, the bits below the top one repeat into the new low
    // bits, so the largest value becomes the largest value.
    const int repeatBits = sourceBits - 1;
    std::uint32_t repeat = value & ((1u << repeatBits) - 1);

    // Lines the top of the repeated bits up with the top of the newly opened low bits, whichever
    // of the two is wider.
    if (scaleBits > repeatBits)
        repeat <<= scaleBits - repeatBits;
    else
        repeat >>= repeatBits - scaleBits;

    while (repeat != 0)
    {
        shifted |= repeat;
        repeat >>= repeatBits;
    }

    return shifted;
}

// Indexed by the message type. The types this translator does not convert need a size too, so that
// a reader can step over them to the next packet.
std::size_t UmpWordCount(std::uint32_t word)
{
    static constexpr std::uint8_t counts[16] = {1, 1, 1, 2, 2, 4, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4};
    return counts[word >> 28];
}

// The group is stored already shifted to bits 24 to 27, ready to be combined into the first word
// of a packet.
UmpEncoder::UmpEncoder(MIDIProtocolID protocol, std::uint8_t group)
    : m_protocol(protocol), m_group((std::uint32_t)(group & 0x0F) << 24)
{
}

void UmpEncoder::Feed(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint32_t>& words)
{
    for (std::size_t i = 0; i < size; ++i)
        FeedByte(bytes[i], words);
}

void UmpEncoder::FeedByte(std::uint8_t byte, std::vector<std::uint32_t>& words)
{
    // Handled before anything else and without touching the state, so a message that is
    // interrupted continues with its next byte.
    if (byte >= 0xF8)
    {
        // Real time may come anywhere, even inside another message.
        words.push_back(0x10000000u | m_group | (std::uint32_t)byte << 16);
        return;
    }

    if (byte >= 0x80)
    {
        if (m_inSysEx)
        {
            // F7 ends the message; any other status ends it too.
            EmitSysExPacket(m_sysExStarted ? sysExEnd : sysExComplete, words);
            m_inSysEx = false;
        }

        // A new status drops the data bytes of an unfinished message.
        m_dataCount = 0;

        if (byte == 0xF0)
        {
            m_inSysEx = true;
            m_sysExStarted = false;
            m_sysExCount = 0;
            m_status = 0;
        }
        else if (byte == 0xF7)
        {
            m_status = 0;
        }
        else if (byte >= 0xF0)
        {
            // An undefined status leaves m_status at 0, so the data bytes after it are ignored
            // until another status arrives.
            m_status = SystemCommonDataLength(byte) < 0 ? 0 : byte;

            // This message has no data bytes, so it is emitted here; the code that completes
            // messages runs only when a data byte comes in.
            if (byte == 0xF6)
            {
                words.push_back(0x10000000u | m_group | 0xF6u << 16);
                m_status = 0;
            }
        }
        else
        {
            m_status = byte;
        }

        return;
    }

    if (m_inSysEx)
    {
        // A full buffer is sent only when a seventh byte proves that the message goes on. Six
        // bytes followed by F7 thus make one complete packet, and seven make a start packet of six
        // and an end packet of one.
        if (m_sysExCount == 6)
        {
            EmitSysExPacket(m_sysExStarted ? sysExContinue : sysExStart, words);
            m_sysExStarted = true;
        }

        m_sysEx[m_sysExCount++] = byte;
        return;
    }

    // Data without a status to belong to is dropped.
    if (m_status == 0)
        return;

    m_data[m_dataCount++] = byte;

    if (m_status >= 0xF0)
    {
        if (m_dataCount == SystemCommonDataLength(m_status))
        {
            words.push_back(0x10000000u | m_group | (std::uint32_t)m_status << 16 |
                            (std::uint32_t)m_data[0] << 8 | (m_dataCount == 2 ? m_data[1] : 0u));
            // System common messages have no running status, so further data bytes are ignored,
            // unlike after a channel message.
            m_status = 0;
            m_dataCount = 0;
        }
        return;
    }

    if (m_dataCount == ChannelDataLength(m_status))
    {
        EmitChannelMessage(words);
        m_dataCount = 0; // running status: the next data bytes reuse m_status
    }
}

// For note 60 with velocity 100 on the first channel and group 0, the bytes 90 3C 64 become
// 0x20903C64 in the MIDI 1.0 protocol and 0x40903C00 0xC9240000 in MIDI 2.0.
void UmpEncoder::EmitChannelMessage(std::vector<std::uint32_t>& words) const
{
    const std::uint32_t status = m_status;
    const std::uint32_t d1 = m_data[0];
    const std::uint32_t d2 = ChannelDataLength(m_status) == 2 ? m_data[1] : 0;

    if (m_protocol != kMIDIProtocol_2_0)
    {
        words.push_back(0x20000000u | m_group | status << 16 | d1 << 8 | d2);
        return;
    }

    const std::uint32_t kind = status & 0xF0;
    const std::uint32_t channel = status & 0x0F;
    const std::uint32_t head = 0x40000000u | m_group | channel << 16;

    switch (kind)
    {
    case 0x80:
        words.insert(words.end(), {head | 0x80u << 16 | d1 << 8, UmpScaleUp(d2, 7, 16) << 16});
        break;
    case 0x90:
        // A note-on with velocity 0 is a note-off in MIDI 1.0; MIDI 2.0 says so directly.
        if (d2 == 0)
            words.insert(words.end(), {head | 0x80u << 16 | d1 << 8, 0u});
        else
            words.insert(words.end(), {head | 0x90u << 16 | d1 << 8, UmpScaleUp(d2, 7, 16) << 16});
        break;
    case 0xA0:
    case 0xB0:
        words.insert(words.end(), {head | kind << 16 | d1 << 8, UmpScaleUp(d2, 7, 32)});
        break;
    case 0xC0:
        // The low bit of the first word stays clear, which marks the bank as not valid; a bank
        // select arrives as controllers of its own.
        words.insert(words.end(), {head | 0xC0u << 16, d1 << 24});
        break;
    case 0xD0:
        words.insert(words.end(), {head | 0xD0u << 16, UmpScaleUp(d1, 7, 32)});
        break;
    default: // 0xE0
        // The low seven bits of the bend come first in the byte stream.
        words.insert(words.end(), {head | 0xE0u << 16, UmpScaleUp(d1 | d2 << 7, 14, 32)});
        break;
    }
}

void UmpEncoder::EmitSysExPacket(int status, std::vector<std::uint32_t>& words)
{
    // Zeroed so that unused places in a short packet hold 0 rather than bytes left from an earlier
    // one.
    std::uint8_t b[6] = {};

    for (int i = 0; i < m_sysExCount; ++i)
        b[i] = m_sysEx[i];

    words.push_back(0x30000000u | m_group | (std::uint32_t)status << 20 | (std::uint32_t)m_sysExCount << 16 |
                    (std::uint32_t)b[0] << 8 | b[1]);
    words.push_back((std::uint32_t)b[2] << 24 | (std::uint32_t)b[3] << 16 | (std::uint32_t)b[4] << 8 | b[5]);
    m_sysExCount = 0;
}

void UmpToMidi1Bytes(const std::uint32_t* words, std::size_t count, std::vector<std::uint8_t>& bytes)
{
    std::size_t i = 0;

    while (i < count)
    {
        const auto w0 = words[i];
        const auto size = UmpWordCount(w0);

        // A packet cut off by the end of the words is dropped, and its missing words are not read.
        if (i + size > count)
            return;

        const auto w1 = size > 1 ? words[i + 1] : 0u;
        i += size;

        const std::uint32_t status = (w0 >> 16) & 0xFF;
        // Masked to seven bits, so a data byte cannot turn into a status byte in the stream.
        const std::uint32_t d1 = (w0 >> 8) & 0x7F;
        const std::uint32_t d2 = w0 & 0x7F;

        switch (w0 >> 28)
        {
        case 0x1:
            if (status >= 0xF8 || status == 0xF6)
                Push(bytes, {status});
            else if (status == 0xF1 || status == 0xF3)
                Push(bytes, {status, d1});
            else if (status == 0xF2)
                Push(bytes, {status, d1, d2});
            break;

        case 0x2:
            if (status < 0x80)
                break;
            if (ChannelDataLength((std::uint8_t)status) == 1)
                Push(bytes, {status, d1});
            else
                Push(bytes, {status, d1, d2});
            break;

        case 0x3:
        {
            const auto kind = (w0 >> 20) & 0x0F;
            // The field can hold up to 15 but a packet carries six bytes, so a larger count is cut
            // to stay within data.
            const auto length = std::min<std::uint32_t>((w0 >> 16) & 0x0F, 6);
            const std::uint32_t data[6] = {d1,       d2, w1 >> 24 & 0x7F, w1 >> 16 & 0x7F, w1 >> 8 & 0x7F,
                                           w1 & 0x7F};

            if (kind == sysExComplete || kind == sysExStart)
                bytes.push_back(0xF0);
            for (std::uint32_t b = 0; b < length; ++b)
                bytes.push_back((std::uint8_t)data[b]);
            if (kind == sysExComplete || kind == sysExEnd)
                bytes.push_back(0xF7);
            break;
        }

        case 0x4:
        {
            const std::uint32_t opcode = (w0 >> 20) & 0x0F;
            const std::uint32_t channel = (w0 >> 16) & 0x0F;

            switch (opcode)
            {
            case 0x8:
                // The top seven bits of the scaled value are the original ones, so a value made by
                // UmpScaleUp comes back unchanged: 0xC9240000 >> 25 is 100.
                Push(bytes, {0x80 | channel, d1, w1 >> 25});
                break;
            case 0x9:
            {
                // Velocity 0 would read as a note-off; the quietest note-on is 1.
                const auto velocity = w1 >> 25;
                Push(bytes, {0x90 | channel, d1, velocity == 0 ? 1u : velocity});
                break;
            }
            case 0xA:
                Push(bytes, {0xA0 | channel, d1, w1 >> 25});
                break;
            case 0xB:
                Push(bytes, {0xB0 | channel, d1, w1 >> 25});
                break;
            case 0xC:
                // The bank must precede the program change, as controllers 0 (high part) and 32
                // (low part), because a receiver applies it when the program changes.
                if ((w0 & 1) != 0) // bank valid
                    Push(bytes, {0xB0 | channel, 0, (w1 >> 8) & 0x7F, 0xB0 | channel, 32, w1 & 0x7F});
                Push(bytes, {0xC0 | channel, (w1 >> 24) & 0x7F});
                break;
            case 0xD:
                Push(bytes, {0xD0 | channel, w1 >> 25});
                break;
            case 0xE:
            {
                // The top 14 bits, sent low part first: the centre 0x80000000 gives 8192, which
                // becomes the data bytes 0 and 64.
                const auto bend = w1 >> 18;
                Push(bytes, {0xE0 | channel, bend & 0x7F, bend >> 7});
                break;
            }
            case 0x2: // registered controller
            case 0x3: // assignable controller
            {
                const auto value = w1 >> 18;
                const bool registered = opcode == 0x2;
                const std::uint32_t cc = 0xB0 | channel;
                // One packet becomes four controller messages: the parameter number first (101 and
                // 100, or 99 and 98), then the value as data entry 6 and 38, which applies to the
                // parameter selected last.
                Push(bytes, {cc, registered ? 101u : 99u, d1, cc, registered ? 100u : 98u, d2, cc, 6,
                             value >> 7, cc, 38, value & 0x7F});
                break;
            }
            default:
                break;
            }
            break;
        }

        default:
            break;
        }
    }
}

bool TranslateEventList(const MIDIEventList& list, MIDIProtocolID protocol, MIDIEventList* out,
                        std::size_t outSize, std::vector<std::uint8_t>& byteScratch,
                        std::vector<std::uint32_t>& wordScratch)
{
    UmpEncoder encoder(protocol);
    auto current = EventListInit(out, protocol);
    auto packet = &list.packet[0];

    // A packet with nothing to express in MIDI 1.0 yields no words and so no packet in the output.
    for (std::uint32_t p = 0; p < list.numPackets; ++p, packet = MIDIEventPacketNext(packet))
    {
        byteScratch.clear();
        wordScratch.clear();
        UmpToMidi1Bytes(packet->words, packet->wordCount, byteScratch);
        encoder.Feed(byteScratch.data(), byteScratch.size(), wordScratch);

        // As many whole packets at a time as one list packet holds.
        for (std::size_t w = 0; w < wordScratch.size();)
        {
            std::size_t run = 0;

            // Stops before a universal packet that would pass 64 words, so none is split across
            // list packets. The encoder's packets have one or two words, so run is at least 1 and
            // the outer loop advances.
            while (w + run < wordScratch.size() && run + UmpWordCount(wordScratch[w + run]) <= 64)
                run += UmpWordCount(wordScratch[w + run]);

            current = EventListAdd(out, outSize, current, packet->timeStamp, run, &wordScratch[w]);

            // What was appended before this point stays in out.
            if (current == nullptr)
                return false;

            w += run;
        }
    }

    return true;
}
