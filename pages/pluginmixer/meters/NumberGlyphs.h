#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Whole numbers in one font, written as glyphs over the glyphs an arrangement already holds.
    The meter pages' scale labels change with a setting; clearing an arrangement gives its
    storage back, so labels refilled in place through this cost no allocation after the first
    layout. */
class NumberGlyphs
{
public:
    /** Which signs a number is written with: none (its magnitude alone), a minus before a
        negative number, or a minus and a plus before a positive one. */
    enum class Signs
    {
        none,
        minus,
        plusAndMinus
    };

    /** Measures the digits and both signs of `font` once, the kerning between them included. */
    explicit NumberGlyphs(const juce::Font& font);

    const juce::Font& GetFont() const noexcept { return m_font; }

    /** How many glyphs `number` takes with `signs`. */
    static int GetLength(int number, Signs signs) noexcept;

    /** The width `number` takes as written. */
    float GetWidth(int number, Signs signs) const noexcept;

    /** Writes `number` from glyph `first` on, the first glyph's left at `x` on `baseline`, over
        the glyphs there (adding those beyond the end); returns the index after the last one. */
    int Write(juce::GlyphArrangement& glyphs, int first, int number, Signs signs, float x,
              float baseline) const;

    /** Blanks every glyph from `first` on: whitespace, neither drawn nor measured. */
    void BlankFrom(juce::GlyphArrangement& glyphs, int first) const;

private:
    static constexpr int kNumSymbols = 12; // the ten digits, then '+' and '-'
    static constexpr int kMaxLength = 11;  // a sign and the ten digits of an int

    /** The symbols of `number`, the sign first; returns how many. */
    static int ToSymbols(int number, Signs signs, std::array<int, kMaxLength>& symbols) noexcept;
    float Advance(const std::array<int, kMaxLength>& symbols, int count, int i) const noexcept;

    juce::Font m_font;
    std::array<int, kNumSymbols> m_glyphs{};
    // [a][b]: how far the symbol after `a` starts when it is `b`; [a][kNumSymbols]: `a` last.
    std::array<std::array<float, kNumSymbols + 1>, kNumSymbols> m_advances{};
};
