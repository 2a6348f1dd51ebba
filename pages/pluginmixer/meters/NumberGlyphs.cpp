// The advances are measured in pairs: the typeface may kern a digit against the symbol after
// it, and a number written glyph by glyph has to land where the font's own layout of the same
// text puts it. A glyph's width reaches to the next glyph, the last one's is its own advance.
#include "NumberGlyphs.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr char kSymbols[] = "0123456789+-";
constexpr int kPlus = 10;
constexpr int kMinus = 11;
} // namespace

NumberGlyphs::NumberGlyphs(const juce::Font& font) : m_font(font)
{
    for (int a = 0; a < kNumSymbols; ++a)
    {
        // "a0a1...a+a-a": `a` before every symbol, and once more on its own at the end.
        juce::String text;
        for (int b = 0; b < kNumSymbols; ++b)
            text << kSymbols[a] << kSymbols[b];
        text << kSymbols[a];

        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        m_font.getGlyphPositions(text, glyphs, offsets);
        if (glyphs.size() != 2 * kNumSymbols + 1 || offsets.size() != glyphs.size() + 1)
            continue;
        m_glyphs[(size_t)a] = glyphs[0];
        for (int b = 0; b <= kNumSymbols; ++b)
            m_advances[(size_t)a][(size_t)b] = offsets[2 * b + 1] - offsets[2 * b];
    }
}

int NumberGlyphs::ToSymbols(int number, Signs signs, std::array<int, kMaxLength>& symbols) noexcept
{
    // The digits least significant first, then the sign; reversed at the end.
    auto magnitude = std::llabs((long long)number);
    int count = 0;
    do
    {
        symbols[(size_t)count++] = (int)(magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);

    if (number < 0 && signs != Signs::none)
        symbols[(size_t)count++] = kMinus;
    else if (number > 0 && signs == Signs::plusAndMinus)
        symbols[(size_t)count++] = kPlus;

    std::reverse(symbols.begin(), symbols.begin() + count);
    return count;
}

int NumberGlyphs::GetLength(int number, Signs signs) noexcept
{
    std::array<int, kMaxLength> symbols;
    return ToSymbols(number, signs, symbols);
}

float NumberGlyphs::Advance(const std::array<int, kMaxLength>& symbols, int count, int i) const noexcept
{
    const auto next = i + 1 < count ? symbols[(size_t)i + 1] : kNumSymbols;
    return m_advances[(size_t)symbols[(size_t)i]][(size_t)next];
}

float NumberGlyphs::GetWidth(int number, Signs signs) const noexcept
{
    std::array<int, kMaxLength> symbols;
    const auto count = ToSymbols(number, signs, symbols);
    auto width = 0.0f;
    for (int i = 0; i < count; ++i)
        width += Advance(symbols, count, i);
    return width;
}

int NumberGlyphs::Write(juce::GlyphArrangement& glyphs, int first, int number, Signs signs, float x,
                        float baseline) const
{
    std::array<int, kMaxLength> symbols;
    const auto count = ToSymbols(number, signs, symbols);
    auto offset = 0.0f;
    auto index = first;
    for (int i = 0; i < count; ++i)
    {
        const auto s = (size_t)symbols[(size_t)i];
        const auto advance = Advance(symbols, count, i);
        const juce::PositionedGlyph glyph(m_font, (juce::juce_wchar)kSymbols[s], m_glyphs[s], x + offset,
                                          baseline, advance, false);
        if (index < glyphs.getNumGlyphs())
            glyphs.getGlyph(index) = glyph;
        else
            glyphs.addGlyph(glyph);
        ++index;
        offset += advance;
    }
    return index;
}

void NumberGlyphs::BlankFrom(juce::GlyphArrangement& glyphs, int first) const
{
    for (int i = first; i < glyphs.getNumGlyphs(); ++i)
        glyphs.getGlyph(i) = juce::PositionedGlyph(m_font, ' ', -1, 0.0f, 0.0f, 0.0f, true);
}
