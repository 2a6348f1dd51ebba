#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace Vantor
{
/** Shortens texts that do not fit: spaces go first, then lower-case vowels, then
    lower-case consonants, then upper-case vowels, always keeping the first
    character; only then is the text cut at its end. Lengths count characters. */
class StringCompactor
{
public:
    enum CompactMode : int
    {
        AllVowels = 0,
        AllConsonants = 1,
        UpperVowels = 2,
        LowerVowels = 3,
        UpperConsonants = 4,
        LowerConsonants = 5,
        AllAlpha = 6,
        Numbers = 7,
        Spaces = 8
    };

    /** Removes members of the set from the left, after the first `protectedCount`
        characters, until the text has at most `maxCount` characters. */
    static juce::String Compact(const juce::String& text, const juce::String& characterSet, int maxCount,
                                int protectedCount);
    /** Shortens to at most `maxCount` characters. */
    static juce::String Compact(const juce::String& text, int maxCount);
    /** Shortens one character at a time until `fits` accepts the text. `fits` is taken to
        accept every shorter stage of a text it accepts, as a width limit does. */
    static juce::String Compact(const juce::String& text,
                                const std::function<bool(const juce::String&)>& fits);
    /** Shortens until the text is at most `maxWidth` wide in the font (measured
        upper-cased when `upperCase` is set; the result keeps its case). */
    static juce::String Compact(const juce::String& text, const juce::Font& font, float maxWidth,
                                bool upperCase);

    static const juce::String s_lowerVowels;
    static const juce::String s_upperVowels;
    static const juce::String s_lowerConsonants;
    static const juce::String s_upperConsonants;
    static const juce::String s_allVowels;
    static const juce::String s_allConsonants;
    static const juce::String s_allAlpha;
    static const juce::String s_numbers;
    static const juce::Array<CompactMode> s_compactOrder;

private:
    static juce::String CompactWithMode(const juce::String& text, CompactMode mode, int maxCount);
};
} // namespace Vantor
