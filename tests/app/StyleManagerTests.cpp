/*
 * Pins how the style manager turns a registered name into a font, and the values of some shared
 * GUI constants. The font tests register fonts from the program's binary data, or junk bytes, then
 * look at the typeface, height or style handed back. They share the instance that GetInstance
 * gives, so a name registered in one test may still be known in the next; each registering test
 * therefore keeps to a name of its own.
 */
#include "VantorOrvoStyleManager.h"
#include "VarnixCommon.h"
#include "VarnixGUICommon.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
VantorOrvoStyleManager& Styles()
{
    return VantorOrvoStyleManager::GetInstance();
}

void Register(const char* data, int size, const juce::String& name)
{
    Styles().LoadFont(data, static_cast<juce::uint64>(size), name);
}
} // namespace

TEST(StyleManager, UnknownOrEmptyNameGivesThePlainDefaultFontOfHeight14)
{
    for (const auto* name : {"", "neverRegistered"})
    {
        const auto font = Styles().GetFont(name);
        EXPECT_FLOAT_EQ(font.getHeight(), 14.0f) << name;
        EXPECT_EQ(font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName()) << name;
        EXPECT_EQ(font.getStyleFlags(), juce::Font::plain) << name;
    }
}

TEST(StyleManager, RegisteredNameGivesItsTypefaceAtHeight14)
{
    Register(BinaryData::LatoRegular_ttf, BinaryData::LatoRegular_ttfSize, "test-lato");

    const auto font = Styles().GetFont("test-lato");
    EXPECT_FLOAT_EQ(font.getHeight(), 14.0f);
    // The typeface name comes from the font data itself, not from the name it was registered
    // under.
    EXPECT_EQ(font.getTypefaceName(), "Lato");
}

TEST(StyleManager, RegisteringANameAgainReplacesItsTypeface)
{
    Register(BinaryData::LatoRegular_ttf, BinaryData::LatoRegular_ttfSize, "test-again");
    Register(BinaryData::RobotoRegular_ttf, BinaryData::RobotoRegular_ttfSize, "test-again");

    EXPECT_EQ(Styles().GetFont("test-again").getTypefaceName(), "Roboto");
}

TEST(StyleManager, NamesAreCaseSensitive)
{
    Register(BinaryData::LatoBold_ttf, BinaryData::LatoBold_ttfSize, "test-case");

    // The upper-case name counts as unknown and gets the default typeface; a lookup that ignored
    // case would give Lato here.
    EXPECT_EQ(Styles().GetFont("TEST-CASE").getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
}

TEST(StyleManager, FontsForOneNameShareOneTypeface)
{
    Register(BinaryData::RobotoLight_ttf, BinaryData::RobotoLight_ttfSize, "test-shared");

    const auto a = Styles().GetFont("test-shared");
    const auto b = Styles().GetFont("test-shared").withPointHeight(11.0f);
    // Two null pointers would compare equal below, so this rules them out first. The other height
    // of b must not bring a new typeface.
    EXPECT_NE(a.getTypefacePtr(), nullptr);
    EXPECT_EQ(a.getTypefacePtr(), b.getTypefacePtr());
}

TEST(StyleManager, UnreadableFontDataFallsBackToTheDefaultFont)
{
    const char garbage[] = "this is not a font file at all";
    // sizeof counts the closing zero too, so 31 bytes are handed over for 30 characters.
    Register(garbage, static_cast<int>(sizeof(garbage)), "test-garbage");

    const auto font = Styles().GetFont("test-garbage");
    EXPECT_EQ(font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_FLOAT_EQ(font.getHeight(), 14.0f);
}

//==============================================================================

TEST(ApplicationConstants, SharedValuesHoldWhatThePagesRelyOn)
{
    EXPECT_EQ(VarnixGUICommon::kSettingsBackgroundColour, VarnixGUICommon::SelectedMenuItemBgColour);
    EXPECT_EQ(VarnixGUICommon::kSettingsBackgroundColour.getARGB(), 0xff27292bu);
    EXPECT_EQ(juce::String(VarnixCommon::UserFileNewLineString), "\r\n");

    // at() throws for a missing key, so a lost Installing entry fails the test.
    const auto& installing = VarnixGUICommon::kSoftwareUpdateStrings.at(Vantor::ZelProperties::Installing);
    EXPECT_EQ(installing, juce::StringArray({"", "Installing..."}));
    EXPECT_EQ(VarnixGUICommon::kSoftwareUpdateStrings.size(), 6u);

    EXPECT_EQ(VarnixGUICommon::kSettingsPopup9SliceImagePoints[0], juce::Point<int>(25, 25));
    EXPECT_EQ(VarnixGUICommon::kSettingsPopup9SliceImagePoints[1], juce::Point<int>(96, 96));
    EXPECT_EQ(VarnixGUICommon::kMouseScrollSettingHelp.m_pageCount, 1);
}
