#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <map>
#include <memory>

namespace Vantor
{
/** A typeface read from font data held in memory (the fonts compiled into the
    program), through FreeType directly. The framework's own typeface for
    memory data first builds its list of every font installed on the system,
    scanning the font folders, although an embedded font needs none of them;
    this one reads the data alone. Outlines, advances, kerning and ascent are
    taken as the framework takes them, so text looks and measures the same. */
class EmbeddedTypeface : public juce::CustomTypeface
{
public:
    /** The typeface of the font data, or null when FreeType cannot read it.
        The data is read where it lies, not copied (a copy of every font
        compiled into the program would cost megabytes of memory for nothing):
        it must stay for the typeface's whole life, as embedded data does. */
    static juce::Typeface::Ptr Create(const void* data, size_t sizeInBytes);

    ~EmbeddedTypeface() override;

    /** False for a character the face has no glyph for, so that it comes from the fallback face. */
    bool loadGlyphIfPossible(juce::juce_wchar character) override;
    /** A point is a pixel of the em square, as in other applications and in later versions of
        the framework: a font of p points has an em of p pixels at 100 % zoom. The framework's
        custom typeface took the ascent for the point height instead, which drew every font set
        in points about a quarter too large with faces whose ascent is well below their em. */
    float getHeightToPointsFactor() const override;
    /** The glyph's edge table at that size, built once per glyph and transform and copied
        after. The renderer's own glyph store holds fewer glyphs than a page of strips shows,
        so it rebuilds some from their outlines on every repaint; a copy draws the same. (A
        glyph the face lacks would come from the fallback face, which the program never
        changes, so it is kept alike.) */
    juce::EdgeTable* getEdgeTableForGlyph(int glyphNumber, const juce::AffineTransform& transform,
                                          float fontHeight) override;

    /** The most edge tables kept; past it the kept ones are dropped and built again as asked. */
    static constexpr size_t kMaxKeptEdgeTables = 2048;
    size_t GetNumKeptEdgeTables() const;

private:
    struct Face;
    explicit EmbeddedTypeface(std::unique_ptr<Face> face);

    std::unique_ptr<Face> m_face;
    float m_heightToPoints = 1.0f;    // the em as a share of the unit height (ascent plus descent)
    juce::CriticalSection m_faceLock; // FreeType faces are not for concurrent use

    using EdgeTableKey = std::array<float, 5>; // the glyph and the transform's scale and shear
    std::map<EdgeTableKey, std::unique_ptr<juce::EdgeTable>> m_edgeTables; // null: a glyph with no outline
    juce::CriticalSection m_edgeTableLock;

    JUCE_DECLARE_NON_COPYABLE(EmbeddedTypeface)
};
} // namespace Vantor
