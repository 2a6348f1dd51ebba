// Wire form of the keyboard-macro, connection and exporter messages, and the
// defaults every message takes from an empty body.
#include "PropertyTypes.pb.h"
#include "WireBytes.h"

#include <google/protobuf/stubs/logging.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ZP = Vantor::ZelProperties;
using WireBytes::fromHex;
using WireBytes::toHex;

TEST(MessageEncoding, EveryMessageParsesAnEmptyBodyToItsDefaults)
{
    // One message leads to the descriptor of the whole file, so a message type added at its top
    // level is checked without a change here.
    const auto* file = ZP::ZelProperty_Int32::descriptor()->file();

    for (int i = 0; i < file->message_type_count(); ++i)
    {
        const auto* type = file->message_type(i);
        SCOPED_TRACE(type->name());

        auto message = WireBytes::newMessage(type->name());
        ASSERT_NE(message, nullptr);
        ASSERT_TRUE(WireBytes::parse(*message, std::string()));

        std::vector<const google::protobuf::FieldDescriptor*> setFields;
        // Lists the fields that count as set. None may, and the size of 0 shows that the message
        // would be written as an empty body again.
        message->GetReflection()->ListFields(*message, &setFields);
        EXPECT_TRUE(setFields.empty());
        EXPECT_EQ(message->ByteSizeLong(), 0u);
    }
}

TEST(MessageEncoding, KeyboardMacroKeepsItsKeystrokesInOrder)
{
    ZP::ZelKeyCommandArray macro;
    auto* first = macro.add_m_value();
    first->set_m_modifiers(1 | 8);
    first->set_m_macscancode(12);
    first->set_m_pcscancode(-1);
    first->set_m_msdelaybefore(0);

    auto* second = macro.add_m_value();
    second->set_m_macscancode(13);
    second->set_m_pcscancode(-1);
    second->set_m_msdelaybefore(250);

    const auto body = WireBytes::serialise(macro);
    // Twenty-three characters are eight bytes with their spaces. The length 0F is 15: two bytes
    // each for the modifiers (1 | 8 = 9) and the first scan code, then a tag and ten bytes for -1,
    // which is sign-extended to 64 bits. The delay of 0 is a default and takes no bytes.
    EXPECT_EQ(toHex(body).substr(0, 23), "0A 0F 08 09 10 0C 18 FF");

    ZP::ZelKeyCommandArray received;
    ASSERT_TRUE(WireBytes::parse(received, body));
    ASSERT_EQ(received.m_value_size(), 2);
    EXPECT_EQ(received.m_value(0).m_modifiers(), 9);
    EXPECT_EQ(received.m_value(0).m_macscancode(), 12);
    EXPECT_EQ(received.m_value(0).m_pcscancode(), -1);
    EXPECT_EQ(received.m_value(1).m_macscancode(), 13);
    EXPECT_EQ(received.m_value(1).m_msdelaybefore(), 250);
}

TEST(MessageEncoding, ConnectionMessagesUseTheirFieldNumbers)
{
    ZP::ZelPropertyClientCapabilities capabilities;
    capabilities.set_connectionname("Mac");
    capabilities.set_targetviewmodelversion(1);
    EXPECT_EQ(toHex(WireBytes::serialise(capabilities)), "0A 03 4D 61 63 10 01");

    // An announcement with a field this build does not know still parses.
    ZP::ZelPropertyConnectionAnnouncementData announcement;
    // EC 7D is the port, 108 + 125 * 128 = 16108, and 30 05 at the end is the unknown one, field 6
    // with the value 5.
    ASSERT_TRUE(WireBytes::parse(
        announcement, fromHex("08 01 10 02 1A 09 31 32 37 2E 30 2E 30 2E 31 20 EC 7D 2A 01 4D 30 05")));
    EXPECT_EQ(announcement.appversionmajor(), 1u);
    EXPECT_EQ(announcement.appversionminor(), 2u);
    EXPECT_EQ(announcement.ipaddress(), "127.0.0.1");
    EXPECT_EQ(announcement.port(), 16108u);
    EXPECT_EQ(announcement.machinename(), "M");

    ZP::UdpMeterDataRequest request;
    request.set_metergroup(ZP::GMG_VantorDededIdaPlugin);
    request.set_meterdatatype(ZP::MeterPluginDataType_Loud_Histogram);
    EXPECT_EQ(toHex(WireBytes::serialise(request)), "08 09 10 1B");
}

TEST(MessageEncoding, TextThatIsNotUtf8IsStillWritten)
{
    ZP::ZelProperty_String text;
    text.set_m_value("\xC3\x28");

    // Has to be made before the text is serialised, and silences the log until the end of the
    // scope.
    google::protobuf::LogSilencer quiet; // the runtime reports the text on its own log
    // C3 opens a two-byte sequence that 28 cannot finish, yet both bytes go out unchanged behind
    // their length of 2.
    EXPECT_EQ(toHex(WireBytes::serialise(text)), "0A 02 C3 28");
}

TEST(MessageEncoding, ExporterWritesCreatedFieldsEvenWhenEmpty)
{
    struct Case
    {
        const char* what;
        std::function<void(ZP::VantorOrvoProtoBufExporter&)> fill;
        // A message field that was created is written even when its content is all defaults, as in
        // "0A 00", while a plain enum field with the value 0 leaves no bytes. Field numbers above
        // 15 need a longer tag: field 86 holding a varint is 86 * 8 = 688, or B0 05, and field 109
        // holding a message is 109 * 8 + 2 = 874, or EA 06.
        const char* hex;
    };

    const std::vector<Case> cases{
        {"nothing set", [](auto&) {}, ""},
        {"field 1 false", [](auto& e) { e.mutable_zelpropertyboolean()->set_m_value(false); }, "0A 00"},
        {"field 1 true", [](auto& e) { e.mutable_zelpropertyboolean()->set_m_value(true); }, "0A 02 08 01"},
        {"field 6 zero", [](auto& e) { e.set_channelstripmeterdatatypes(ZP::ChannelStripMeterType_Input); },
         ""},
        {"field 6 non-zero",
         [](auto& e) { e.set_channelstripmeterdatatypes(ZP::ChannelStripMeterType_GateGain); }, "30 05"},
        {"field 86", [](auto& e) { e.set_usbaudiodevicemetertype(ZP::MistralCompressorMeterType); },
         "B0 05 02"},
        {"field 109 empty", [](auto& e) { e.mutable_zelpropertyduvavevu32ccompressormode(); }, "EA 06 00"},
        {"fields in ascending order",
         [](auto& e)
         {
             // Created before field 2 but written after it: the number, not the order of calls,
             // sets the place.
             e.mutable_zelpropertyduvavevu32ccompressormode();
             e.mutable_zelpropertyint()->set_m_value(3);
         },
         "12 02 08 03 EA 06 00"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZP::VantorOrvoProtoBufExporter exporter;
        c.fill(exporter);
        EXPECT_EQ(toHex(WireBytes::serialise(exporter)), c.hex);
    }

    ZP::VantorOrvoProtoBufExporter parsed;
    ASSERT_TRUE(WireBytes::parse(parsed, fromHex("EA 06 00")));
    EXPECT_TRUE(parsed.has_zelpropertyduvavevu32ccompressormode());
    EXPECT_FALSE(parsed.has_zelpropertyboolean());
    // Reading an unset message field gives the shared default instance, so the addresses match and
    // nothing is created.
    EXPECT_EQ(&parsed.zelpropertyboolean(), &ZP::ZelProperty_Boolean::default_instance());
}
