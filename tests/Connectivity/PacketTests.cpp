/*
 * Follows a packet from a target path to its bytes and back: the path is hashed to a 64-bit id, a
 * message is encoded into a payload under that id, the packet is written little-endian, and the
 * bytes are read again into a header and a payload. On the wire come 16 header bytes, four of
 * type, eight of target id, then the body. Many read tests build frames field by field with
 * RawPacket, so they can hold headers that contradict the bytes behind them. One VantorPacket can
 * be read into repeatedly, each read replacing the last.
 */
#include "ConnectivityTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ConnectivityTest;

namespace
{
std::vector<juce::uint8> Bytes(const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const juce::uint8*>(block.getData());
    return {data, data + block.getSize()};
}

/** A packet of exactly these header fields, type and trailing bytes. */
juce::MemoryBlock RawPacket(juce::uint32 headerSize, juce::uint32 length, juce::uint32 type,
                            const std::vector<juce::uint8>& tail)
{
    juce::MemoryBlock out;
    juce::MemoryOutputStream stream(out, false);
    stream.writeInt((int)headerSize);
    stream.writeShort(1);
    stream.writeShort(0);
    stream.writeInt(0);
    // Written as given, without checking it against the tail, so a caller can state a length that
    // is too small or too large.
    stream.writeInt((int)length);
    stream.writeInt((int)type);
    stream.write(tail.data(), tail.size());
    // Trims the block to the bytes written. While the stream is open the block may hold spare
    // capacity, which a reader would take for more body.
    stream.flush();
    return out;
}
} // namespace

TEST(TargetHash, MatchesTheProtocolsValues)
{
    struct Case
    {
        const char* text;
        juce::int64 id;
    };

    for (const auto& c : {Case{"", 0}, Case{"system", 1221372544377}, Case{"meters", 1156231611956},
                          Case{"DataRoot", 7394717200081298}})
    {
        // The fixed numbers hold the ids to the protocol, and the comparison with hashCode64 ties
        // them to the framework's sum, in which each step multiplies by 101 and adds the
        // character: "Da" gives 68 * 101 + 97 = 6965.
        EXPECT_EQ(VantorTargetHash(c.text), c.id) << c.text;
        EXPECT_EQ(VantorTargetHash(c.text), juce::String(c.text).hashCode64()) << c.text;
    }
}

TEST(TargetHash, WrapsToNegativeIdsAndHashesCodePoints)
{
    const juce::String longPath("DataRoot.PluginMixer.ChannelStripSlot.12.InputSection.Gain.Value");
    // A path this long overflows 64 bits many times over; the sum wraps, and the sign bit is part
    // of the id, so code that handles ids must not treat negative ones as errors.
    EXPECT_LT(VantorTargetHash(longPath), 0);
    EXPECT_EQ(VantorTargetHash(longPath), longPath.hashCode64());

    // A code point above 127 counts once, not once per UTF-8 byte.
    EXPECT_EQ(VantorTargetHash(juce::String::fromUTF8("\xc3\xa9")), 0xE9);
}

TEST(TargetHash, TextsOfEveryLengthAndCharacterPlaceHashAsTheirCharacters)
{
    // The ids are taken four bytes a step: the lengths around a step, and a character above 127
    // at each place of them, must give the ids of the plain character-by-character sum.
    const auto wide = juce::String::fromUTF8("\xc3\xa9");

    // Runs from the empty text past two whole steps, at 4 and 8, with each remainder of one to
    // three in between.
    for (int length = 0; length <= 9; ++length)
    {
        const auto ascii = juce::String("DataRoot.X").substring(0, length);
        EXPECT_EQ(VantorTargetHash(ascii), ascii.hashCode64()) << ascii;

        for (int at = 0; at < length; ++at)
        {
            // Swaps one character for a two-byte one, so the length in characters stays the same
            // while each later byte moves one place against the four-byte step.
            const auto mixed = ascii.substring(0, at) + wide + ascii.substring(at + 1);
            EXPECT_EQ(VantorTargetHash(mixed), mixed.hashCode64()) << length << " " << at;
        }
    }
}

TEST(TargetHash, ALeafBelowABaseHashesAsTheJoinedPath)
{
    struct Case
    {
        juce::String base, leaf;
    };

    for (const auto& c :
         {Case{"DataRoot.PluginMixer.AutoSelectChannelStrip", "BoolLedState"}, Case{"", "DataRoot"},
          Case{"DataRoot", ""}, Case{juce::String::fromUTF8("DataRoot.\xc3\xa9t\xc3\xa9"), "Value"}})
    {
        // Extend decides whether a dot is hashed: none below an empty base, but "DataRoot" with an
        // empty leaf gives "DataRoot." and its dot counts.
        const auto joined = VantorOrvoVmPath(c.base).Extend(c.leaf).GetPath();
        EXPECT_EQ(VantorTargetHash(c.base, c.leaf), VantorTargetHash(joined)) << joined;
    }
}

TEST(VantorPacketWrite, SubscribePacketForDataRootHasTheExactBytes)
{
    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_String>();
    message->set_m_value("DataRoot");
    auto payload = std::make_unique<TargetedPayload>(VantorTargetHash("DataRoot"), std::move(message));
    payload->m_type = PayloadSubscribe;

    PacketHeader header;
    header.m_clientId = 3;
    VantorPacket packet(header, std::move(payload));

    juce::MemoryBlock out;
    packet.Write(out);

    // The length field holds four more than the bytes behind the header: 4 of type, 8 of id and 10
    // of body make 22, so 26 is written, in a packet of 38 bytes.
    const std::vector<juce::uint8> expected{
        0x10, 0,    0,    0,    1,    0,    0,    0,    3,   0,  0, 0, 26, 0, 0, 0, // header
        0,    0,    0,    0,                                                        // type 0
        0x92, 0xe1, 0xec, 0xc3, 0x74, 0x45, 0x1a, 0x00,                             // 7394717200081298
        0x0A, 0x08, 'D',  'a',  't',  'a',  'R',  'o',  'o', 't'                    // body
    };

    EXPECT_EQ(Bytes(out), expected);
    EXPECT_EQ(packet.m_header.m_length, 26u);
}

TEST(VantorPacketWrite, EmptyBodyMakes28BytesWithLength16)
{
    auto payload = std::make_unique<TargetedPayload>(VantorTargetHash(systemTarget));
    payload->m_type = PayloadHeartbeat;
    VantorPacket packet(PacketHeader{}, std::move(payload));

    juce::MemoryBlock out;
    packet.Write(out);

    ASSERT_EQ(out.getSize(), 28u);
    EXPECT_EQ(juce::ByteOrder::littleEndianInt(static_cast<const char*>(out.getData()) + 12), 16u);
}

TEST(TargetedPayload, BodyIsTheMessageAtConstruction)
{
    auto message = std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>();
    auto* raw = message.get();
    raw->set_m_value(5);
    TargetedPayload payload(42, std::move(message));
    // Changes the message after it was handed over. The body still encodes 5, since it is made at
    // construction; a value set later does not reach it.
    raw->set_m_value(6);

    EXPECT_EQ(std::string(static_cast<const char*>(payload.GetBodyData()), (size_t)payload.GetBodySize()),
              Int32Body(5));
    EXPECT_EQ(payload.getExtensionSize(), 12 + 2);
}

TEST(VantorPacketRead, RoundTripsWhatItWrites)
{
    auto payload = std::make_unique<TargetedPayload>(
        -1234567890123LL, std::make_unique<Vantor::ZelProperties::ZelProperty_Int32>());
    payload->m_type = PayloadValueChanged;
    VantorPacket written(PacketHeader{}, std::move(payload));
    juce::MemoryBlock bytes;
    written.Write(bytes);

    VantorPacket read;
    ASSERT_TRUE(read.Read(bytes));
    ASSERT_NE(read.GetTargetedPayload(), nullptr);
    EXPECT_EQ(read.GetTargetedPayload()->m_targetId, -1234567890123LL);
    EXPECT_EQ(read.GetTargetedPayload()->m_type, PayloadValueChanged);
}

TEST(VantorPacketRead, HeaderSizeOtherThan16YieldsNoPayload)
{
    for (const juce::uint32 headerSize : {0u, 15u, 17u})
    {
        VantorPacket packet;
        EXPECT_FALSE(
            packet.Read(RawPacket(headerSize, 20, PayloadValueChanged, std::vector<juce::uint8>(12, 1))));
        EXPECT_EQ(packet.m_payload, nullptr);
        // The header is filled in even when it is refused, so a caller can report the size it
        // found.
        EXPECT_EQ(packet.m_header.m_headerSize, headerSize);
    }
}

TEST(VantorPacketRead, LengthBelowFourYieldsNoPayload)
{
    VantorPacket packet;
    // True although no payload was made: the result does not say that there is one, so callers
    // have to look at m_payload.
    EXPECT_TRUE(packet.Read(RawPacket(16, 3, PayloadValueChanged, std::vector<juce::uint8>(8, 0))));
    EXPECT_EQ(packet.m_payload, nullptr);
}

TEST(VantorPacketRead, OnlyTheReadTypesBecomePayloads)
{
    for (juce::uint32 type = 0; type <= 40; ++type)
    {
        // Type 0, which a subscribe packet is written with, is absent: it is sent but not read.
        // Types outside the list still make Read return true.
        const bool read = type == 1 || type == 2 || type == 3 || type == 6 || type == 7 || type == 8 ||
                          type == 10 || type == 11 || type == 12 || type == 15 || type == 17 || type == 18 ||
                          type == 19;

        VantorPacket packet;
        EXPECT_TRUE(packet.Read(RawPacket(16, 16, type, std::vector<juce::uint8>(8, 0))));
        EXPECT_EQ(packet.m_payload != nullptr, read) << "type " << type;

        if (read)
        {
            EXPECT_EQ(packet.m_payload->m_type, (int)type);
        }
    }
}

TEST(VantorPacketRead, ReadingAgainKeepsNothingOfTheFormerPacket)
{
    // One packet read over and over, as the TCP dispatch does: each read shows
    // only its own frame, whatever the one before it held.
    struct Case
    {
        juce::uint32 headerSize, length, type;
        size_t bodySize;
        bool payload;
    };

    for (const auto& c : {Case{16, 20, PayloadValueChanged, 1, true},  // shorter body
                          Case{16, 40, PayloadHeartbeat, 20, true},    // longer body, other type
                          Case{16, 12, PayloadValueChanged, 0, true},  // no body
                          Case{17, 20, PayloadValueChanged, 4, false}, // bad header size
                          Case{16, 3, PayloadValueChanged, 4, false},  // length below four
                          Case{16, 20, PayloadSubscribe, 4, false}})   // not a read type
    {
        VantorPacket packet;
        std::vector<juce::uint8> first(8, 0x11);
        // Eight bytes of id and six of body, so with a one-byte second body, five bytes of 0x22
        // would show up if the old size were kept.
        first.insert(first.end(), 6, 0x22);
        packet.Read(RawPacket(16, 26, PayloadValueChanged, first));
        ASSERT_NE(packet.GetTargetedPayload(), nullptr);

        std::vector<juce::uint8> tail(8, 0x33);
        tail.insert(tail.end(), c.bodySize, 0x44);
        packet.Read(RawPacket(c.headerSize, c.length, c.type, tail));

        auto* payload = packet.GetTargetedPayload();
        ASSERT_EQ(payload != nullptr, c.payload) << "type " << c.type << ", header " << c.headerSize;

        if (payload != nullptr)
        {
            EXPECT_EQ(payload->m_type, (int)c.type);
            EXPECT_EQ(payload->m_targetId, (juce::int64)0x3333333333333333);
            EXPECT_EQ(payload->m_message, nullptr);
            EXPECT_EQ(Bytes(payload->m_body), std::vector<juce::uint8>(c.bodySize, 0x44));
        }
    }
}

TEST(VantorPacketRead, BodyIsEverythingAfterTheTargetWhateverTheLengthSays)
{
    const std::vector<juce::uint8> tail{1,   0,   0,   0,   0,   0,   0,   0,   'a',
                                        'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};

    // The end of the block sets the body: 18 bytes less 8 of id leave 10 for each length. A block
    // holding bytes of a following frame would give them to this body, so frames must be cut apart
    // before Read.
    for (const juce::uint32 length : {100u, 16u, 4u})
    {
        VantorPacket packet;
        packet.Read(RawPacket(16, length, PayloadValueChanged, tail));
        auto* payload = packet.GetTargetedPayload();
        ASSERT_NE(payload, nullptr);
        EXPECT_EQ(payload->m_targetId, 1);
        EXPECT_EQ(payload->GetBodySize(), 10) << "length " << length;
    }
}

TEST(VantorPacketRead, ShortBlocksReadAsZeroPaddedFields)
{
    // 24 bytes: the target id holds the four bytes present, zeros above.
    VantorPacket packet;
    packet.Read(RawPacket(16, 16, PayloadValueChanged, {0x11, 0x22, 0x33, 0x44}));
    ASSERT_NE(packet.GetTargetedPayload(), nullptr);
    EXPECT_EQ(packet.GetTargetedPayload()->m_targetId, 0x44332211);
    EXPECT_EQ(packet.GetTargetedPayload()->GetBodySize(), 0);

    // Four bytes or fewer: the version fields read as 0.0 and no payload.
    for (size_t size : {0u, 1u, 4u})
    {
        juce::MemoryBlock block(size, true);
        VantorPacket shortPacket;
        EXPECT_FALSE(shortPacket.Read(block));
        EXPECT_EQ(shortPacket.m_header.m_protocolMajor, 0);
        EXPECT_EQ(shortPacket.m_header.m_protocolMinor, 0);
        EXPECT_EQ(shortPacket.m_payload, nullptr);
    }
}

TEST(VantorPacketRead, DatagramsSkipTheirPrefix)
{
    const auto packet = PacketBytes(PayloadValueChanged, 77, "xyz");

    struct Case
    {
        size_t prefix;
        bool payload;
    };

    // With no prefix in front, the eight bytes skipped are the packet's own, and the rest yields
    // no payload.
    for (const auto& c : {Case{8, true}, Case{0, false}})
    {
        juce::MemoryBlock datagram(c.prefix, true);
        datagram.append(packet.getData(), packet.getSize());

        VantorPacket read;
        read.ReadDatagram(datagram.getData(), datagram.getSize());
        EXPECT_EQ(read.GetTargetedPayload() != nullptr, c.payload);
    }

    for (size_t size : {8u, 9u})
    {
        juce::MemoryBlock datagram(size, true);
        VantorPacket read;
        read.ReadDatagram(datagram.getData(), datagram.getSize());
        EXPECT_EQ(read.m_payload, nullptr) << size;
    }
}

TEST(VantorPacketRead, ABorrowedBodyIsReadWhereItLiesAndACopiedOneReplacesIt)
{
    VantorPacket read;
    // The lengths fall to zero and rise again, so a pointer or size kept from the round before
    // would show.
    for (const auto* body : {"a longer body", "xy", "", "middle"})
    {
        juce::MemoryBlock datagram(8, true);
        const auto packet = PacketBytes(PayloadValueChanged, 77, body);
        datagram.append(packet.getData(), packet.getSize());

        // The last argument makes the payload point into the datagram instead of copying. Such a
        // body is readable only while the datagram lives, here until the end of the round.
        read.ReadDatagram(datagram.getData(), datagram.getSize(), true);
        auto* payload = read.GetTargetedPayload();
        ASSERT_NE(payload, nullptr) << body;
        EXPECT_EQ(payload->m_targetId, 77);
        const std::string expected(body);
        ASSERT_EQ(payload->GetBodySize(), (int)expected.size()) << body;
        if (!expected.empty())
        {
            const auto* start =
                static_cast<const char*>(datagram.getData()) + datagram.getSize() - expected.size();
            EXPECT_EQ(payload->GetBodyData(), (const void*)start) << "read in place";
        }
        EXPECT_EQ(payload->m_body.getSize(), 0u) << "no stale copy left to read";

        // Written out again, a borrowed body gives the packet it came from.
        juce::MemoryBlock written;
        payload->Write(written);
        // A payload writes itself without the 16 header bytes, so it is compared with the packet
        // from offset 16.
        ASSERT_EQ(written.getSize(), packet.getSize() - 16) << body;
        EXPECT_EQ(std::memcmp(written.getData(), static_cast<const char*>(packet.getData()) + 16,
                              written.getSize()),
                  0)
            << body;
    }

    // A copying read after a borrowing one owns its body.
    juce::MemoryBlock datagram(8, true);
    const auto packet = PacketBytes(PayloadValueChanged, 78, "copied");
    datagram.append(packet.getData(), packet.getSize());
    read.ReadDatagram(datagram.getData(), datagram.getSize());
    auto* payload = read.GetTargetedPayload();
    ASSERT_NE(payload, nullptr);
    // Wipes the source: a body that still pointed into the datagram would now read as zeros.
    datagram.fillWith(0);
    EXPECT_EQ(std::string(static_cast<const char*>(payload->GetBodyData()), (size_t)payload->GetBodySize()),
              "copied");
}
