/*
 * Checks the mapping between the LED colour enumeration and JUCE colours. A table of pairs is read
 * in both directions, then inputs outside the table are shown to fall back to a fixed result.
 */
#include "LedColourMapper.h"

#include <gtest/gtest.h>

using Vantor::LedColourMapper;
namespace zp = Vantor::ZelProperties;

TEST(LedColourMapperTest, EveryValueButLampHasItsColourAndMapsBack)
{
    const std::pair<zp::LedColourType, juce::uint32> table[] = {
        {zp::LedColourType_NotSet, 0x19000000},
        {zp::White, 0xffffffff},
        {zp::Red, 0xffff0000},
        {zp::Green, 0xff00ff00},
        {zp::Blue, 0xff0000ff},
        {zp::Cyan, 0xff00ffff},
        {zp::Magenta, 0xffff00ff},
        {zp::Yellow, 0xffffff00},
        {zp::Orange, 0xffffa500},
        {zp::Purple, 0xff800080},
        {zp::LightGreen, 0xff90ee90},
        {zp::Pink, 0xffffc0cb},
        {zp::LightBlue, 0xffadd8e6},
        {zp::Black, 0xff000000},
    };

    // Both directions share these rows, so two values with one ARGB number could not map back; a
    // new colour needs its own.
    for (const auto& [value, argb] : table)
    {
        EXPECT_EQ(LedColourMapper::GetJuceColourFromLedColour(value).getARGB(), argb) << value;
        EXPECT_EQ(LedColourMapper::GetLedColourFromJuceColour(juce::Colour(argb)), value) << value;
    }
}

TEST(LedColourMapperTest, UnknownValuesAndColoursFallBack)
{
    EXPECT_EQ(LedColourMapper::GetJuceColourFromLedColour(zp::Lamp).getARGB(), 0x00000000u);
    EXPECT_EQ(LedColourMapper::GetJuceColourFromLedColour(static_cast<zp::LedColourType>(99)).getARGB(),
              0x00000000u);
    EXPECT_EQ(LedColourMapper::GetLedColourFromJuceColour(juce::Colour(0x00000000)),
              zp::LedColourType_NotSet);
    // Alpha takes part in the reverse lookup: 0xfe instead of 0xff already misses the orange row.
    EXPECT_EQ(LedColourMapper::GetLedColourFromJuceColour(juce::Colour(0xfeffa500)), zp::LedColourType_NotSet)
        << "one step less alpha than orange";
}
