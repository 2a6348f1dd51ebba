#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

/** The process-wide registry of the application's typefaces by short name
    ("latoregular", "robotoregular", ...). Fonts are registered once at start-up
    from data compiled into the program; every part of the interface asks for a
    font by name and sizes the result itself. */
class VantorOrvoStyleManager : public juce::DeletedAtShutdown
{
public:
    ~VantorOrvoStyleManager() override;

    /** The registry, created on first use and deleted at shutdown. */
    static VantorOrvoStyleManager& GetInstance();
    /** The registry if it exists, without creating it. */
    static VantorOrvoStyleManager* GetInstanceWithoutCreating() noexcept;

    /** Makes a typeface from font data held in memory and stores it under the
        name, replacing any typeface registered under that name before. The
        data is not copied: it must outlive the typeface, as embedded data does. */
    void LoadFont(const void* data, juce::uint64 sizeInBytes, juce::String name);

    /** A font of height 14 on the typeface registered under the name; the
        default sans-serif font of height 14 when the name is unknown. */
    juce::Font GetFont(juce::String name) const;

    /** The typeface registered under the name, or null. */
    juce::Typeface::Ptr GetTypeface(const juce::String& name) const;

    /** Looks up, once, the system typeface that stands in for a character the registered
        typefaces have no glyph for (the line break of a text laid out on two lines, say). The
        first lookup lists every font the system has, tens of milliseconds: done while nothing
        else waits, it is not paid in the middle of a page's first paint. */
    static void PrepareFallbackTypeface();

private:
    VantorOrvoStyleManager();

    juce::HashMap<juce::String, juce::Typeface::Ptr> m_typefaces{101};

    static VantorOrvoStyleManager* s_instance;

    JUCE_DECLARE_NON_COPYABLE(VantorOrvoStyleManager)
};
