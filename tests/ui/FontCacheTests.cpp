/*
 * Checks that FontCache makes one typeface per data address and hands out references to the kept
 * fonts, and that its embedded typefaces measure, kern and draw like those JUCE builds from the
 * same bytes. Cache tests compare addresses and entry counts; drawing tests take a typeface from
 * CreateTypeface and set its glyphs, offsets and edge tables against a reference. The cache is
 * shared by the tests in a process, so they compare counts before and after a call and do not
 * expect fixed totals.
 */
#include "EmbeddedTypeface.h"
#include "FontCache.h"
#include "HelpPopoverContent.h"
#include "ValuePopoverContent.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace
{
using Vantor::FontCache;

// Returns the cache's own reference, so callers can compare addresses to see whether two calls
// share an entry.
const juce::Font& LatoBlack()
{
    return FontCache::GetFont(BinaryData::LatoBlack_ttf, static_cast<size_t>(BinaryData::LatoBlack_ttfSize));
}

/** Every run of coverage an edge table fills, as (y, x, width, level). */
struct CoverageRuns
{
    std::vector<std::tuple<int, int, int, int>> runs;
    // juce::EdgeTable::iterate announces a row once and then reports its runs without it, so the
    // row has to be remembered here.
    int y = 0;

    void setEdgeTableYPos(int newY) { y = newY; }
    // The names and parameters of these four callbacks are fixed by the iterate template. The Full
    // variants carry no level because they mean complete coverage, stored as 255.
    void handleEdgeTablePixel(int x, int level) { runs.emplace_back(y, x, 1, level); }
    void handleEdgeTablePixelFull(int x) { runs.emplace_back(y, x, 1, 255); }
    void handleEdgeTableLine(int x, int width, int level) { runs.emplace_back(y, x, width, level); }
    void handleEdgeTableLineFull(int x, int width) { runs.emplace_back(y, x, width, 255); }

    // A null table gives an empty list, so a glyph without an outline can be compared like any
    // other.
    static std::vector<std::tuple<int, int, int, int>> Of(const juce::EdgeTable* table)
    {
        CoverageRuns coverage;
        if (table != nullptr)
            table->iterate(coverage);
        return coverage.runs;
    }
};
} // namespace

TEST(FontCacheTest, OneTypefacePerEmbeddedFileAtHeight14)
{
    const auto& first = LatoBlack();
    // Read after the first GetFont call, which makes sure the instance exists;
    // GetInstanceWithoutCreating would not create it.
    const auto entries = FontCache::GetInstanceWithoutCreating()->GetNumEntries();
    const auto& again = LatoBlack();

    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.getTypefacePtr(), again.getTypefacePtr());
    EXPECT_EQ(FontCache::GetInstanceWithoutCreating()->GetNumEntries(), entries) << "no second typeface";
    EXPECT_FLOAT_EQ(first.getHeight(), 14.0f);
    EXPECT_EQ(first.getTypefaceName(), "Lato");
    EXPECT_EQ(first.getTypefaceStyle(), "Black");

    // The key is the address alone: another size gives the first entry.
    EXPECT_EQ(&FontCache::GetFont(BinaryData::LatoBlack_ttf, 10), &first);
}

TEST(FontCacheTest, IdenticalBytesAtAnotherAddressMakeASecondTypeface)
{
    // Static, so the address stays taken after the test. The cache looks up by address, and if the
    // block were freed, other data placed there could be given this font.
    static const juce::MemoryBlock copy(BinaryData::LatoBlack_ttf,
                                        static_cast<size_t>(BinaryData::LatoBlack_ttfSize));
    const auto& original = LatoBlack();
    // Taken after the original is in the cache, so the expected + 1 counts the copy alone.
    const auto before = FontCache::GetInstanceWithoutCreating()->GetNumEntries();
    const auto& second = FontCache::GetFont(copy.getData(), copy.getSize());

    EXPECT_EQ(FontCache::GetInstanceWithoutCreating()->GetNumEntries(), before + 1);
    EXPECT_NE(second.getTypefacePtr(), original.getTypefacePtr());
}

TEST(FontCacheTest, DataThatIsNoFontGivesTheDefaultFontInsteadOfFailing)
{
    // Static for the same reason: the entry for this address may outlast the test.
    static const char notAFont[] = "definitely not a font file";
    const auto& font = FontCache::GetFont(notAFont, sizeof(notAFont));
    EXPECT_FLOAT_EQ(font.getHeight(), 14.0f);
    EXPECT_GT(font.getStringWidthFloat("Gain"), 0.0f) << "text in it is still measurable and visible";
    // The same address back means that the failed attempt was kept as an entry too.
    EXPECT_EQ(&FontCache::GetFont(notAFont, sizeof(notAFont)), &font) << "and it is not tried again";
}

TEST(FontCacheTest, PopoverContentsTakeTheirFontsFromTheCache)
{
    const auto& latoRegular =
        FontCache::GetFont(BinaryData::LatoRegular_ttf, static_cast<size_t>(BinaryData::LatoRegular_ttfSize));
    const auto& latoBold =
        FontCache::GetFont(BinaryData::LatoBold_ttf, static_cast<size_t>(BinaryData::LatoBold_ttfSize));

    // The popover's font is held by value and the cached one by reference. They may differ in
    // height, so the typeface pointers are compared and not the fonts.
    struct Case
    {
        const char* name;
        juce::Font font;
        const juce::Font& cached;
    };
    const Case cases[] = {
        {"help title", Vantor::HelpPopoverContent::DefaultTitleFont(), LatoBlack()},
        {"help body", Vantor::HelpPopoverContent::DefaultBodyFont(), latoRegular},
        {"value title", Vantor::ValuePopoverContent::DefaultTitleFont(), LatoBlack()},
        {"value", Vantor::ValuePopoverContent::DefaultValueFont(), LatoBlack()},
        {"value units", Vantor::ValuePopoverContent::DefaultUnitsFont(), latoBold},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.font.getTypefacePtr(), c.cached.getTypefacePtr());
        // Setting 12 points must leave the height as it is. The height that matches 12 pt depends
        // on the typeface, so no fixed number is expected.
        EXPECT_NEAR(c.font.withPointHeight(12.0f).getHeight(), c.font.getHeight(), 1.0e-4) << "12 pt";
    }
}

TEST(FontCacheTest, EmbeddedTypefacesMeasureAndDrawAsTheFrameworksOwn)
{
    struct Case
    {
        const char* name;
        const void* data;
        int size;
    };
    const Case cases[] = {
        {"Lato Black", BinaryData::LatoBlack_ttf, BinaryData::LatoBlack_ttfSize},
        {"Lato Regular", BinaryData::LatoRegular_ttf, BinaryData::LatoRegular_ttfSize},
    };
    // Kerned pairs, digits, punctuation, an accented letter and a space.
    const juce::String text = juce::CharPointer_UTF8("AVATAR To. Wave -12.5 dB \xc3\x84");

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both typefaces are built from the same bytes, so a difference comes from how they are
        // read and not from the data.
        const auto ours = FontCache::CreateTypeface(c.data, static_cast<size_t>(c.size));
        const auto framework = juce::Typeface::createSystemTypefaceFor(c.data, static_cast<size_t>(c.size));
        ASSERT_NE(ours, nullptr);
        ASSERT_NE(framework, nullptr);

        EXPECT_EQ(ours->getName(), framework->getName());
        EXPECT_EQ(ours->getStyle(), framework->getStyle());
        EXPECT_FLOAT_EQ(ours->getAscent(), framework->getAscent());
        EXPECT_FLOAT_EQ(ours->getStringWidth(text), framework->getStringWidth(text));

        juce::Array<int> ourGlyphs, frameworkGlyphs;
        juce::Array<float> ourOffsets, frameworkOffsets;
        // The offsets hold one value more than the glyphs: the position after the last one.
        // Comparing them also covers kerning, which the glyph numbers do not show.
        ours->getGlyphPositions(text, ourGlyphs, ourOffsets);
        framework->getGlyphPositions(text, frameworkGlyphs, frameworkOffsets);
        EXPECT_EQ(ourGlyphs, frameworkGlyphs);
        // Asserted, because the loop below indexes both arrays with one counter.
        ASSERT_EQ(ourOffsets.size(), frameworkOffsets.size());
        for (int i = 0; i < ourOffsets.size(); ++i)
            EXPECT_FLOAT_EQ(ourOffsets[i], frameworkOffsets[i]) << i;

        // Outlines are compared by the four edges of their bounds, in units of a font of height 1.
        for (const auto glyph : ourGlyphs)
        {
            juce::Path ourPath, frameworkPath;
            ours->getOutlineForGlyph(glyph, ourPath);
            framework->getOutlineForGlyph(glyph, frameworkPath);
            const auto a = ourPath.getBounds(), b = frameworkPath.getBounds();
            EXPECT_NEAR(a.getX(), b.getX(), 1e-5f) << glyph;
            EXPECT_NEAR(a.getY(), b.getY(), 1e-5f) << glyph;
            EXPECT_NEAR(a.getRight(), b.getRight(), 1e-5f) << glyph;
            EXPECT_NEAR(a.getBottom(), b.getBottom(), 1e-5f) << glyph;
        }

        // Every ordered pair of printable Latin-1 characters kerns as the framework's does:
        // each line holds one character beside every other, on both sides.
        juce::Array<juce::juce_wchar> characters;
        // Leaves out 0x7f to 0xa0, the control codes and the no-break space. 95 characters remain
        // on each side of that gap, 190 in all.
        for (juce::juce_wchar ch = 0x20; ch < 0x100; ++ch)
            if (ch < 0x7f || ch > 0xa0)
                characters.add(ch);
        for (const auto left : characters)
        {
            // For left A the line runs A, first, A, second and so on, so it holds both A before x
            // and x before A for each x: 380 characters per line.
            juce::String line;
            for (const auto right : characters)
                line << juce::String::charToString(left) << juce::String::charToString(right);
            juce::Array<int> ourLineGlyphs, frameworkLineGlyphs;
            juce::Array<float> ourLine, frameworkLine;
            ours->getGlyphPositions(line, ourLineGlyphs, ourLine);
            framework->getGlyphPositions(line, frameworkLineGlyphs, frameworkLine);
            ASSERT_EQ(ourLine.size(), frameworkLine.size());
            int differing = -1;
            // Stops at the first mismatch. Offsets add up along the line and rounding grows with
            // them, so the tolerance does too: 1e-5 up to an offset of 1, but 0.002 at 200.
            for (int i = 0; i < ourLine.size() && differing < 0; ++i)
                if (std::abs(ourLine[i] - frameworkLine[i]) > 1e-5f * juce::jmax(1.0f, frameworkLine[i]))
                    differing = i;
            EXPECT_EQ(differing, -1) << "pairs with U+" << juce::String::toHexString((int)left);
        }
    }
}

TEST(FontCacheTest, EmbeddedGlyphEdgeTablesCoverWhatTheirOutlinesDoWhenBuiltAndWhenKept)
{
    const auto typeface = FontCache::CreateTypeface(BinaryData::LatoBold_ttf,
                                                    static_cast<size_t>(BinaryData::LatoBold_ttfSize));
    // A plain view into the typeface, valid only while typeface is alive; it gives access to the
    // count of kept tables.
    auto* embedded = dynamic_cast<Vantor::EmbeddedTypeface*>(typeface.get());
    ASSERT_NE(embedded, nullptr);

    struct Case
    {
        juce::juce_wchar character;
        float height;
        float horizontalScale;
    };
    // Heights the strips use, one squeezed by fitted text, and a space, which has no outline.
    const Case cases[] = {{'W', 16.770185f, 1.0f},
                          {'g', 12.42236f, 1.0f},
                          {'0', 9.3168f, 1.0f},
                          {'0', 9.3168f, 0.8f},
                          {' ', 14.0f, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String::charToString(c.character) + " at " + juce::String(c.height));
        // The outline has a height of 1, so the scale is the font height. Squeezed text narrows x
        // only: 9.3168 * 0.8 is about 7.45. The two rows for 0 share a height, so a table kept for
        // one must not be given to the other.
        const auto transform = juce::AffineTransform::scale(c.height * c.horizontalScale, c.height);
        juce::Path outline;
        typeface->getOutlineForGlyph((int)c.character, outline);
        // Stays null for an empty outline, as with the space. Otherwise the table is built
        // straight from the path, over whole-pixel bounds widened by one pixel left and right.
        std::unique_ptr<juce::EdgeTable> expected;
        if (!outline.isEmpty())
            expected = std::make_unique<juce::EdgeTable>(
                outline.getBoundsTransformed(transform).getSmallestIntegerContainer().expanded(1, 0), outline,
                transform);

        // The same request twice: the first has to build the table, the second can take the kept
        // one, and both must match the reference exactly.
        for (const auto* ask : {"built", "kept"})
        {
            SCOPED_TRACE(ask);
            // The caller owns the returned table and deletes it here, so a kept table has to be
            // handed out as a copy.
            const std::unique_ptr<juce::EdgeTable> table(
                typeface->getEdgeTableForGlyph((int)c.character, transform, c.height));
            // Both must be null or neither, which also guards the use of expected below.
            ASSERT_EQ(table == nullptr, expected == nullptr);
            if (table != nullptr)
            {
                EXPECT_EQ(table->getMaximumBounds(), expected->getMaximumBounds());
            }
            EXPECT_EQ(CoverageRuns::Of(table.get()), CoverageRuns::Of(expected.get()));
        }
    }

    // A glyph asked for in place is built there, and not kept.
    const auto keptBefore = embedded->GetNumKeptEdgeTables();
    // Rotated by 0.5 radians and moved by a fractional 30.5 px, so the coverage fits this one
    // position and would be of no use for another.
    const auto placed = juce::AffineTransform::scale(12.0f).rotated(0.5f).translated(30.5f, 7.0f);
    juce::Path w;
    typeface->getOutlineForGlyph('W', w);
    const juce::EdgeTable expectedPlaced(
        w.getBoundsTransformed(placed).getSmallestIntegerContainer().expanded(1, 0), w, placed);
    const std::unique_ptr<juce::EdgeTable> inPlace(typeface->getEdgeTableForGlyph('W', placed, 12.0f));
    ASSERT_NE(inPlace, nullptr);
    EXPECT_EQ(CoverageRuns::Of(inPlace.get()), CoverageRuns::Of(&expectedPlaced));
    EXPECT_EQ(embedded->GetNumKeptEdgeTables(), keptBefore);

    // Sizes past the most kept drop the kept tables rather than growing without end.
    for (size_t i = 0; i <= Vantor::EmbeddedTypeface::kMaxKeptEdgeTables; ++i)
    {
        const auto height = 6.0f + 0.01f * (float)i;
        std::unique_ptr<juce::EdgeTable>(
            typeface->getEdgeTableForGlyph('.', juce::AffineTransform::scale(height), height));
    }
    // Above zero, because the latest table is kept after older ones are dropped.
    EXPECT_GT(embedded->GetNumKeptEdgeTables(), 0u);
    EXPECT_LE(embedded->GetNumKeptEdgeTables(), Vantor::EmbeddedTypeface::kMaxKeptEdgeTables);
}

TEST(FontCacheTest, ACharacterTheFaceLacksIsDrawnFromTheFallbackFaceNotAsABox)
{
    // The seven-segment face has digits and no bar: the beats display's "5|4|1|000" needs one.
    const auto face =
        FontCache::CreateTypeface(BinaryData::DSEG7ClassicMiniRegular_ttf,
                                  static_cast<size_t>(BinaryData::DSEG7ClassicMiniRegular_ttfSize));
    ASSERT_NE(face, nullptr);
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    // One glyph per character is expected, so index 1 is the bar and index 0 the digit 5.
    face->getGlyphPositions("5|4", glyphs, offsets);
    ASSERT_EQ(glyphs.size(), 3);
    juce::Path bar, digit;
    // The outline is asked of the same face that gave the glyph number, so the face itself has to
    // lead a borrowed glyph to the fallback.
    ASSERT_TRUE(face->getOutlineForGlyph(glyphs[1], bar));
    ASSERT_TRUE(face->getOutlineForGlyph(glyphs[0], digit));
    const auto bounds = bar.getBounds();
    // A box would be much wider for its height; a width below 0.3 of the height only fits an
    // upright stroke.
    EXPECT_LT(bounds.getWidth(), 0.3f * bounds.getHeight()) << "a bar, not the face's empty box";
    // The distance from one offset to the next is the advance of the glyph between them, here the
    // bar's. At zero, the 4 would be drawn on top of it.
    EXPECT_GT(offsets[2] - offsets[1], 0.0f) << "it takes its room on the line";
    EXPECT_FALSE(digit.isEmpty());
}
