// Numbers written glyph by glyph over an arrangement: each glyph where the font's own layout of
// the same text puts it, the signs as asked, and the glyphs of a longer text blanked or kept.
#include "MeterPluginOrvoGUIConstants.h"
#include "NumberGlyphs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace Constants = MeterPluginOrvoGUIConstants;
using Signs = NumberGlyphs::Signs;

namespace
{
// Copies: the framework reads a glyph only through a mutable arrangement.
void ExpectSameLayout(juce::GlyphArrangement expected, juce::GlyphArrangement actual, int first,
                      const juce::String& what)
{
    // The arrangement may hold glyphs before `first` and after the number, so only a minimum count
    // is asked. Stopping here when there are too few keeps the loop from reading past the end; it
    // leaves this helper only, and the calling test goes on.
    ASSERT_GE(actual.getNumGlyphs() - first, expected.getNumGlyphs()) << what;
    for (int i = 0; i < expected.getNumGlyphs(); ++i)
    {
        const auto& e = expected.getGlyph(i);
        const auto& a = actual.getGlyph(first + i);
        EXPECT_EQ(e.getCharacter(), a.getCharacter()) << what << " glyph " << i;
        // The outline tells the glyph drawn.
        juce::Path expectedOutline, actualOutline;
        // The outline comes out at the glyph's place in the arrangement, so its bounds check
        // position as well as shape.
        e.createPath(expectedOutline);
        a.createPath(actualOutline);
        const auto expectedShape = expectedOutline.getBounds(), actualShape = actualOutline.getBounds();
        EXPECT_NEAR(expectedShape.getX(), actualShape.getX(), 1.0e-3f) << what << " glyph " << i;
        EXPECT_NEAR(expectedShape.getWidth(), actualShape.getWidth(), 1.0e-3f) << what << " glyph " << i;
        EXPECT_NEAR(expectedShape.getBottom(), actualShape.getBottom(), 1.0e-3f) << what << " glyph " << i;
        EXPECT_NEAR(e.getLeft(), a.getLeft(), 1.0e-3f) << what << " glyph " << i;
        EXPECT_NEAR(e.getRight(), a.getRight(), 1.0e-3f) << what << " glyph " << i;
        EXPECT_EQ(e.getBaselineY(), a.getBaselineY()) << what << " glyph " << i;
        // A glyph written where a blanked or space glyph stood must count as visible again, or
        // drawing would skip it.
        EXPECT_FALSE(a.isWhitespace()) << what << " glyph " << i;
    }
}
} // namespace

// The font's own line layout is the reference: for each number the length, the end index, every
// glyph and the total width must agree with it.
TEST(NumberGlyphs, NumbersLandWhereTheFontLaysOutTheirText)
{
    struct Case
    {
        int number;
        Signs signs;
        const char* text;
    };
    // The edges of the sign rule: zero takes no plus, 7 shows none under `minus`, and -120 loses
    // its sign under `none`. The lowest int has no positive counterpart in an int, as 2147483648
    // is one above the maximum, so its digits can't come from plain negation.
    const Case cases[] = {{0, Signs::plusAndMinus, "0"},
                          {7, Signs::minus, "7"},
                          {9, Signs::plusAndMinus, "+9"},
                          {-6, Signs::plusAndMinus, "-6"},
                          {-18, Signs::minus, "-18"},
                          {27, Signs::plusAndMinus, "+27"},
                          {-254, Signs::minus, "-254"},
                          {-120, Signs::none, "120"},
                          {1234567890, Signs::none, "1234567890"},
                          {std::numeric_limits<int>::min(), Signs::minus, "-2147483648"}};

    for (const auto& font : {Constants::LoudnessValueFont, Constants::PrimaryLoudnessReadouts_ValueFont})
    {
        const NumberGlyphs numbers(font);
        for (const auto& c : cases)
        {
            const auto what = juce::String(c.text) + " at " + juce::String(font.getHeight());
            juce::GlyphArrangement expected;
            expected.addLineOfText(font, c.text, 10.5f, 30.0f);

            juce::GlyphArrangement written;
            EXPECT_EQ((int)std::strlen(c.text), NumberGlyphs::GetLength(c.number, c.signs)) << what;
            // Write returns the index after its last glyph; starting at 0, that equals the number
            // of glyphs.
            EXPECT_EQ(expected.getNumGlyphs(), numbers.Write(written, 0, c.number, c.signs, 10.5f, 30.0f))
                << what;
            EXPECT_EQ(expected.getNumGlyphs(), written.getNumGlyphs()) << what;
            ExpectSameLayout(expected, written, 0, what);
            // The -1 takes the box to the last glyph, and it spans advances rather than ink, so
            // GetWidth has to include the side bearings.
            EXPECT_NEAR(expected.getBoundingBox(0, -1, true).getWidth(), numbers.GetWidth(c.number, c.signs),
                        1.0e-3f)
                << what;
        }
    }
}

TEST(NumberGlyphs, ANumberIsWrittenOverTheGlyphsThereAndWhatFollowsCanBeBlanked)
{
    const auto& font = Constants::LoudnessValueFont;
    const NumberGlyphs numbers(font);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, "abcdefgh", 0.0f, 0.0f);

    // Written from glyph 2 on, over what is there: the glyphs before and after stay.
    EXPECT_EQ(5, numbers.Write(glyphs, 2, -12, Signs::minus, 40.0f, 12.0f));
    // "-12" fills glyphs 2 to 4 and the call returns 5, so the eight glyphs suffice and none is
    // added.
    ASSERT_EQ(8, glyphs.getNumGlyphs());
    EXPECT_EQ('b', glyphs.getGlyph(1).getCharacter());
    EXPECT_EQ('f', glyphs.getGlyph(5).getCharacter());
    juce::GlyphArrangement expected;
    expected.addLineOfText(font, "-12", 40.0f, 12.0f);
    ExpectSameLayout(expected, glyphs, 2, "-12 from glyph 2");

    // Written past the end, the arrangement grows by what it lacks.
    EXPECT_EQ(11, numbers.Write(glyphs, 7, 100, Signs::plusAndMinus, 0.0f, 0.0f));
    // "+100" takes glyphs 7 to 10: the first replaces the 'h' and three are appended, giving 11.
    ASSERT_EQ(11, glyphs.getNumGlyphs());
    EXPECT_EQ('+', glyphs.getGlyph(7).getCharacter());

    // Blanked glyphs are neither drawn nor measured.
    numbers.BlankFrom(glyphs, 5);
    // Blanking keeps the count, so the slots remain for a longer text later.
    ASSERT_EQ(11, glyphs.getNumGlyphs());
    for (int i = 5; i < glyphs.getNumGlyphs(); ++i)
        EXPECT_TRUE(glyphs.getGlyph(i).isWhitespace()) << i;
    // Whitespace is included in this box, so a blanked glyph that kept its width could push the
    // right edge beyond the end of "-12".
    EXPECT_NEAR(expected.getBoundingBox(0, -1, true).getRight(),
                glyphs.getBoundingBox(2, -1, true).getRight(), 1.0e-3f);
}
