#include "EmbeddedTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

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
} // namespace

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
}

EmbeddedTypeface::~EmbeddedTypeface() = default;

bool EmbeddedTypeface::loadGlyphIfPossible(juce::juce_wchar character)
{
    const juce::ScopedLock lock(m_faceLock);
    auto* face = m_face->face;
    const auto glyphIndex = FT_Get_Char_Index(face, (FT_ULong)character);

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

    if ((face->face_flags & FT_FACE_FLAG_KERNING) != 0)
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
} // namespace Vantor
