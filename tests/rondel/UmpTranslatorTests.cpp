/*
 * Checks the translator between MIDI 1.0 byte streams and Universal MIDI Packet words, in both
 * directions and for whole event lists. Encode and Decode run one direction each on complete
 * input, and the table test compares both with fixed words. The stream test instead keeps one
 * encoder over several Feed calls, since an unfinished message lives in the encoder. The remaining
 * tests cover messages that decode to several controllers or to nothing, and a two-packet list
 * carried from MIDI 2.0 to MIDI 1.0.
 */
#include "UmpTranslator.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::uint32_t>;

Words Encode(MIDIProtocolID protocol, const Bytes& bytes)
{
    // A fresh encoder for each call keeps running status or an open SysEx from leaking into the
    // next case.
    UmpEncoder encoder(protocol);
    Words words;
    encoder.Feed(bytes.data(), bytes.size(), words);
    return words;
}

Bytes Decode(const Words& words)
{
    Bytes bytes;
    UmpToMidi1Bytes(words.data(), words.size(), bytes);
    return bytes;
}

const Bytes longSysEx = {0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0xF7};
// A packet holds at most six data bytes, so the 14 between F0 and F7 split 6 + 6 + 2. The third
// hex digit marks start (1), continue (2) or end (3), the fourth counts the bytes, and unused
// bytes are zero.
const Words longSysExPackets = {0x30160102, 0x03040506, 0x30260708, 0x090A0B0C, 0x30320D0E, 0x00000000};
} // namespace

TEST(UmpTranslator, MessagesTranslateBothWaysInBothProtocols)
{
    struct Case
    {
        const char* what;
        MIDIProtocolID protocol;
        Bytes bytes;
        Words words;
        Bytes back; // empty: the same bytes come back
    };

    // MIDI 2.0 values are widened so that zero, centre and top stay exact: 0x40 gives 0x80000000
    // and 0x7F all ones. Above the centre the low six bits repeat downwards, so velocity 0x64
    // becomes 0xC924 rather than the plain shift 0xC800. Velocity 0 turns into a real note off,
    // which is why that row has its own bytes to come back.
    const Case cases[] = {
        {"note on", kMIDIProtocol_1_0, {0x90, 0x3C, 0x64}, {0x20903C64}, {}},
        {"note off", kMIDIProtocol_1_0, {0x85, 0x3C, 0x40}, {0x20853C40}, {}},
        {"controller", kMIDIProtocol_1_0, {0xB1, 0x07, 0x7F}, {0x20B1077F}, {}},
        {"program", kMIDIProtocol_1_0, {0xC2, 0x05}, {0x20C20500}, {}},
        {"channel pressure", kMIDIProtocol_1_0, {0xD3, 0x40}, {0x20D34000}, {}},
        {"poly pressure", kMIDIProtocol_1_0, {0xA0, 0x3C, 0x20}, {0x20A03C20}, {}},
        {"pitch bend", kMIDIProtocol_1_0, {0xE0, 0x00, 0x40}, {0x20E00040}, {}},
        {"clock", kMIDIProtocol_1_0, {0xF8}, {0x10F80000}, {}},
        {"song position", kMIDIProtocol_1_0, {0xF2, 0x10, 0x20}, {0x10F21020}, {}},
        {"short SysEx",
         kMIDIProtocol_1_0,
         {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7},
         {0x30047E7F, 0x09010000},
         {}},
        {"multi-packet SysEx", kMIDIProtocol_1_0, longSysEx, longSysExPackets, {}},

        {"note on", kMIDIProtocol_2_0, {0x90, 0x3C, 0x64}, {0x40903C00, 0xC9240000}, {}},
        {"note on, loudest", kMIDIProtocol_2_0, {0x91, 0x3C, 0x7F}, {0x40913C00, 0xFFFF0000}, {}},
        {"note on, velocity 0",
         kMIDIProtocol_2_0,
         {0x90, 0x3C, 0x00},
         {0x40803C00, 0x00000000},
         {0x80, 0x3C, 0x00}},
        {"note off", kMIDIProtocol_2_0, {0x85, 0x3C, 0x40}, {0x40853C00, 0x80000000}, {}},
        {"controller, centre", kMIDIProtocol_2_0, {0xB1, 0x07, 0x40}, {0x40B10700, 0x80000000}, {}},
        {"controller, top", kMIDIProtocol_2_0, {0xB1, 0x07, 0x7F}, {0x40B10700, 0xFFFFFFFF}, {}},
        {"controller", kMIDIProtocol_2_0, {0xB1, 0x07, 0x50}, {0x40B10700, 0xA0820820}, {}},
        {"program", kMIDIProtocol_2_0, {0xC2, 0x05}, {0x40C20000, 0x05000000}, {}},
        {"channel pressure", kMIDIProtocol_2_0, {0xD3, 0x00}, {0x40D30000, 0x00000000}, {}},
        {"poly pressure", kMIDIProtocol_2_0, {0xA0, 0x3C, 0x7F}, {0x40A03C00, 0xFFFFFFFF}, {}},
        {"pitch bend, centre", kMIDIProtocol_2_0, {0xE0, 0x00, 0x40}, {0x40E00000, 0x80000000}, {}},
        {"pitch bend, top", kMIDIProtocol_2_0, {0xE0, 0x7F, 0x7F}, {0x40E00000, 0xFFFFFFFF}, {}},
        {"clock", kMIDIProtocol_2_0, {0xF8}, {0x10F80000}, {}},
        {"multi-packet SysEx", kMIDIProtocol_2_0, longSysEx, longSysExPackets, {}},
    };

    for (const auto& c : cases)
    {
        // The protocol is part of the trace because names such as "note on" occur under both.
        SCOPED_TRACE(std::string(c.what) + (c.protocol == kMIDIProtocol_2_0 ? " (MIDI 2.0)" : " (MIDI 1.0)"));
        EXPECT_EQ(Encode(c.protocol, c.bytes), c.words);
        // Decoding starts from the expected words, not from Encode's result, so a failure points
        // to one direction.
        EXPECT_EQ(Decode(c.words), c.back.empty() ? c.bytes : c.back);
    }
}

TEST(UmpTranslator, ByteStreamsInPiecesKeepRunningStatusAndSysExAcrossThem)
{
    UmpEncoder encoder(kMIDIProtocol_1_0);
    Words words;
    // The cuts fall inside a note, before a note relying on running status, and inside a SysEx.
    // Six SysEx bytes are waiting when 0xF8 arrives, and they come out after it: only the
    // following 7 shows that their packet is a start and not a complete message.
    const Bytes pieces[] = {{0x90, 0x3C}, {0x64, 0x3E, 0x50}, {0xF0, 1, 2, 3}, {4, 5, 6, 0xF8, 7}, {0xF7}};

    for (const auto& piece : pieces)
        encoder.Feed(piece.data(), piece.size(), words);

    // Real time inside the SysEx comes out where it arrived, between its packets.
    EXPECT_EQ(words,
              (Words{0x20903C64, 0x20903E50, 0x10F80000, 0x30160102, 0x03040506, 0x30310700, 0x00000000}));
}

TEST(UmpTranslator, MidiTwoMessagesWithoutAnEqualInMidiOneBecomeControllersOrNothing)
{
    // Program with bank, a registered controller, and a per-note pitch bend (no MIDI 1.0 form).
    const Words words = {0x40C00001, 0x05000102, 0x40210203, 0x80000000, 0x40603C00, 0x80000000};
    // The low bit of 0x40C00001 marks the bank as valid, so controllers 0 and 32 precede the
    // program. The registered controller selects 2 and 3 through 101 and 100, then sends
    // 0x80000000 as the 14-bit value 0x2000: 0x40 in controller 6, 0 in 38.
    EXPECT_EQ(Decode(words), (Bytes{0xB0, 0,    1,   0xB0, 32,   2, 0xC0, 5,    0xB1, 101,
                                    2,    0xB1, 100, 3,    0xB1, 6, 0x40, 0xB1, 38,   0}));
}

TEST(UmpTranslator, EventListsTranslateBetweenProtocolsKeepingTimeStamps)
{
    // Word vectors give the lists their alignment; the list calls take sizes in bytes, hence the
    // factor 4.
    std::vector<std::uint32_t> source(80), target(200);
    auto list = reinterpret_cast<MIDIEventList*>(source.data());
    auto packet = MIDIEventListInit(list, kMIDIProtocol_2_0);
    const Words first = {0x40903C00, 0xC9240000};
    const Words second = {0x40E00000, 0x80000000};
    packet = MIDIEventListAdd(list, source.size() * 4, packet, 100, first.size(), first.data());
    packet = MIDIEventListAdd(list, source.size() * 4, packet, 200, second.size(), second.data());
    ASSERT_NE(packet, nullptr);

    Bytes byteScratch;
    Words wordScratch;
    auto out = reinterpret_cast<MIDIEventList*>(target.data());
    ASSERT_TRUE(
        TranslateEventList(*list, kMIDIProtocol_1_0, out, target.size() * 4, byteScratch, wordScratch));

    EXPECT_EQ(out->protocol, kMIDIProtocol_1_0);
    ASSERT_EQ(out->numPackets, 2u);
    EXPECT_EQ(out->packet[0].timeStamp, 100u);
    EXPECT_EQ(Words(out->packet[0].words, out->packet[0].words + out->packet[0].wordCount),
              Words{0x20903C64});
    // The first message shrinks from two words to one, so the next packet's place follows from the
    // translated word count.
    const auto next = MIDIEventPacketNext(&out->packet[0]);
    EXPECT_EQ(next->timeStamp, 200u);
    EXPECT_EQ(Words(next->words, next->words + next->wordCount), Words{0x20E00040});
}
