#include "VantorOrvoStyleManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
/** The framework's memory-font loader dereferences the face of data FreeType
    could not open, so data is tried here first. */
bool IsReadableFontData(const void* data, juce::uint64 sizeInBytes)
{
    if (data == nullptr || sizeInBytes == 0)
        return false;

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;

    FT_Face face = nullptr;
    const auto opened = FT_New_Memory_Face(library, static_cast<const FT_Byte*>(data),
                                           static_cast<FT_Long>(sizeInBytes), 0, &face) == 0;
    if (opened)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return opened;
}
} // namespace

VantorOrvoStyleManager* VantorOrvoStyleManager::s_instance = nullptr;

VantorOrvoStyleManager::VantorOrvoStyleManager() = default;

VantorOrvoStyleManager::~VantorOrvoStyleManager()
{
    m_typefaces.clear();
    if (s_instance == this)
        s_instance = nullptr;
}

VantorOrvoStyleManager& VantorOrvoStyleManager::GetInstance()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (s_instance == nullptr)
        s_instance = new VantorOrvoStyleManager(); // deleted at shutdown by the framework
    return *s_instance;
}

VantorOrvoStyleManager* VantorOrvoStyleManager::GetInstanceWithoutCreating() noexcept
{
    return s_instance;
}

void VantorOrvoStyleManager::LoadFont(const void* data, juce::uint64 sizeInBytes, juce::String name)
{
    // Data that gives no typeface leaves the name registered without one, and
    // GetFont then falls back to the default font instead of drawing nothing.
    juce::Typeface::Ptr typeface;
    if (IsReadableFontData(data, sizeInBytes))
        typeface = juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(sizeInBytes));
    if (typeface != nullptr && typeface->getName().isEmpty())
        typeface = nullptr;

    m_typefaces.set(name, typeface);
}

juce::Typeface::Ptr VantorOrvoStyleManager::GetTypeface(const juce::String& name) const
{
    if (!m_typefaces.contains(name))
        return nullptr;
    return m_typefaces[name];
}

juce::Font VantorOrvoStyleManager::GetFont(juce::String name) const
{
    constexpr float defaultHeight = 14.0f;
    if (auto typeface = GetTypeface(name))
        return juce::Font(typeface).withHeight(defaultHeight);
    return juce::Font(defaultHeight);
}
