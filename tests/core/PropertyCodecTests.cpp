/*
 * Turns values into protobuf message bodies chosen by message name, and bodies back into values,
 * and checks both directions. Accepted values pass through Encoded, which also checks that
 * encoding succeeded, and are then compared with bytes written out by hand or decoded again.
 * Refused ones call Encode and Decode directly, since there the failure is the expected result.
 * The tests share no state and can run in any order.
 */
#include "PropertyCodec.h"

#include <gtest/gtest.h>

#include <vector>

using VantorOrvoCore::PropertyCodec;

namespace
{
// Takes ints so that hex numbers and characters can be mixed in one list; each must fit a byte, as
// the cast keeps only the low eight bits.
juce::MemoryBlock Bytes(std::initializer_list<int> bytes)
{
    juce::MemoryBlock block;
    for (const int b : bytes)
    {
        const auto byte = static_cast<juce::uint8>(b);
        block.append(&byte, 1);
    }
    return block;
}

// Empty blocks hold no data pointer, so they are compared as byte lists.
std::vector<juce::uint8> ListOf(const juce::MemoryBlock& block)
{
    // For an empty block the pointer may be null, and null plus 0 still makes a valid empty range.
    const auto* bytes = static_cast<const juce::uint8*>(block.getData());
    return std::vector<juce::uint8>(bytes, bytes + block.getSize());
}

juce::MemoryBlock Encoded(const juce::String& message, const juce::var& value)
{
    juce::MemoryBlock body;
    const auto result = PropertyCodec::Encode(message, value, body);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(result.wasOk()) << result.getErrorMessage();
    return body;
}
} // namespace

TEST(PropertyCodec, WritesTheBytesTheClientReads)
{
    struct Case
    {
        const char* message;
        juce::var value;
        juce::MemoryBlock bytes;
    };
    // False is the default and takes no bytes at all. A negative int32 is sign-extended to 64
    // bits, so -1 needs ten varint bytes after its tag: nine of 0xFF and a last 0x01. The array is
    // not packed; each element repeats the tag 0x08. An enum may be given by name and is written
    // as its number.
    const Case cases[] = {
        {"ZelProperty_Boolean", false, {}},
        {"ZelProperty_Boolean", true, Bytes({0x08, 0x01})},
        {"ZelProperty_Int32", -1, Bytes({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01})},
        {"ZelProperty_String", "DataRoot", Bytes({0x0A, 0x08, 'D', 'a', 't', 'a', 'R', 'o', 'o', 't'})},
        {"ZelPropertyIntArray", juce::Array<juce::var>{1, 2}, Bytes({0x08, 0x01, 0x08, 0x02})},
        {"ZelProperty_GuiMeterGroup", 11, Bytes({0x08, 0x0B})},
        {"ZelProperty_UpdaterState", "InstallerReady", Bytes({0x08, 0x04})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ListOf(Encoded(c.message, c.value)), ListOf(c.bytes));
    }
}

TEST(PropertyCodec, ReadsBackWhatItWrites)
{
    struct Case
    {
        const char* message;
        juce::var value;
    };
    // 1 << 40 does not fit 32 bits, and the degree sign takes two bytes in UTF-8, so a cut to int
    // or to single-byte characters would show.
    const Case cases[] = {
        {"ZelProperty_Boolean", true},
        {"ZelProperty_Int32", -40},
        {"ZelProperty_Int64", juce::int64(1) << 40},
        {"ZelProperty_Double", 12.25},
        {"ZelProperty_String", juce::String::fromUTF8("Orvo\xc2\xb0")},
        {"ZelPropertyStringArray", juce::Array<juce::var>{"a", "b"}},
        {"ZelPropertyEnumArray_DawType", juce::Array<juce::var>{0, 3, 99}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        const auto body = Encoded(c.message, c.value);
        juce::var decoded;
        ASSERT_TRUE(PropertyCodec::Decode(c.message, body.getData(), body.getSize(), decoded).wasOk());
        // Comparing JSON text lets one check serve single values and arrays alike.
        EXPECT_EQ(juce::JSON::toString(decoded), juce::JSON::toString(c.value));
    }
}

TEST(PropertyCodec, MessagesWithSeveralFieldsTakeObjects)
{
    // The object is reference-counted and belongs to the var made from it below, so it is not
    // deleted here.
    auto* key = new juce::DynamicObject();
    key->setProperty("m_modifiers", 8);
    key->setProperty("m_macScanCode", 12);
    key->setProperty("m_pcScanCode", -1);
    const auto body = Encoded("ZelKeyCommandArray", juce::Array<juce::var>{juce::var(key)});

    juce::var decoded;
    ASSERT_TRUE(PropertyCodec::Decode("ZelKeyCommandArray", body.getData(), body.getSize(), decoded).wasOk());
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_EQ(static_cast<int>(decoded[0].getProperty("m_modifiers", {})), 8);
    EXPECT_EQ(static_cast<int>(decoded[0].getProperty("m_pcScanCode", {})), -1);
    // Never set above, and it reads as 0.
    EXPECT_EQ(static_cast<int>(decoded[0].getProperty("m_msDelayBefore", {})), 0);
}

TEST(PropertyCodec, RefusesWhatDoesNotFit)
{
    juce::MemoryBlock body;
    // In turn: an unknown message, a single value for an array, an unknown enum name, and a number
    // where an object is needed.
    EXPECT_TRUE(PropertyCodec::Encode("ZelProperty_Nothing", 1, body).failed());
    EXPECT_TRUE(PropertyCodec::Encode("ZelPropertyIntArray", 1, body).failed());
    EXPECT_TRUE(PropertyCodec::Encode("ZelProperty_UpdaterState", "Sideways", body).failed());
    EXPECT_TRUE(PropertyCodec::Encode("ZelKeyCommandArray", juce::Array<juce::var>{5}, body).failed());

    // Tag and length are correct, so only the text is at fault: 0xC3 needs a following byte from
    // 0x80 to 0xBF, and 0x28 is not one.
    const juce::uint8 invalidUtf8[] = {0x0A, 0x02, 0xC3, 0x28};
    juce::var value;
    EXPECT_TRUE(
        PropertyCodec::Decode("ZelProperty_String", invalidUtf8, sizeof(invalidUtf8), value).failed());
    // An empty body has to be accepted, since default values are written as no bytes.
    EXPECT_TRUE(PropertyCodec::Decode("ZelProperty_Int32", nullptr, 0, value).wasOk());
    EXPECT_EQ(static_cast<int>(value), 0);
}
