/*
 * Checks how texts are shortened to a character count, to a predicate or to a font width, and
 * which characters the input filter sets let through. The count form is the base: the predicate
 * form is compared with a loop that applies the count form one character at a time. The font form
 * is checked by measuring what it returns.
 */
#include "InputFilters.h"
#include "StringCompactor.h"

#include <gtest/gtest.h>

#include <functional>

using Vantor::StringCompactor;

// Vowels go before consonants, from the left, and the first character stays. "Hello World" to 8
// loses e, o and the space; going on to 4 takes the second o, both l and the r. "AUX SEND" keeps
// its leading A but loses the U. With nothing of that kind to drop, "XYZ123" is cut at the end.
TEST(StringCompactorTest, ShortensToACountInStages)
{
    const std::tuple<const char*, int, const char*> cases[] = {
        {"Hello World", 8, "HllWorld"},
        {"Hello World", 4, "HWld"},
        {"STEREO OUT", 5, "STRUT"},
        {"AUX SEND", 6, "AXSEND"},
        {"Input 1", 5, "Inpt1"},
        {"Mix", 3, "Mix"},
        {"Mix", 0, ""},
        {"Mix", -1, ""},
        {"Gain", 2, "Gn"},
        {"XYZ123", 4, "XYZ1"},
        {"", 3, ""},
    };

    for (const auto& [text, max, expected] : cases)
        EXPECT_EQ(StringCompactor::Compact(juce::String(text), max), juce::String(expected))
            << text << " " << max;
}

// The 2 is the length wanted and the 1 the count of protected characters: e, i and o go from the
// left until "au" is left. With no removable characters the text stays at 5, over the limit.
TEST(StringCompactorTest, SetFormNeverTouchesTheProtectedStart)
{
    EXPECT_EQ(StringCompactor::Compact("aeiou", StringCompactor::s_lowerVowels, 2, 1), "au");
    EXPECT_EQ(StringCompactor::Compact("aeiou", juce::String(), 2, 1), "aeiou");
}

TEST(StringCompactorTest, PredicateAndFontFormsRemoveOneCharacterAtATime)
{
    const auto fitsFive = [](const juce::String& s) { return s.length() <= 5; };
    EXPECT_EQ(StringCompactor::Compact(juce::String("Hello World"), fitsFive), "HWrld");
    EXPECT_EQ(StringCompactor::Compact(juce::String(), fitsFive), "");

    const juce::Font font(14.0f);
    // The limit is exactly the width of the expected result in capitals, so this also shows that a
    // text as wide as the limit counts as fitting.
    const auto width = font.getStringWidthFloat("HLLWORLD");
    const auto compacted = StringCompactor::Compact("Hello World", font, width, true);
    EXPECT_EQ(compacted, "HllWorld") << "measured upper-cased, returned in its own case";
}

TEST(StringCompactorTest, PredicateFormGivesWhatRemovingOneCharacterAtATimeGives)
{
    // The definition: shorten by the count-based form, one character at a time, until it fits.
    const auto oneAtATime = [](juce::String text, const std::function<bool(const juce::String&)>& fits)
    {
        if (text.isEmpty() || fits(text))
            return text;
        // Ends with an empty text if no shorter one fits, as can happen when the width drawn is 0.
        while (text.isNotEmpty())
        {
            text = StringCompactor::Compact(text, text.length() - 1);
            if (fits(text))
                break;
        }
        return text;
    };

    // The fixed seed gives the same 300 texts on every run, so a failure can be repeated. Lengths
    // run from 0 to 39 and widths from 0 to 119, which covers empty texts as well as ones that fit
    // untouched.
    juce::Random random(54);
    const juce::String alphabet{"aeiouAEIOU bcdfgXYZ019-"};
    const juce::Font font(12.0f);
    for (int round = 0; round < 300; ++round)
    {
        juce::String text;
        for (int length = random.nextInt(40); --length >= 0;)
            text << alphabet[random.nextInt(alphabet.length())];
        const auto width = (float)random.nextInt(120);
        const auto fits = [&font, width](const juce::String& s)
        { return font.getStringWidthFloat(s) <= width; };
        EXPECT_EQ(StringCompactor::Compact(text, fits), oneAtATime(text, fits)) << text << " in " << width;
    }
}

TEST(StringCompactorTest, ALongTextIsCompactedToWhatFits)
{
    const juce::Font font(12.0f);
    // 12000 characters, far more than 80 pixels can hold, so nearly all of them have to be
    // removed.
    const auto text = juce::String::repeatedString("Track ", 2000);
    const auto compacted = StringCompactor::Compact(text, font, 80.0f, false);
    EXPECT_LE(font.getStringWidthFloat(compacted), 80.0f);
    EXPECT_TRUE(compacted.isNotEmpty());
    EXPECT_TRUE(compacted.startsWith("T"));
}

TEST(InputFiltersTest, SetsAreBuiltFromEachOther)
{
    using namespace Vantor::InputFilters;
    EXPECT_EQ(juce::String("-3.5dB").retainCharacters(RealAndOffAllowedChars), "-3.5");
    EXPECT_EQ(juce::String("off").retainCharacters(RealAndOffAllowedChars), "off");
    // The pan set has no decimal point, so the digits on both sides of it run together.
    EXPECT_EQ(juce::String("L30.5").retainCharacters(PanAllowedChars), "L305");
    EXPECT_EQ(juce::String("+12").retainCharacters(DigitsOnly), "12");
    EXPECT_EQ(DefaultAllowedChars, SignedRealAllowedChars);
    EXPECT_EQ(LinkedParamAllowedChars, "0123456789.+-OoFfNnUuTtCcLlRrDdWwIi");
}
