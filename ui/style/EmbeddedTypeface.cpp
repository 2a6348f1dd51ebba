#include "EmbeddedTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace Vantor
{
struct EmbeddedTypeface::Face
{
    ~Face()
    {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;

    void ReadKerningPairs();

    // Whether the glyph pairs that may kern are known (from the face's kerning
    // table, read once): a glyph loaded then asks only those pairs for their
    // kerning, rather than every character of the face.
    bool kerningRead = false;
    bool kerningKnown = false;
    std::unordered_map<FT_UInt, std::vector<FT_UInt>>
        kernedAfter; // left glyph: the right glyphs it may kern with
    std::unordered_map<FT_UInt, std::vector<FT_ULong>> charactersOf; // glyph: the characters drawn with it
};

namespace
{
/** Builds a path from a glyph outline in font units, scaled by `scale` with y
    pointing down. */
struct OutlineToPath
{
    juce::Path path;
    float scale;
    bool open = false;

    juce::Point<float> At(const FT_Vector* v) const { return {scale * (float)v->x, -scale * (float)v->y}; }

    static int MoveTo(const FT_Vector* to, void* user)
    {
        auto& self = *static_cast<OutlineToPath*>(user);
        if (self.open)
            self.path.closeSubPath();
        self.path.startNewSubPath(self.At(to));
        self.open = true;
        return 0;
    }

    static int LineTo(const FT_Vector* to, void* user)
    {
        auto& self = *static_cast<OutlineToPath*>(user);
        self.path.lineTo(self.At(to));
        return 0;
    }

    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        auto& self = *static_cast<OutlineToPath*>(user);
        self.path.quadraticTo(self.At(control), self.At(to));
        return 0;
    }

    static int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
    {
        auto& self = *static_cast<OutlineToPath*>(user);
        self.path.cubicTo(self.At(control1), self.At(control2), self.At(to));
        return 0;
    }
};

int ReadUint16(const std::vector<FT_Byte>& bytes, size_t at)
{
    return (bytes[at] << 8) | bytes[at + 1];
}
} // namespace

/** Reads which glyph pairs the face's kerning table names (its version 0 form,
    whose pairs are the only ones FreeType kerns for such a face). Unknown forms
    leave `kerningKnown` false, so every character is asked, as before. */
void EmbeddedTypeface::Face::ReadKerningPairs()
{
    kerningRead = true;
    if (!FT_IS_SFNT(face))
        return;
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length) != 0 || length < 4)
        return;
    std::vector<FT_Byte> table((size_t)length);
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, table.data(), &length) != 0)
        return;
    if (ReadUint16(table, 0) != 0)
        return;

    std::unordered_map<FT_UInt, std::vector<FT_UInt>> pairs;
    const auto subtables = ReadUint16(table, 2);
    size_t at = 4;
    for (int i = 0; i < subtables; ++i)
    {
        if (at + 14 > table.size())
            return;
        const auto subtableLength = (size_t)ReadUint16(table, at + 2);
        const auto format = ReadUint16(table, at + 4) >> 8;
        if (format != 0 || subtableLength < 14 || at + subtableLength > table.size())
            return;
        // Every pair the subtable says it has that the table holds, even past a
        // length too short for them: more pairs asked for only costs time.
        const auto count = std::min((size_t)ReadUint16(table, at + 6), (table.size() - (at + 14)) / 6);
        for (size_t pair = 0; pair < count; ++pair)
        {
            const auto p = at + 14 + pair * 6;
            pairs[(FT_UInt)ReadUint16(table, p)].push_back((FT_UInt)ReadUint16(table, p + 2));
        }
        at += subtableLength;
    }

    for (auto& [left, rights] : pairs)
    {
        std::sort(rights.begin(), rights.end());
        rights.erase(std::unique(rights.begin(), rights.end()), rights.end());
    }
    FT_UInt glyph = 0;
    for (auto character = FT_Get_First_Char(face, &glyph); glyph != 0;
         character = FT_Get_Next_Char(face, character, &glyph))
        charactersOf[glyph].push_back(character);
    kernedAfter = std::move(pairs);
    kerningKnown = true;
}

juce::Typeface::Ptr EmbeddedTypeface::Create(const void* data, size_t sizeInBytes)
{
    if (data == nullptr || sizeInBytes == 0)
        return nullptr;

    auto face = std::make_unique<Face>();

    if (FT_Init_FreeType(&face->library) != 0)
        return nullptr;
    if (FT_New_Memory_Face(face->library, static_cast<const FT_Byte*>(data),
                           static_cast<FT_Long>(sizeInBytes), 0, &face->face) != 0)
        return nullptr;

    return new EmbeddedTypeface(std::move(face));
}

EmbeddedTypeface::EmbeddedTypeface(std::unique_ptr<Face> face) : m_face(std::move(face))
{
    const auto* f = m_face->face;
    setCharacteristics(juce::String(f->family_name), juce::String(f->style_name),
                       (float)f->ascender / (float)(f->ascender - f->descender), L' ');
    if (f->units_per_EM > 0 && f->ascender > f->descender)
        m_heightToPoints = (float)f->units_per_EM / (float)(f->ascender - f->descender);
}

float EmbeddedTypeface::getHeightToPointsFactor() const
{
    return m_heightToPoints;
}

EmbeddedTypeface::~EmbeddedTypeface() = default;

bool EmbeddedTypeface::loadGlyphIfPossible(juce::juce_wchar character)
{
    const juce::ScopedLock lock(m_faceLock);
    auto* face = m_face->face;
    const auto glyphIndex = FT_Get_Char_Index(face, (FT_ULong)character);
    // A character the face lacks is drawn from the fallback face, as a letter, rather than as the
    // face's empty box: a seven-segment face has no bar, yet a bar between the beats is meant.
    if (glyphIndex == 0)
        return false;

    constexpr auto flags =
        FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING;
    if (FT_Load_Glyph(face, glyphIndex, flags) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;

    // Font units to the typeface's unit height (ascent plus descent).
    const auto height = (float)(face->ascender - face->descender);
    OutlineToPath outline{{}, 1.0f / height};
    const FT_Outline_Funcs funcs{&OutlineToPath::MoveTo,
                                 &OutlineToPath::LineTo,
                                 &OutlineToPath::ConicTo,
                                 &OutlineToPath::CubicTo,
                                 0,
                                 0};
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &outline) != 0)
        return false;
    if (outline.open)
        outline.path.closeSubPath();

    addGlyph(character, outline.path, (float)face->glyph->metrics.horiAdvance / height);

    if ((face->face_flags & FT_FACE_FLAG_KERNING) == 0)
        return true;

    if (!m_face->kerningRead)
        m_face->ReadKerningPairs();
    if (m_face->kerningKnown)
    {
        const auto rights = m_face->kernedAfter.find(glyphIndex);
        if (rights == m_face->kernedAfter.end())
            return true;
        for (const auto rightGlyph : rights->second)
        {
            const auto characters = m_face->charactersOf.find(rightGlyph);
            FT_Vector kerning{};
            if (characters == m_face->charactersOf.end() ||
                FT_Get_Kerning(face, glyphIndex, rightGlyph, FT_KERNING_UNSCALED, &kerning) != 0 ||
                kerning.x == 0)
                continue;
            for (const auto right : characters->second)
                addKerningPair(character, (juce::juce_wchar)right, (float)kerning.x / height);
        }
    }
    else
    {
        FT_UInt rightGlyph = 0;
        for (auto right = FT_Get_First_Char(face, &rightGlyph); rightGlyph != 0;
             right = FT_Get_Next_Char(face, right, &rightGlyph))
        {
            FT_Vector kerning{};
            if (FT_Get_Kerning(face, glyphIndex, rightGlyph, FT_KERNING_UNSCALED, &kerning) == 0 &&
                kerning.x != 0)
                addKerningPair(character, (juce::juce_wchar)right, (float)kerning.x / height);
        }
    }
    return true;
}

juce::EdgeTable* EmbeddedTypeface::getEdgeTableForGlyph(int glyphNumber,
                                                        const juce::AffineTransform& transform,
                                                        float fontHeight)
{
    // The renderer asks for glyphs at the origin and moves them; a glyph asked for in place (text
    // drawn rotated) would be asked again wherever it is drawn: built as asked, not kept.
    if (transform.mat02 != 0.0f || transform.mat12 != 0.0f)
        return juce::CustomTypeface::getEdgeTableForGlyph(glyphNumber, transform, fontHeight);

    const EdgeTableKey key{(float)glyphNumber, transform.mat00, transform.mat01, transform.mat10,
                           transform.mat11};
    {
        const juce::ScopedLock lock(m_edgeTableLock);
        const auto kept = m_edgeTables.find(key);
        if (kept != m_edgeTables.end())
            return kept->second != nullptr ? new juce::EdgeTable(*kept->second) : nullptr;
    }

    std::unique_ptr<juce::EdgeTable> built(
        juce::CustomTypeface::getEdgeTableForGlyph(glyphNumber, transform, fontHeight));
    // Kept as built, not trimmed to the edges its lines use: clipping a glyph reads one value past
    // the end of a line, which in a trimmed table can be the clipper's own scratch line.
    auto* result = built != nullptr ? new juce::EdgeTable(*built) : nullptr;

    const juce::ScopedLock lock(m_edgeTableLock);
    if (m_edgeTables.size() >= kMaxKeptEdgeTables)
        m_edgeTables.clear();
    m_edgeTables.emplace(key, std::move(built));
    return result;
}

size_t EmbeddedTypeface::GetNumKeptEdgeTables() const
{
    const juce::ScopedLock lock(m_edgeTableLock);
    return m_edgeTables.size();
}
} // namespace Vantor
