#pragma once

#include <juce_graphics/juce_graphics.h>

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

    bool loadGlyphIfPossible(juce::juce_wchar character) override;

private:
    struct Face;
    explicit EmbeddedTypeface(std::unique_ptr<Face> face);

    std::unique_ptr<Face> m_face;
    juce::CriticalSection m_faceLock; // FreeType faces are not for concurrent use

    JUCE_DECLARE_NON_COPYABLE(EmbeddedTypeface)
};
} // namespace Vantor
