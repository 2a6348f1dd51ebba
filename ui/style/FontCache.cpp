#include "FontCache.h"

#include "EmbeddedTypeface.h"

namespace Vantor
{
namespace
{
constexpr float kDefaultHeight = 14.0f;
} // namespace

FontCache* FontCache::s_instance = nullptr;

FontCache::~FontCache()
{
    if (s_instance == this)
        s_instance = nullptr;

    const juce::ScopedLock lock(m_lock);
    for (int i = m_entries.size(); --i >= 0;)
        m_entries.remove(i, true);
}

juce::Typeface::Ptr FontCache::CreateTypeface(const void* data, size_t sizeInBytes)
{
    // Read directly: the framework's memory typeface would first scan every
    // installed system font, which the embedded fonts never need.
    auto typeface = EmbeddedTypeface::Create(data, sizeInBytes);
    if (typeface != nullptr && typeface->getName().isEmpty())
        return nullptr;
    return typeface;
}

const juce::Font& FontCache::GetFont(const void* data, size_t sizeInBytes)
{
    // Every caller is on the main thread (static initialisation or the
    // message thread), so making the cache itself needs no lock.
    if (s_instance == nullptr)
        s_instance = new FontCache(); // deleted at shutdown by the framework
    return s_instance->Find(data, sizeInBytes);
}

int FontCache::GetNumEntries() const
{
    const juce::ScopedLock lock(m_lock);
    return m_entries.size();
}

const juce::Font& FontCache::Find(const void* data, size_t sizeInBytes)
{
    const juce::ScopedLock lock(m_lock);

    for (auto* entry : m_entries)
        if (entry->data == data)
            return entry->font;

    // Data that is no readable font still gets an entry, with the default
    // typeface, so that it is not tried again and text stays visible.
    auto typeface = CreateTypeface(data, sizeInBytes);
    auto font =
        typeface != nullptr ? juce::Font(typeface).withHeight(kDefaultHeight) : juce::Font(kDefaultHeight);
    return m_entries.add(new Entry{font, data})->font;
}
} // namespace Vantor
