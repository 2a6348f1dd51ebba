/*
 * Shortens text in stages: a character-set pass removes members from the left, the count-based
 * form runs such passes in the order of s_compactOrder and cuts the end as a last resort, and the
 * predicate form searches for the largest count whose result is accepted. The font form only
 * supplies a width test to that search. Nothing is modified between calls, and text that already
 * fits comes back unchanged.
 */
#include "StringCompactor.h"

namespace Vantor
{
const juce::String StringCompactor::s_lowerVowels{"aeiou"};
const juce::String StringCompactor::s_upperVowels{juce::String("aeiou").toUpperCase()};
const juce::String StringCompactor::s_lowerConsonants{"bcdfghjklmnpqrstvwxyz"};
const juce::String StringCompactor::s_upperConsonants{juce::String("bcdfghjklmnpqrstvwxyz").toUpperCase()};
// The joined sets copy the strings defined above them, so they must stay below those in this file,
// where initialisation follows definition order.
const juce::String StringCompactor::s_allVowels{s_lowerVowels + s_upperVowels};
const juce::String StringCompactor::s_allConsonants{s_lowerConsonants + s_upperConsonants};
const juce::String StringCompactor::s_allAlpha{s_lowerVowels + s_lowerConsonants + s_upperVowels +
                                               s_upperConsonants};
const juce::String StringCompactor::s_numbers{"0123456789"};
const juce::Array<StringCompactor::CompactMode> StringCompactor::s_compactOrder{Spaces, LowerVowels,
                                                                                LowerConsonants, UpperVowels};

juce::String StringCompactor::Compact(const juce::String& text, const juce::String& characterSet,
                                      int maxCount, int protectedCount)
{
    auto count = text.length();
    // Returning when the text is no longer than the protected part also keeps the copy loop below
    // from running past the end.
    if (characterSet.isEmpty() || count <= maxCount || count <= protectedCount)
        return text;

    juce::String result;
    auto cursor = text.getCharPointer();
    for (int i = 0; i < protectedCount; ++i)
        result += cursor.getAndAdvance();

    while (!cursor.isEmpty())
    {
        const auto character = cursor.getAndAdvance();
        if (characterSet.containsChar(character))
            --count;
        else
            result += character;

        // Stopping as soon as the count is reached leaves later members in place: "Filter Cutoff"
        // without its space, limited to 10, loses only "i" and "e" and gives "FltrCutoff".
        if (count <= maxCount)
            return result + juce::String(cursor);
    }

    // The set ran out first, so this result is still longer than maxCount and the caller has to go
    // on with another set.
    return result;
}

juce::String StringCompactor::CompactWithMode(const juce::String& text, CompactMode mode, int maxCount)
{
    switch (mode)
    {
    case AllVowels:
        return Compact(text, s_allVowels, maxCount, 1);
    case AllConsonants:
        return Compact(text, s_allConsonants, maxCount, 1);
    case UpperVowels:
        return Compact(text, s_upperVowels, maxCount, 1);
    case LowerVowels:
        return Compact(text, s_lowerVowels, maxCount, 1);
    case UpperConsonants:
        return Compact(text, s_upperConsonants, maxCount, 1);
    case LowerConsonants:
        return Compact(text, s_lowerConsonants, maxCount, 1);
    // The only mode that protects nothing, so even the first character can go.
    case AllAlpha:
        return Compact(text, s_allAlpha, maxCount, 0);
    case Numbers:
        return Compact(text, s_numbers, maxCount, 1);
    case Spaces:
        return Compact(text, " ", maxCount, 1);
    default:
        return text;
    }
}

juce::String StringCompactor::Compact(const juce::String& text, int maxCount)
{
    if (text.length() <= maxCount)
        return text;

    auto result = text;
    for (auto mode : s_compactOrder)
    {
        // Each pass works on what the previous one left, so removals add up across the modes.
        result = CompactWithMode(result, mode, maxCount);
        if (result.length() <= maxCount)
            return result;
    }

    // Reached when, for example, capitals or digits remain: "ABCDEF" limited to 3 loses its "E",
    // then is cut to "ABC".
    return maxCount <= 0 ? juce::String() : result.substring(0, maxCount);
}

juce::String StringCompactor::Compact(const juce::String& text,
                                      const std::function<bool(const juce::String&)>& fits)
{
    if (fits == nullptr || text.isEmpty() || fits(text))
        return text;

    // Removing one character at a time from the count-based form's result gives the
    // count-based form's result for one character fewer, and a text with a character fewer
    // never fits worse: the longest count that fits is found by halving the counts in
    // between, measuring a handful of candidates rather than one per character removed.
    int fitting = 0;             // the empty text is the last candidate, taken whether it fits or not
    int tooLong = text.length(); // the whole text does not fit
    while (tooLong - fitting > 1)
    {
        // Lies strictly between the bounds, so each round narrows them. With 13 characters of
        // which 10 fit, the counts tried are 6, 9, 11 and 10.
        const auto count = fitting + (tooLong - fitting) / 2;
        if (fits(Compact(text, count)))
            fitting = count;
        else
            tooLong = count;
    }
    return Compact(text, fitting);
}

juce::String StringCompactor::Compact(const juce::String& text, const juce::Font& font, float maxWidth,
                                      bool upperCase)
{
    // Capturing the font by reference is enough because the predicate is called only before this
    // call returns.
    return Compact(
        text, [&font, maxWidth, upperCase](const juce::String& candidate)
        { return font.getStringWidthFloat(upperCase ? candidate.toUpperCase() : candidate) <= maxWidth; });
}
} // namespace Vantor
