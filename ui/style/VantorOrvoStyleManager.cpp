#include "VantorOrvoStyleManager.h"

#include "FontCache.h"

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
    m_typefaces.set(name, Vantor::FontCache::CreateTypeface(data, static_cast<size_t>(sizeInBytes)));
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

void VantorOrvoStyleManager::PrepareFallbackTypeface()
{
    // The framework keeps the typeface, and the list of the system's fonts behind it, from now on.
    const juce::Font fallback(juce::Font::getFallbackFontName(), juce::Font::getFallbackFontStyle(), 10.0f);
    fallback.getTypefacePtr();
}
