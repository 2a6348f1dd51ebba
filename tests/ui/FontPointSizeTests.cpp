// A font set in points draws with an em of that many pixels at 100 % zoom, whichever embedded face
// it is on and whichever registry it came from: what a width in the layouts was measured against.

#include "FontCache.h"
#include "GlyphRecorder.h"
#include "VantorOrvoStyleManager.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace
{
/** The face's own metrics, read from its tables rather than through any typeface: its em in font
    units and each character's advance width in font units. */
class FontFileMetrics
{
public:
    // The data is referenced, not copied, so it has to outlive this object. When a needed table is
    // missing the constructor returns early and unitsPerEm stays 0, which the test asserts against
    // before it uses anything else.
    FontFileMetrics(const void* data, int size) : m_bytes(static_cast<const juce::uint8*>(data)), m_size(size)
    {
        const auto head = FindTable("head"), hhea = FindTable("hhea"), hmtx = FindTable("hmtx"),
                   cmap = FindTable("cmap");
        if (!head || !hhea || !hmtx || !cmap)
            return;
        unitsPerEm = U16(*head + 18);
        // hmtx holds this many entries of four bytes, the advance first and the left side bearing
        // after it, hence the step of 4 below and the reading of only the first two bytes.
        const auto metricsCount = U16(*hhea + 34);
        std::vector<int> advances;
        for (int i = 0; i < metricsCount; ++i)
            advances.push_back(U16(*hmtx + 4 * i));
        ReadCharacterMap(*cmap, advances);
    }

    int unitsPerEm = 0;
    // Holds only characters from 32 to 126 that the face maps to a glyph other than 0.
    std::map<juce::juce_wchar, int> advanceOf;

    /** The text's width in ems, each character's advance, no kerning. */
    double WidthInEms(const juce::String& text) const
    {
        double width = 0;
        // at() throws for a character the face does not map, so an unsuitable sample text fails
        // the test instead of counting as zero width.
        for (auto c : text)
            width += advanceOf.at(c);
        // The sum is in font units. With an em of 2000, advances adding up to 9000 give 4.5 ems,
        // which is 54 pixels at 12 points.
        return width / unitsPerEm;
    }

private:
    // Font files are big-endian: the bytes 0x07 0xD0 read as 2000. A read past the end of the data
    // yields 0.
    int U16(int at) const { return at + 1 < m_size ? (m_bytes[at] << 8) | m_bytes[at + 1] : 0; }
    int U32(int at) const { return (U16(at) << 16) | U16(at + 2); }

    std::optional<int> FindTable(const char* tag) const
    {
        const auto count = U16(4);
        for (int i = 0; i < count; ++i)
        {
            // Table records of 16 bytes follow a 12-byte header. Each starts with its tag and has
            // the table's offset from the start of the file 8 bytes in.
            const auto entry = 12 + 16 * i;
            if (std::memcmp(m_bytes + entry, tag, 4) == 0)
                return U32(entry + 8);
        }
        return std::nullopt;
    }

    /** The Unicode BMP map (format 4) of the basic Latin characters. */
    void ReadCharacterMap(int cmap, const std::vector<int>& advances)
    {
        const auto subtables = U16(cmap + 2);
        for (int i = 0; i < subtables; ++i)
        {
            const auto record = cmap + 4 + 8 * i;
            // Subtable offsets count from the start of cmap, not from the start of the file.
            const auto table = cmap + U32(record + 4);
            if (U16(record) != 3 || U16(record + 2) != 1 || U16(table) != 4)
                continue;
            // The field stores twice the number of segments.
            const auto segments = U16(table + 6) / 2;
            // Four parallel arrays of 16-bit values with one entry a segment; the extra 2 after
            // the end codes skips a padding word.
            const auto ends = table + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                       rangeOffsets = deltas + 2 * segments;
            for (juce::juce_wchar c = 32; c < 127; ++c)
                for (int s = 0; s < segments; ++s)
                {
                    // Segments are sorted by end code, so the first one that does not end before c
                    // is the only one that can hold it. If that one starts after c, the character
                    // is unmapped and gets no entry.
                    if ((int)c > U16(ends + 2 * s))
                        continue;
                    if ((int)c < U16(starts + 2 * s))
                        break;
                    int glyph = 0;
                    // With a zero offset the glyph is the character plus the delta, modulo 65536:
                    // 'A' (65) and a delta of 65507 make 65572, which masks to 36. Otherwise the
                    // offset counts in bytes from the place of the offset entry itself, and a 0
                    // found there means no glyph, so the delta is not added.
                    if (const auto offset = U16(rangeOffsets + 2 * s); offset == 0)
                        glyph = ((int)c + U16(deltas + 2 * s)) & 0xffff;
                    else if (const auto g =
                                 U16(rangeOffsets + 2 * s + offset + 2 * ((int)c - U16(starts + 2 * s)));
                             g != 0)
                        glyph = (g + U16(deltas + 2 * s)) & 0xffff;
                    // Glyphs beyond the last hmtx entry share its advance, which is how a
                    // monospaced face can store just a few entries.
                    if (glyph != 0)
                        advanceOf[c] = advances[(size_t)juce::jmin(glyph, (int)advances.size() - 1)];
                    break;
                }
            return;
        }
    }

    const juce::uint8* m_bytes;
    int m_size;
};
} // namespace

TEST(FontPointSizeTest, APFontDrawsWithAnEmOfPPixels)
{
    struct Face
    {
        const char* name;
        const char* data;
        int size;
        /** Characters of the face (a seven-segment face has few); kerning moves them by 1 % at most. */
        const char* text;
    };
    const Face faces[] = {
        {"Lato Bold", BinaryData::LatoBold_ttf, BinaryData::LatoBold_ttfSize, "LOUDNESS"},
        {"Lato Regular", BinaryData::LatoRegular_ttf, BinaryData::LatoRegular_ttfSize, "Dialogue Stem"},
        {"Lato Semibold", BinaryData::LatoSemibold_ttf, BinaryData::LatoSemibold_ttfSize, "Momentary"},
        {"Roboto Regular", BinaryData::RobotoRegular_ttf, BinaryData::RobotoRegular_ttfSize, "INSERT"},
        {"Open Sans", BinaryData::OpenSansRegular_ttf, BinaryData::OpenSansRegular_ttfSize, "Line Output"},
        {"DejaVu Sans Mono", BinaryData::DejaVuSansMono_ttf, BinaryData::DejaVuSansMono_ttfSize, "SENDS 12"},
        {"seven segments", BinaryData::DSEG7ClassicMiniRegular_ttf,
         BinaryData::DSEG7ClassicMiniRegular_ttfSize, "5.4.1.000"},
    };
    auto& styles = VantorOrvoStyleManager::GetInstance();

    for (const auto& face : faces)
    {
        SCOPED_TRACE(face.name);
        const FontFileMetrics metrics(face.data, face.size);
        ASSERT_GT(metrics.unitsPerEm, 0);
        styles.LoadFont(face.data, (juce::uint64)face.size, juce::String("point-test ") + face.name);
        const auto registered = styles.GetFont(juce::String("point-test ") + face.name);
        const auto& cached = Vantor::FontCache::GetFont(face.data, (size_t)face.size);

        for (const auto points : {9.0f, 12.0f, 16.0f})
            for (const auto& [from, font] :
                 {std::pair{"style manager", registered}, std::pair{"font cache", cached}})
            {
                SCOPED_TRACE(juce::String(points) + " pt from the " + from);
                const auto sized = font.withPointHeight(points);
                // An em of as many pixels as points turns the width in ems straight into pixels.
                const auto expected = metrics.WidthInEms(face.text) * points;

                // What drawing lays out: the glyphs' places along the line.
                juce::GlyphArrangement line;
                line.addLineOfText(sized, face.text, 0.0f, 20.0f);
                const auto& last = line.getGlyph(line.getNumGlyphs() - 1);
                // The margin of 1.5 % leaves room for kerning, which the expected width does not
                // include.
                EXPECT_NEAR(last.getRight() - line.getGlyph(0).getLeft(), expected, expected * 0.015);
                EXPECT_NEAR(sized.getHeightInPoints(), points, 1.0e-3);

                // What is drawn: a glyph run painted at that size covers that width.
                juce::Image image(juce::Image::ARGB, 400, 40, true);
                GlyphRecorder recorder(image);
                {
                    juce::Graphics g(recorder);
                    g.setFont(sized);
                    g.drawSingleLineText(face.text, 0, 30);
                }
                ASSERT_FALSE(recorder.m_glyphs.empty());
                const auto text = juce::String(face.text);
                // The distance between the first and last origins leaves out the last glyph's own
                // advance, so that character is dropped from the expected width.
                const auto toLast = metrics.WidthInEms(text.dropLastCharacters(1)) * points;
                EXPECT_NEAR(recorder.m_glyphs.back().origin.x - recorder.m_glyphs.front().origin.x, toLast,
                            toLast * 0.015);
            }
    }
}
