// Wire form of the single-value messages: the scalar wrappers and the
// enumeration value wrappers, including numbers that no enumerator names.
#include "PropertyTypes.pb.h"
#include "WireBytes.h"

#include <google/protobuf/stubs/logging.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace ZP = Vantor::ZelProperties;
using WireBytes::fromHex;
using WireBytes::toHex;

namespace
{
// Message is named by the caller while Value is deduced, so -0.0f reaches the setter as a float
// and an enumerator keeps its enumeration type. The returned body has no framing, and it is empty
// when the value is the default.
template <typename Message, typename Value> std::string valueBody(Value value)
{
    Message message;
    message.set_m_value(value);
    return WireBytes::serialise(message);
}

/** Every ZelProperty_<Enum> message: one field m_value whose type is an enumeration. */
std::vector<const google::protobuf::Descriptor*> enumValueMessages()
{
    std::vector<const google::protobuf::Descriptor*> found;
    const auto* file = ZP::ZelProperty_Int32::descriptor()->file();

    for (int i = 0; i < file->message_type_count(); ++i)
    {
        const auto* type = file->message_type(i);

        // rfind with position 0 tests for a prefix. The underscore in it keeps out the
        // ZelPropertyEnumArray_ messages, and the type check keeps out scalar wrappers such as
        // ZelProperty_Int32. The field count comes first because field(0) needs a field to exist.
        if (type->name().rfind("ZelProperty_", 0) == 0 && type->field_count() == 1 &&
            type->field(0)->type() == google::protobuf::FieldDescriptor::TYPE_ENUM)
            found.push_back(type);
    }

    return found;
}
} // namespace

// Each row builds its message when its turn comes and compares the whole body, so both the tag and
// the omission of defaults are covered.
TEST(ValueMessageEncoding, WritesOnlyNonDefaultValuesWithTheExpectedBytes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        const char* what;
        // A callable hides the message type, which lets rows for different wrappers share one
        // table, and it delays the work until the trace for the row is in place.
        std::function<std::string()> body;
        const char* hex;
    };

    // The tag shows the wire type of field 1: 08 varint, 09 eight bytes, 0A with length, 0D four
    // bytes. A varint carries seven bits per byte, lowest first, with the top bit set on all but
    // the last: 300 is 2 * 128 + 44, so 44 + 128 gives AC and then 02 follows. The same rule turns
    // 171 into AB 01 and 151 into 97 01.
    const std::vector<Case> cases{
        {"bool false", [] { return valueBody<ZP::ZelProperty_Boolean>(false); }, ""},
        {"bool true", [] { return valueBody<ZP::ZelProperty_Boolean>(true); }, "08 01"},
        {"int32 0", [] { return valueBody<ZP::ZelProperty_Int32>(0); }, ""},
        {"int32 -1 as a ten-byte varint", [] { return valueBody<ZP::ZelProperty_Int32>(-1); },
         "08 FF FF FF FF FF FF FF FF FF 01"},
        {"int64 300", [] { return valueBody<ZP::ZelProperty_Int64>(300); }, "08 AC 02"},
        {"empty string", [] { return valueBody<ZP::ZelProperty_String>(std::string()); }, ""},
        {"string", [] { return valueBody<ZP::ZelProperty_String>(std::string("Hi")); }, "0A 02 48 69"},
        // The runtime decides presence of a float by its bits, so negative zero
        // travels; it reads back as a value equal to zero.
        {"single negative zero", [] { return valueBody<ZP::ZelProperty_Single>(-0.0f); }, "0D 00 00 00 80"},
        {"single NaN", [nan] { return valueBody<ZP::ZelProperty_Single>(nan); }, "0D 00 00 C0 7F"},
        {"single 1.0", [] { return valueBody<ZP::ZelProperty_Single>(1.0f); }, "0D 00 00 80 3F"},
        {"double negative zero", [] { return valueBody<ZP::ZelProperty_Double>(-0.0); },
         "09 00 00 00 00 00 00 00 80"},
        {"double 1.0", [] { return valueBody<ZP::ZelProperty_Double>(1.0); }, "09 00 00 00 00 00 00 F0 3F"},
        {"meter group unknown", [] { return valueBody<ZP::ZelProperty_GuiMeterGroup>(ZP::GMG_Unknown); }, ""},
        {"meter group 11",
         [] { return valueBody<ZP::ZelProperty_GuiMeterGroup>(ZP::GMG_Duvavevu32CChannelStripPlugin); },
         "08 0B"},
        {"meter data type -1",
         []
         { return valueBody<ZP::ZelProperty_MeterPluginDataType>(static_cast<ZP::MeterPluginDataType>(-1)); },
         "08 FF FF FF FF FF FF FF FF FF 01"},
        {"input validity unknown",
         [] { return valueBody<ZP::ZelProperty_InputValidity>(ZP::InputValidUnknown); }, ""},
        {"input valid", [] { return valueBody<ZP::ZelProperty_InputValidity>(ZP::InputValid); }, "08 02"},
        {"display kind 171", [] { return valueBody<ZP::ZelProperty_DisplayAs>(ZP::DisplayAsNullableBool); },
         "08 AB 01"},
        {"routing CompEqGate",
         [] { return valueBody<ZP::ZelProperty_Duvavevu32cRouting>(ZP::Duvavevu32cRouting_CompEqGate); },
         "08 05"},
        {"routing GateCompEq",
         [] { return valueBody<ZP::ZelProperty_Duvavevu32cRouting>(ZP::Duvavevu32cRouting_GateCompEq); }, ""},
        {"channel format 26",
         [] {
             return valueBody<ZP::ZelProperty_PluginMeterChannelFormat>(
                 ZP::PluginMeterChannelFormat_7_1_4_Nndo);
         },
         "08 1A"},
        {"compressor mode count",
         [] { return valueBody<ZP::ZelProperty_Duvavevu32cCompMode>(ZP::NumDuvavevu32cCompModes); }, "08 03"},
        {"fader select one to eight",
         [] { return valueBody<ZP::ZelProperty_FaderSelDawChanRange>(ZP::FaderSelDawChanRange_OneToEight); },
         ""},
        {"layer option plug-in mixer", [] { return valueBody<ZP::ZelProperty_LayerOption>(ZP::PluginMixer); },
         "08 07"},
        {"plug-in kind 151",
         [] { return valueBody<ZP::ZelProperty_AssignerRegularity>(ZP::PerDuvavevu32CChannelStripPlugin); },
         "08 97 01"},
        {"digital meters K12",
         [] {
             return valueBody<ZP::ZelProperty_MeterPluginDigitalMetersType>(
                 ZP::MeterPluginDigitalMetersType_K12);
         },
         "08 06"},
        {"digital meters default",
         []
         {
             // This enumerator has number 0, so choosing it explicitly produces the same empty
             // body as not setting the field.
             return valueBody<ZP::ZelProperty_MeterPluginDigitalMetersType>(
                 ZP::MeterPluginDigitalMetersType_DbNonLinear);
         },
         ""},
        {"analysis source channel 12",
         [] {
             return valueBody<ZP::ZelProperty_MeterPluginAnalysisSource>(
                 ZP::MeterPluginAnalysisSource_Chan12);
         },
         "08 13"},
        {"selected band 31",
         [] {
             return valueBody<ZP::ZelProperty_MeterPluginRtaSelectedBand>(
                 ZP::MeterPluginRtaSelectedBand_Band31);
         },
         "08 1F"},
        {"scale top 0 dB",
         [] {
             // The name speaks of 0 dB and the number happens to be 0 as well; it is the number
             // that leaves the body empty.
             return valueBody<ZP::ZelProperty_MeterPluginRtaScaleTop>(
                 ZP::MeterPluginRtaScaleTop_ScaleTop_0dB);
         },
         ""},
        {"output source default", [] { return valueBody<ZP::ZelProperty_OutputSource>(ZP::Default); },
         "08 14"},
        {"sample rate none", [] { return valueBody<ZP::ZelProperty_SampleRate>(ZP::NoSampleRate); }, ""},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toHex(c.body()), c.hex);
    }
}

TEST(ValueMessageEncoding, NegativeZeroReadsBackEqualToZero)
{
    ZP::ZelProperty_Single single;
    ASSERT_TRUE(WireBytes::parse(single, fromHex("0D 00 00 00 80")));
    // The comparison is by value, where -0.0 equals 0.0, so the sign bit that arrived is
    // deliberately not examined.
    EXPECT_EQ(single.m_value(), 0.0f);

    ZP::ZelProperty_Double value;
    ASSERT_TRUE(WireBytes::parse(value, fromHex("09 00 00 00 00 00 00 00 80")));
    EXPECT_EQ(value.m_value(), 0.0);
}

TEST(ValueMessageEncoding, ByteSizeIsZeroForDefaultAndKeyPlusVarintOtherwise)
{
    ZP::ZelProperty_GuiMeterGroup message;
    EXPECT_EQ(message.ByteSizeLong(), 0u);

    message.set_m_value(ZP::GMG_VantorDededIdaPlugin);
    // One byte for the tag and one for the varint, as the number is below 128.
    EXPECT_EQ(message.ByteSizeLong(), 2u);

    message.set_m_value(static_cast<ZP::GuiMeterGroup>(-1));
    // A negative enumeration number is sign-extended to 64 bits like an int32, so its varint takes
    // ten bytes after the one-byte tag.
    EXPECT_EQ(message.ByteSizeLong(), 11u);
    EXPECT_EQ(message.SerializeAsString().size(), 11u);

    message.Clear();
    // Clear brings back number 0, which is the enumerator GMG_Unknown here.
    EXPECT_EQ(message.m_value(), ZP::GMG_Unknown);
}

TEST(ValueMessageEncoding, ParsesLastOccurrenceSkipsOtherFieldsAndKeepsUndeclaredNumbers)
{
    struct Case
    {
        const char* what;
        const char* type;
        const char* body;
        int expected;
    };

    // In "08 02 08 05" the later 5 replaces the 2. Tag 10 is field 2, which these messages do not
    // declare, so it is passed over on either side of field 1. "08 C8 01" is 72 + 128 = 200. A tag
    // with the right number but another wire type counts as unknown too, which is why "0A 01 05"
    // and "0D 01 00 00 00" leave the value at 0. A bool takes any non-zero varint as true.
    const std::vector<Case> cases{
        {"empty body is the default", "ZelProperty_GuiMeterGroup", "", 0},
        {"meter group with no name", "ZelProperty_GuiMeterGroup", "08 0C", 12},
        {"field 1 twice", "ZelProperty_GuiMeterGroup", "08 02 08 05", 5},
        {"other field first", "ZelProperty_GuiMeterGroup", "10 07 08 03", 3},
        {"other field after", "ZelProperty_AssignerRegularity", "08 02 10 07", 2},
        {"validity with no name", "ZelProperty_InputValidity", "08 63", 99},
        {"LED status with no name", "ZelProperty_LedStatus", "08 2A", 42},
        {"plug-in kind with no name", "ZelProperty_AssignerRegularity", "08 C8 01", 200},
        {"count value", "ZelProperty_MeterPluginOrvoView", "08 04", 4},
        {"selected band count", "ZelProperty_MeterPluginRtaSelectedBand", "08 20", 32},
        {"minus one", "ZelProperty_UserKeyAssignment", "08 FF FF FF FF FF FF FF FF FF 01", -1},
        {"field 1 sent packed is skipped", "ZelProperty_MeterPluginRtaWeighting", "0A 01 05", 0},
        {"field 1 as fixed32 is skipped", "ZelProperty_Int32", "0D 01 00 00 00", 0},
        {"only another field", "ZelProperty_MeterPluginAnalogueMetersMode", "10 05", 0},
        {"int32 body read as bool", "ZelProperty_Boolean", "08 05", 1},
        {"string body read as int32", "ZelProperty_Int32", "0A 02 48 69", 0},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto message = WireBytes::newMessage(c.type);
        ASSERT_NE(message, nullptr);
        ASSERT_TRUE(WireBytes::parse(*message, fromHex(c.body)));

        const auto* field = message->GetDescriptor()->FindFieldByNumber(1);
        const auto* reflection = message->GetReflection();
        int value = 0;

        // Reflection demands the accessor that fits the field's C++ type, so the three kinds used
        // in the table are told apart here and brought to a common int.
        switch (static_cast<int>(field->cpp_type()))
        {
        case google::protobuf::FieldDescriptor::CPPTYPE_ENUM:
            // The raw number is read instead of an enumerator descriptor, because several rows
            // expect numbers that have no name.
            value = reflection->GetEnumValue(*message, field);
            break;
        case google::protobuf::FieldDescriptor::CPPTYPE_INT32:
            value = reflection->GetInt32(*message, field);
            break;
        case google::protobuf::FieldDescriptor::CPPTYPE_BOOL:
            value = reflection->GetBool(*message, field) ? 1 : 0;
            break;
        default:
            // FAIL leaves the test at once. Going on with the initial 0 could match a row that
            // expects 0 and hide the unhandled type.
            FAIL() << "unexpected field type";
        }

        EXPECT_EQ(value, c.expected);
    }
}

TEST(ValueMessageEncoding, MalformedBodiesFailToParse)
{
    struct Case
    {
        const char* what;
        const char* type;
        const char* body;
    };

    // "08 FF" ends while the continuation bit still asks for another byte, and "0A 05" promises
    // five bytes where two follow. 0F is field 1 with wire type 7, which does not exist. C3 opens
    // a two-byte UTF-8 sequence that 28 cannot continue, FF never occurs in UTF-8, and 80 is a
    // continuation byte without a start. The list row has a valid first entry, so one bad element
    // is enough to reject the body.
    const std::vector<Case> cases{
        {"tag without its varint", "ZelProperty_MeterPluginOrvoView", "08"},
        {"unterminated varint", "ZelProperty_Int32", "08 FF"},
        {"length beyond the body", "ZelProperty_String", "0A 05 48 69"},
        {"invalid wire type", "ZelProperty_LedStatus", "0F 01"},
        {"string that is not UTF-8", "ZelProperty_String", "0A 02 C3 28"},
        {"string list entry that is not UTF-8", "ZelPropertyStringArray", "0A 01 41 0A 01 FF"},
        {"announcement address that is not UTF-8", "ZelPropertyConnectionAnnouncementData", "1A 01 80"},
    };

    // Logging is silenced for as long as this object lives, so it has to stay in scope until the
    // loop has finished.
    google::protobuf::LogSilencer quiet; // the runtime reports text that is not UTF-8 on its own log

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto message = WireBytes::newMessage(c.type);
        ASSERT_NE(message, nullptr);
        EXPECT_FALSE(WireBytes::parse(*message, fromHex(c.body)));
    }
}

TEST(ValueMessageEncoding, UndeclaredEnumerationNumbersSurviveAParseAndSerialiseRoundTrip)
{
    // The body serves as input and as expected output, so it must be in the form the runtime
    // writes: shortest varints, except ten bytes for negatives, and one tag per list element. In
    // the last row 99, 1 and 2147483647 have to keep their order, which would be lost if numbers
    // without a name were moved to the unknown fields.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"ZelProperty_LedStatus", "08 2A"},
        {"ZelProperty_AssignerRegularity", "08 C8 01"},
        {"ZelProperty_SyncSource", "08 1E"},
        {"ZelProperty_MeterPluginAnalogueMetersMode", "08 09"},
        {"ZelProperty_MeterPluginRtaSelectedBand", "08 28"},
        {"ZelProperty_TileType", "08 FF FF FF FF FF FF FF FF FF 01"},
        {"ZelPropertyEnumArray_PluginHeritageEEqColour", "08 07"},
        {"ZelPropertyEnumArray_DawType", "08 63 08 01 08 FF FF FF FF 07"},
    };

    for (const auto& [name, body] : cases)
    {
        SCOPED_TRACE(name);
        auto message = WireBytes::newMessage(name);
        ASSERT_NE(message, nullptr);
        ASSERT_TRUE(WireBytes::parse(*message, fromHex(body)));
        EXPECT_EQ(toHex(WireBytes::serialise(*message)), body);
    }
}

TEST(ValueMessageEncoding, EveryEnumerationValueMessageHasTheBytesOfAnInt32WithTheSameNumber)
{
    const auto types = enumValueMessages();
    // Guards the loop below, which would pass without testing anything if the filter found no
    // types.
    ASSERT_EQ(types.size(), 53u);

    // The values sit on encoding boundaries: 0 is omitted, 127 is the last number in one byte, 128
    // the first in two, the largest int32 takes five bytes and the negative ones take ten.
    const std::vector<int32_t> numbers{
        0, 1, 5, 127, 128, 200, -1, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};

    for (const auto* type : types)
    {
        SCOPED_TRACE(type->name());
        const auto* field = type->field(0);

        for (int32_t number : numbers)
        {
            SCOPED_TRACE(number);
            auto wrapper = WireBytes::newMessage(type->name());
            // The number is set through reflection, since the type is known only at run time. The
            // field has to belong to the message's own descriptor, which is why it is taken from
            // the type being tested.
            wrapper->GetReflection()->SetEnumValue(wrapper.get(), field, number);

            ZP::ZelProperty_Int32 asInt;
            asInt.set_m_value(number);

            const auto wrapperBytes = WireBytes::serialise(*wrapper);
            EXPECT_EQ(toHex(wrapperBytes), toHex(WireBytes::serialise(asInt)));

            // Equal bytes are followed by reads in both directions, wrapper to int32 and back, so
            // either side may use the other's message for the same number. For 0 the body is empty
            // and both sides read the default.
            ZP::ZelProperty_Int32 readAsInt;
            ASSERT_TRUE(WireBytes::parse(readAsInt, wrapperBytes));
            EXPECT_EQ(readAsInt.m_value(), number);

            auto readAsWrapper = WireBytes::newMessage(type->name());
            ASSERT_TRUE(WireBytes::parse(*readAsWrapper, WireBytes::serialise(asInt)));
            EXPECT_EQ(readAsWrapper->GetReflection()->GetEnumValue(*readAsWrapper, field), number);
        }
    }
}

TEST(ValueMessageEncoding, TypedAccessorsKeepAnUndeclaredNumber)
{
    // Senders fill wrappers through the generated setters with a cast, as the
    // scrollers do for numbers the core offers but this build does not name.
    ZP::ZelProperty_Duvavevu32cRouting routing;
    // The generated setter stores the number without comparing it with the enumerators, and the
    // proto3 enumeration spans the int32 range, so the cast keeps 77 intact.
    routing.set_m_value(static_cast<ZP::Duvavevu32cRouting>(77));
    EXPECT_EQ(routing.m_value(), 77);

    ZP::ZelProperty_Int32 asInt;
    ASSERT_TRUE(WireBytes::parse(asInt, WireBytes::serialise(routing)));
    EXPECT_EQ(asInt.m_value(), 77);
}

TEST(ValueMessageEncoding, MergeTakesOnlyANonDefaultValue)
{
    ZP::ZelProperty_OutputSource target;
    target.set_m_value(ZP::HeadPhoneA);

    ZP::ZelProperty_OutputSource zero;
    // Without presence a value of 0 is the same as no value, so merging it leaves the target
    // alone. A merge therefore cannot reset a field to 0; that takes Clear or the setter.
    target.MergeFrom(zero);
    EXPECT_EQ(target.m_value(), ZP::HeadPhoneA);

    ZP::ZelProperty_OutputSource other;
    other.set_m_value(ZP::Default);
    target.MergeFrom(other);
    // Despite its name this enumerator is number 20 and not the field's default, so the merge does
    // carry it over.
    EXPECT_EQ(target.m_value(), ZP::Default);

    // CopyFrom clears its target before merging, so it must recognise its own object as the
    // source; otherwise the value would be gone and read as 0.
    target.CopyFrom(target);
    EXPECT_EQ(target.m_value(), ZP::Default);
}

TEST(ValueMessageEncoding, OtherFieldsNeverChangeTheValueAndCanBeDroppedBeforeResending)
{
    ZP::ZelProperty_SampleRate rate;
    // "10 05" is field 2 with value 5 and comes before the declared field 1 with value 2. The
    // unknown field neither stops the parse nor affects m_value.
    ASSERT_TRUE(WireBytes::parse(rate, fromHex("10 05 08 02")));
    EXPECT_EQ(rate.m_value(), ZP::Rate96000);

    // The runtime keeps the fields it does not know and would write them again;
    // dropping them leaves the body with the declared field only.
    rate.DiscardUnknownFields();
    EXPECT_EQ(toHex(WireBytes::serialise(rate)), "08 02");
}
