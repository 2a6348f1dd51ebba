#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

namespace Vantor
{
/** Fonts made from font files compiled into the program, once per file: every
    caller that asks for the same embedded data gets the same font, and the
    typeface behind it is created on the first request only. Needs no name and
    no registration step, so static font constants can use it. */
class FontCache : public juce::DeletedAtShutdown
{
public:
    ~FontCache() override;

    /** The cached font of height 14 for the data, keyed by the data's address
        (the size is not compared). The reference stays valid until the cache
        is deleted at shutdown; callers copy it and set their own height. */
    static const juce::Font& GetFont(const void* data, size_t sizeInBytes);

    /** The cache if it exists, without creating it. */
    static FontCache* GetInstanceWithoutCreating() noexcept { return s_instance; }
    /** How many fonts (and typefaces) the cache has made so far. */
    int GetNumEntries() const;

    /** A typeface made from font data held in memory, or null when the data
        is no font the platform can read. The data is read in place: it must
        outlive the typeface (the embedded fonts live as long as the program). */
    static juce::Typeface::Ptr CreateTypeface(const void* data, size_t sizeInBytes);

private:
    FontCache() = default;

    struct Entry
    {
        juce::Font font;
        const void* data;
    };

    const juce::Font& Find(const void* data, size_t sizeInBytes);

    juce::OwnedArray<Entry> m_entries;
    juce::CriticalSection m_lock;

    static FontCache* s_instance;

    JUCE_DECLARE_NON_COPYABLE(FontCache)
};
} // namespace Vantor
