/*
 * Resolves a plug-in kind and a picture key to an image with its layout. TableFor reduces the kind
 * to an index from 0 to 6; Find then searches the store's own entries, and after them the attached
 * shared tables from latest to earliest. Shared tables hold only sorted rows, and the picture is
 * requested from StripPicture at lookup. They are attached by address, so they must outlive their
 * use by the store.
 */
#include "ChannelStripResources.h"

#include "StripPicture.h"
#include "VantorTargetHash.h"

#include <algorithm>

using Vantor::ZelProperties::AssignerRegularity;

void PluginResourceMap::AddImageStack(juce::int64 key, const char* data, int dataSize, int numFrames,
                                      bool isVertical)
{
    AddImageStack(key, data, dataSize, numFrames, 0, 0, isVertical);
}

void PluginResourceMap::AddImageStack(juce::int64 key, const char* data, int dataSize, int numFrames, int x,
                                      int y, bool isVertical)
{
    // A part has its kind's pictures made ready itself: a page gathering what it makes leaves
    // the tables' pictures of every kind alone.
    const StripPicture::NotGathered notGathered;
    m_stacks.set(key, ImageStackData{StripPicture::FromPng(data, dataSize), numFrames, isVertical,
                                     juce::Point<int>(x, y)});
}

// The pointer leads into the map itself: it must not be used after Clear, and adding under the
// same key changes what it points to.
const ImageStackData* PluginResourceMap::Find(juce::int64 key) const
{
    // getReference would insert a missing key; it is only reached for a present one.
    if (!m_stacks.contains(key))
        return nullptr;
    return &const_cast<juce::HashMap<juce::int64, ImageStackData>&>(m_stacks).getReference(key);
}

//==============================================================================
StripImageTable::StripImageTable(std::initializer_list<StripImageRow> rows)
{
    for (const auto& row : rows)
    {
        auto& table = m_rows[(size_t)ChannelStripResources::TableFor((AssignerRegularity)row.kind)];
        // Finds the first row whose key is not below the new one. An equal key is overwritten,
        // otherwise the row goes in at that spot: 7 added to 5 and 9 lands before 9. The table
        // thus stays sorted with one row per key, as Find needs.
        const auto at = std::lower_bound(table.begin(), table.end(), row.key,
                                         [](const StripImageRow& r, juce::int64 key) { return r.key < key; });
        if (at != table.end() && at->key == row.key)
            *at = row;
        else
            table.insert(at, row);
    }
    // No rows are added after construction, so the spare capacity left by the inserts can be given
    // back.
    for (auto& table : m_rows)
        table.shrink_to_fit();
}

const StripImageRow* StripImageTable::Find(int index, juce::int64 key) const noexcept
{
    const auto& table = m_rows[(size_t)index];
    const auto at = std::lower_bound(table.begin(), table.end(), key,
                                     [](const StripImageRow& r, juce::int64 k) { return r.key < k; });
    // lower_bound may stop at the next larger key or at the end, so the key is checked before the
    // row is returned.
    return at != table.end() && at->key == key ? &*at : nullptr;
}

//==============================================================================
void ChannelStripResources::KindTable::AddImageStack(juce::int64 key, const char* data, int dataSize,
                                                     int numFrames, bool isVertical)
{
    AddImageStack(key, data, dataSize, numFrames, 0, 0, isVertical);
}

void ChannelStripResources::KindTable::AddImageStack(juce::int64 key, const char* data, int dataSize,
                                                     int numFrames, int x, int y, bool isVertical)
{
    // Only a non-const store hands out a table that adds.
    const_cast<ChannelStripResources&>(m_resources)
        .Own(m_index)
        .AddImageStack(key, data, dataSize, numFrames, x, y, isVertical);
}

std::optional<ImageStackData> ChannelStripResources::KindTable::Find(juce::int64 key) const
{
    return m_resources.Find(m_index, key);
}

int ChannelStripResources::KindTable::Size() const
{
    // Counted by visiting, because a key can be in several tables and must count once; adding up
    // the table sizes would give too much.
    int size = 0;
    ForEach([&size](juce::int64, const ImageStackData&) { ++size; });
    return size;
}

//==============================================================================
ChannelStripResources::ChannelStripResources()
{
    // Paired with the Release in the destructor. Copying is deleted, so no store can release
    // without having retained.
    StripPicture::Retain();
}

ChannelStripResources::~ChannelStripResources()
{
    StripPicture::Release();
}

// Kinds not listed share table 0, so an entry added for one of them is found for all of them.
int ChannelStripResources::TableFor(AssignerRegularity kind) noexcept
{
    switch ((int)kind)
    {
    case 104:
        return 1;
    case 113:
        return 2;
    case 120:
        return 3;
    case 142:
        return 4;
    case 151:
        return 5;
    case 148:
        return 6;
    default:
        return 0;
    }
}

ChannelStripResources::KindTable ChannelStripResources::GetTable(AssignerRegularity kind)
{
    return KindTable(*this, TableFor(kind));
}

const ChannelStripResources::KindTable ChannelStripResources::GetTable(AssignerRegularity kind) const
{
    // The const result keeps the adding methods, which are not const, from being called on it
    // directly.
    return KindTable(*this, TableFor(kind));
}

void ChannelStripResources::Attach(const StripImageTable& table)
{
    // Registering a class again makes its table the latest, as re-adding its rows would.
    m_shared.erase(std::remove(m_shared.begin(), m_shared.end(), &table), m_shared.end());
    // Only the address is kept. The end of the list has the highest priority, as Find walks it
    // backwards.
    m_shared.push_back(&table);
}

PluginResourceMap& ChannelStripResources::Own(int index)
{
    // The seven maps are made together on the first entry added by hand; a store that only
    // attaches shared tables never allocates them.
    if (m_own == nullptr)
        m_own = std::make_unique<std::array<PluginResourceMap, kNumTables>>();
    return (*m_own)[(size_t)index];
}

std::optional<ImageStackData> ChannelStripResources::Find(int index, juce::int64 key) const
{
    // Own entries are searched first, so they win whatever the order in which tables were attached
    // or entries added.
    if (m_own != nullptr)
        if (auto* stack = (*m_own)[(size_t)index].Find(key))
            return *stack;
    for (auto table = m_shared.rbegin(); table != m_shared.rend(); ++table)
        if (auto* row = (*table)->Find(index, key))
        {
            const StripPicture::NotGathered notGathered;
            return ImageStackData{StripPicture::FromPng(row->data, row->dataSize),
                                  row->numFrames,
                                  row->isVertical,
                                  {row->x, row->y}};
        }
    return std::nullopt;
}

ImageStackData ChannelStripResources::GetImageStackData(AssignerRegularity kind, juce::int64 key) const
{
    if (auto stack = Find(TableFor(kind), key))
        return std::move(*stack);

    // The image is created without clearing its pixels, so the fill on the next line is what gives
    // them defined content.
    juce::Image placeholder(juce::Image::ARGB, 50, 50, false);
    placeholder.clear(placeholder.getBounds(), juce::Colours::pink);
    return ImageStackData{placeholder, 1, true, {}};
}

std::optional<ImageStackData> ChannelStripResources::MaybeGetImageStackData(AssignerRegularity kind,
                                                                            juce::int64 key) const
{
    return Find(TableFor(kind), key);
}

// Drops the own entries and the list of shared tables, not the tables themselves. Lookups find
// nothing until a table is attached or an entry added again.
void ChannelStripResources::Clear()
{
    m_shared.clear();
    m_own.reset();
}

juce::int64 StripImageKey(const juce::String& name) noexcept
{
    return VantorTargetHash(name);
}
