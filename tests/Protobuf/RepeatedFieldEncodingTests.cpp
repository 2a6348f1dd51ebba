// Repeated numeric and enumeration fields are written unpacked (one tag per
// element) and read in either form, also mixed within one body.
#include "PropertyTypes.pb.h"
#include "WireBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace ZP = Vantor::ZelProperties;
using WireBytes::fromHex;
using WireBytes::toHex;

namespace
{
/** The elements of field 1 of an int32 list or an enumeration array message. */
std::vector<int> elementsOf(const google::protobuf::Message& message)
{
    // Both supported shapes keep their list in field 1, so one reflective lookup serves the int32
    // list and the enumeration arrays without naming a generated type.
    const auto* field = message.GetDescriptor()->FindFieldByNumber(1);
    const auto* reflection = message.GetReflection();
    std::vector<int> elements;

    // The accessor has to match the field's C++ type, because reflection treats a mismatch as a
    // fatal usage error. The enumeration branch asks for the raw number, so a value without an
    // enumerator, such as the 7 used below, comes back unchanged.
    for (int i = 0; i < reflection->FieldSize(message, field); ++i)
        elements.push_back(field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_ENUM
                               ? reflection->GetRepeatedEnumValue(message, field, i)
                               : reflection->GetRepeatedInt32(message, field, i));

    return elements;
}

// Counterpart of elementsOf: it adds to field 1 in the order given and leaves existing elements in
// place. An empty vector leaves the message untouched.
void append(google::protobuf::Message& message, const std::vector<int>& elements)
{
    const auto* field = message.GetDescriptor()->FindFieldByNumber(1);
    const auto* reflection = message.GetReflection();

    for (int element : elements)
    {
        // AddEnumValue takes a plain number, which proto3 enumerations accept even when no
        // enumerator has it.
        if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_ENUM)
            reflection->AddEnumValue(&message, field, element);
        else
            reflection->AddInt32(&message, field, element);
    }
}

// Gives the four wire bytes of a fixed32 float without its tag, so callers can place them after a
// single tag or inside a packed run. 0.25f is 0x3E800000 and becomes 00 00 80 3E.
std::string floatBytes(float value)
{
    std::string bytes(sizeof(float), '\0');
    std::memcpy(&bytes[0], &value, sizeof(float)); // the wire is little-endian, as is every target
    return bytes;
}
} // namespace

TEST(RepeatedFieldEncoding, ListsAreWrittenOneTagPerElementAndReadPackedUnpackedOrMixed)
{
    // One list with its expected output and other encodings of the same elements. The written text
    // is also parsed, so it does not need repeating in alsoRead.
    struct Case
    {
        const char* type;
        std::vector<int> elements;
        const char* written;
        std::vector<const char*> alsoRead;
    };

    // Tag 08 is field 1 as a varint and 0A is field 1 with a length, which is how a packed run
    // arrives. In "08 01 0A 01 02" a single 1 is followed by a run of one byte holding 2, giving
    // {1, 2}. The -1 is sign-extended to 64 bits and takes ten bytes, hence the run length 0A. An
    // empty list writes nothing, while "0A 00" is a run of length zero and reads as empty too.
    const std::vector<Case> cases{
        {"ZelPropertyIntArray", {1, 2}, "08 01 08 02", {"0A 02 01 02", "08 01 0A 01 02"}},
        {"ZelPropertyIntArray",
         {-1},
         "08 FF FF FF FF FF FF FF FF FF 01",
         {"0A 0A FF FF FF FF FF FF FF FF FF 01"}},
        {"ZelPropertyEnumArray_LedColourType", {2, 14, 1}, "08 02 08 0E 08 01", {"0A 03 02 0E 01"}},
        {"ZelPropertyEnumArray_GlobalBrightnessType",
         {1, 2, 3, 4},
         "08 01 08 02 08 03 08 04",
         {"08 01 0A 02 02 03 08 04"}},
        {"ZelPropertyEnumArray_ChanStripsWidthMode", {0, 1, 2}, "08 00 08 01 08 02", {"0A 03 00 01 02"}},
        {"ZelPropertyEnumArray_DawType", {1, 10}, "08 01 08 0A", {"0A 02 01 0A", "08 01 0A 01 0A"}},
        {"ZelPropertyEnumArray_MeterPluginAnalogueMetersDualFormat",
         {0, 1, 2},
         "08 00 08 01 08 02",
         {"0A 03 00 01 02"}},
        {"ZelPropertyEnumArray_MeterPluginLissajousFadeTime",
         {2, 0, 1, 3},
         "08 02 08 00 08 01 08 03",
         {"08 02 0A 02 00 01 08 03"}},
        {"ZelPropertyEnumArray_MeterPluginRtaPeakHold", {2, 0, 3}, "08 02 08 00 08 03", {"0A 03 02 00 03"}},
        {"ZelPropertyEnumArray_DededIdaChannelFormat", {1, 2, 3}, "08 01 08 02 08 03", {"08 01 0A 02 02 03"}},
        {"ZelPropertyEnumArray_UsbSendSource", {1, 3}, "08 01 08 03", {"0A 02 01 03"}},
        {"ZelPropertyEnumArray_SyncSource",
         {1, 2, 3, 4},
         "08 01 08 02 08 03 08 04",
         {"08 01 0A 02 02 03 08 04"}},
        {"ZelPropertyEnumArray_PluginHeritageEEqColour", {7}, "08 07", {}},
        {"ZelPropertyEnumArray_OutputSource", {}, "", {"0A 00"}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.written);

        auto sent = WireBytes::newMessage(c.type);
        // The message is dereferenced right after, so an unknown type name has to end the test
        // here.
        ASSERT_NE(sent, nullptr);
        append(*sent, c.elements);
        EXPECT_EQ(toHex(WireBytes::serialise(*sent)), c.written);

        std::vector<const char*> bodies{c.written};
        bodies.insert(bodies.end(), c.alsoRead.begin(), c.alsoRead.end());

        for (const char* body : bodies)
        {
            SCOPED_TRACE(body);
            // A new message for each body keeps the elements of one body out of the comparison for
            // the next.
            auto received = WireBytes::newMessage(c.type);
            ASSERT_TRUE(WireBytes::parse(*received, fromHex(body)));
            EXPECT_EQ(elementsOf(*received), c.elements);
        }
    }
}

TEST(RepeatedFieldEncoding, TypedArrayAccessorsAppendInOrder)
{
    ZP::ZelPropertyEnumArray_LedColourType colours;
    colours.add_m_value(ZP::Red);
    colours.add_m_value(ZP::Black);
    colours.add_m_value(ZP::White);
    // The numbers 2, 14 and 1 appear in the order they were added, not sorted, each behind its own
    // tag.
    EXPECT_EQ(toHex(colours.SerializeAsString()), "08 02 08 0E 08 01");

    ZP::ZelPropertyEnumArray_LedColourType parsed;
    ASSERT_TRUE(WireBytes::parse(parsed, fromHex("0A 03 02 0E 01")));
    ASSERT_EQ(parsed.m_value_size(), 3);
    EXPECT_EQ(parsed.m_value(0), ZP::Red);
    EXPECT_EQ(parsed.m_value(1), ZP::Black);
    EXPECT_EQ(parsed.m_value(2), ZP::White);

    // A merge appends the other list's elements.
    colours.MergeFrom(parsed);
    // Three plus three: both lists hold the same colours, and merging removes no duplicates.
    EXPECT_EQ(colours.m_value_size(), 6);
}

TEST(RepeatedFieldEncoding, MeterBatchWritesItsListsUnpackedInFieldOrder)
{
    ZP::MeterValuesBatchData batch;
    // Field 2 is set before field 1 on purpose of the comparison below, where the output follows
    // field numbers and not the order of the setters.
    batch.set_meterdatatype(1);
    batch.set_metergroup(ZP::GMG_UsbAudioDevice);
    batch.add_currentmetervalues(0.5f);
    batch.add_overloadvalues(true);
    batch.add_overloadvalues(false);
    batch.add_slotnumbers(2);
    batch.set_haspeaks(true);

    // 1D is field 3 as fixed32, followed by 0.5f; 28, 50 and 58 are fields 5, 10 and 11 as
    // varints. The false element is still written as "28 00", because a list element is never left
    // out for being the default, unlike a single field.
    EXPECT_EQ(toHex(WireBytes::serialise(batch)), "08 03 10 01 1D 00 00 00 3F 28 01 28 00 50 02 58 01");
}

TEST(RepeatedFieldEncoding, MeterBatchReadsPackedAndUnpackedValuesAlike)
{
    const std::string a = floatBytes(0.25f);
    const std::string b = floatBytes(-3.5f);

    // Tags 1D and 25 are fields 3 and 4 as fixed32, repeated before each float. The body keeps
    // ascending field order, since it also serves as the expected output at the end of the loop.
    const std::string unpacked = fromHex("08 05 10 02") + fromHex("1D") + a + fromHex("1D") + b +
                                 fromHex("25") + b + fromHex("28 01 28 00 30 01 50 01 50 02");
    // The same values as length-delimited runs: 1A 08 announces two floats of four bytes, 22 04
    // one float, and 2A, 32 and 52 the two bool lists and the slot numbers.
    const std::string packed = fromHex("08 05 10 02") + fromHex("1A 08") + a + b + fromHex("22 04") + b +
                               fromHex("2A 02 01 00 32 01 01 52 02 01 02");

    for (const auto& body : {unpacked, packed})
    {
        SCOPED_TRACE(toHex(body));
        ZP::MeterValuesBatchData batch;
        ASSERT_TRUE(WireBytes::parse(batch, body));

        EXPECT_EQ(batch.metergroup(), ZP::GMG_VantorMeterPlugin);
        EXPECT_EQ(batch.meterdatatype(), 2);
        // Sizes are asserted before elements are read, because indexing past the end of a repeated
        // field is not allowed.
        ASSERT_EQ(batch.currentmetervalues_size(), 2);
        EXPECT_EQ(batch.currentmetervalues(0), 0.25f);
        EXPECT_EQ(batch.currentmetervalues(1), -3.5f);
        ASSERT_EQ(batch.peakvalues_size(), 1);
        EXPECT_EQ(batch.peakvalues(0), -3.5f);
        ASSERT_EQ(batch.overloadvalues_size(), 2);
        EXPECT_TRUE(batch.overloadvalues(0));
        EXPECT_FALSE(batch.overloadvalues(1));
        ASSERT_EQ(batch.overloadinfholdvalues_size(), 1);
        EXPECT_TRUE(batch.overloadinfholdvalues(0));
        ASSERT_EQ(batch.slotnumbers_size(), 2);
        EXPECT_EQ(batch.slotnumbers(0), 1);
        EXPECT_EQ(batch.slotnumbers(1), 2);

        // Whatever form arrived, it is passed on unpacked.
        EXPECT_EQ(WireBytes::serialise(batch), unpacked);
    }
}
