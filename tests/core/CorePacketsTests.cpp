/*
 * Builds packets in memory and checks them without a process or a socket. Packets go through the
 * core's own reader, through the client's VantorPacket behind a datagram prefix, and through the
 * two ways of framing, whose bytes must agree. Faulty input must give a packet object without a
 * targeted payload, not a null pointer. One test encodes the default studio's leaves to learn how
 * near the largest comes to the frame limit. The tests share no state and can run in any order.
 */
#include "CorePackets.h"
#include "DefaultStudioData.h"
#include "FrameReader.h"
#include "PropertyTypes.pb.h"
#include "StudioModel.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

#include <iostream>
#include <tuple>

using VantorOrvoCore::CorePackets;

TEST(CorePackets, ReadsTheClientToCoreTypesTheClientNeverReads)
{
    for (const int type : {PayloadSubscribe, PayloadClientCapabilities, PayloadLoginRequest,
                           PayloadMeterDataRequest, PayloadUnsubscribe, PayloadHeartbeat})
    {
        SCOPED_TRACE(type);
        auto path = std::make_unique<Vantor::ZelProperties::ZelProperty_String>();
        path->set_m_value("DataRoot");
        // The message is moved into Build, so a new one is made for each type. Its body is 10
        // bytes: a tag byte, a length byte and the 8 letters of "DataRoot".
        const auto packet = CorePackets::Build(type, VantorTargetHash("DataRoot"), std::move(path), 4);

        const auto read = CorePackets::ReadFromClient(packet);
        const auto* payload = read->GetTargetedPayload();
        ASSERT_NE(payload, nullptr);
        EXPECT_EQ(payload->m_type, type);
        // The id is written out instead of hashed again, so a change in VantorTargetHash fails
        // here even though building and reading would still agree with each other.
        EXPECT_EQ(payload->m_targetId, 7394717200081298LL);
        EXPECT_EQ(payload->GetBodySize(), 10);
        EXPECT_EQ(read->m_header.m_clientId, 4);
    }

    // The subscribe of "DataRoot" is 38 bytes, as the client writes it.
    EXPECT_EQ(CorePackets::Build(PayloadSubscribe, 1, juce::MemoryBlock(10)).getSize(), 38u);
}

TEST(CorePackets, LeavesFaultyPacketsWithoutPayload)
{
    // Without a body the packet is 28 bytes, as the 38 bytes of the "DataRoot" subscribe less its
    // 10 body bytes show. Cutting it to 12 therefore ends it inside the fixed part.
    auto packet = CorePackets::Build(PayloadSubscribe, 1, juce::MemoryBlock());
    const juce::MemoryBlock shortBlock(packet.getData(), 12);
    EXPECT_EQ(CorePackets::ReadFromClient(shortBlock)->GetTargetedPayload(), nullptr);

    auto unknownType = CorePackets::Build(20, 1, juce::MemoryBlock());
    EXPECT_EQ(CorePackets::ReadFromClient(unknownType)->GetTargetedPayload(), nullptr);

    // Only the first byte changes and the length stays right, so this case fails on the stated
    // header size alone. It alters the shared packet, so it has to come after the shortened copy
    // was taken.
    packet[0] = 15; // header size
    EXPECT_EQ(CorePackets::ReadFromClient(packet)->GetTargetedPayload(), nullptr);
}

TEST(CorePackets, DatagramIsAPrefixAndAPacketTheClientReads)
{
    const auto packet = CorePackets::Build(CorePackets::kMeterValuesType, VantorTargetHash(meterTarget),
                                           juce::MemoryBlock("abc", 3), 0, 2, 1);
    const auto datagram = CorePackets::MakeDatagram(packet, 7);
    ASSERT_EQ(datagram.getSize(), packet.getSize() + 8);

    // The client's reader knows nothing of the 8 bytes in front of a datagram, so they are skipped
    // before Read.
    const juce::MemoryBlock afterPrefix(static_cast<const char*>(datagram.getData()) + 8,
                                        datagram.getSize() - 8);
    VantorPacket read;
    ASSERT_TRUE(read.Read(afterPrefix));
    EXPECT_EQ(read.m_header.m_protocolMajor, 2);
    EXPECT_EQ(read.m_header.m_protocolMinor, 1);
    ASSERT_NE(read.GetTargetedPayload(), nullptr) << "the core's datagram types are ones the client reads";
    EXPECT_EQ(read.GetTargetedPayload()->m_targetId, 1156231611956LL);
    EXPECT_TRUE(VantorPacket::isReadType(CorePackets::kAnnouncementType));
}

TEST(CorePackets, EveryPacketOfTheDefaultStudioIsFarBelowTheFrameLimit)
{
    VantorOrvoCore::StudioModel studio;
    ASSERT_TRUE(
        studio.LoadFromJson(VantorOrvoCore::GetDefaultStudioData(), VantorOrvoCore::ReadDefaultStudioFile)
            .wasOk());

    size_t largest = 0;
    juce::String largestPath;
    for (const auto& path : studio.GetLeafPathsBelow(""))
    {
        juce::MemoryBlock body;
        // A leaf that cannot be encoded has no packet to measure and is passed over; the check
        // that largest is above zero catches the case where none could be.
        if (studio.EncodeLeaf(path, body).failed())
            continue;
        const auto size = CorePackets::Build(PayloadValueChanged, VantorTargetHash(path), body).getSize();
        if (size > largest)
            std::tie(largest, largestPath) = std::make_pair(size, path);
    }

    auto features = std::make_unique<Vantor::ZelProperties::ZelPropertyStringArray>();
    for (const auto& feature : studio.GetFeatures())
        features->add_m_value(feature.toStdString());
    largest = std::max(largest, CorePackets::Build(PayloadFeatureSet, 1, std::move(features)).getSize());

    // A margin of 64 times: lists may grow with the studio; a lying peer's length is far beyond.
    EXPECT_GT(largest, 0u);
    // For example, a largest packet of 1,000 bytes needs a limit of at least 64,000.
    EXPECT_LE(largest * 64, FrameReader::defaultMaxFrameBytes)
        << "largest: " << largestPath << ", " << largest;
    std::cout << "largest packet of the default studio: " << largest << " bytes (" << largestPath << ")\n";
}

TEST(CorePackets, AFramedPacketWrittenInPlaceHasTheBytesOfTheFramedBuiltPacket)
{
    struct Case
    {
        int type;
        juce::int64 targetId;
        juce::MemoryBlock body;
        int clientId;
    };
    // The cases cover a short body, an empty one with client id 0, and a long one with a negative
    // target id and 65535, the largest client id that fits 16 bits.
    const Case cases[] = {{PayloadValueChanged, VantorTargetHash("DataRoot.Gain.Value"),
                           juce::MemoryBlock("\x09\x01\x02", 3), 7},
                          {PayloadHeartbeat, VantorTargetHash(systemTarget), {}, 0},
                          {PayloadInvokeCommand, -5, juce::MemoryBlock(3000, true), 65535}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Building and then framing is the reference that both append functions are measured
        // against. The expected pointer looks into this block, so the block has to live to the end
        // of the round.
        const auto framed = FrameReader::Frame(CorePackets::Build(c.type, c.targetId, c.body, c.clientId));
        const auto* expected = static_cast<const juce::uint8*>(framed.getData());

        // After what is already there, as answers gather.
        std::vector<juce::uint8> out{1, 2, 3};
        CorePackets::AppendFramedPacket(out, c.type, c.targetId, c.body.getData(), c.body.getSize(),
                                        c.clientId);
        std::vector<juce::uint8> afterPrefix{1, 2, 3};
        afterPrefix.insert(afterPrefix.end(), expected, expected + framed.getSize());
        EXPECT_EQ(out, afterPrefix);

        const auto packet = CorePackets::Build(c.type, c.targetId, c.body, c.clientId);
        std::vector<juce::uint8> frame;
        CorePackets::AppendFrame(frame, packet.getData(), packet.getSize());
        EXPECT_EQ(frame, std::vector<juce::uint8>(expected, expected + framed.getSize()));
    }
}
