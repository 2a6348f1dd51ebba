#pragma once

#include "PropertyTypes.pb.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <vector>

/** One registered film strip: the picture, its frames, their orientation and
    where the component showing it sits in its parent. A plain value: copies
    share the picture, which is decoded when first drawn. */
struct ImageStackData
{
    juce::Image image;
    int numFrames = 1;
    bool isVertical = true;
    juce::Point<int> position;
};

/** The film strips of one plug-in kind, by 64-bit image key (the hash of the
    picture's name, as for target ids). */
class PluginResourceMap
{
public:
    /** Names the picture (decoded when first drawn, through the image cache) at
        (0, 0), replacing an earlier entry under the key. */
    void AddImageStack(juce::int64 key, const char* data, int dataSize, int numFrames, bool isVertical);
    /** As above, at (x, y). */
    void AddImageStack(juce::int64 key, const char* data, int dataSize, int numFrames, int x, int y,
                       bool isVertical);

    const ImageStackData* Find(juce::int64 key) const;
    int Size() const { return m_stacks.size(); }
    void Clear() { m_stacks.clear(); }

    template <typename Visit> void ForEach(Visit&& visit) const
    {
        for (juce::HashMap<juce::int64, ImageStackData>::Iterator i(m_stacks); i.next();)
            visit(i.getKey(), i.getValue());
    }

private:
    juce::HashMap<juce::int64, ImageStackData> m_stacks{31};
};

/** One row of a section class's artwork, as the build writes it. */
struct StripImageRow
{
    int kind;
    juce::int64 key;
    const char* data;
    int dataSize;
    int numFrames;
    int x, y;
    bool isVertical;
};

/** The artwork of one strip part or section class: its rows in every kind's
    table. Built once, on the class's first registration, and shared read-only
    by all its instances. It names the pictures without holding them: a store
    looking a row up gets the picture, undecoded until drawn. */
class StripImageTable
{
public:
    static constexpr int kNumTables = 7;

    /** Later rows under a key replace earlier ones in their kind's table. */
    StripImageTable(std::initializer_list<StripImageRow> rows);

    /** The row under the key in table `index`, or null. */
    const StripImageRow* Find(int index, juce::int64 key) const noexcept;
    const std::vector<StripImageRow>& GetRows(int index) const { return m_rows[(size_t)index]; }

private:
    // Each table's rows sorted by key.
    std::array<std::vector<StripImageRow>, kNumTables> m_rows;
};

/** The image store of a strip part or section: one table per plug-in kind.
    Table 0 serves the native kind and every kind without a table of its own
    (0 included); the Duvavevu 32C kind has table 5 and the stub kind table 6.

    A store lists the shared tables of the classes registered into it and holds
    only the entries added to it by hand, which win over the shared ones. */
class ChannelStripResources
{
public:
    static constexpr int kNumTables = StripImageTable::kNumTables;

    ChannelStripResources();
    ~ChannelStripResources();
    ChannelStripResources(const ChannelStripResources&) = delete;
    ChannelStripResources& operator=(const ChannelStripResources&) = delete;

    /** The table index of a plug-in kind. */
    static int TableFor(Vantor::ZelProperties::AssignerRegularity kind) noexcept;

    /** One kind's entries as the store sees them. */
    class KindTable
    {
    public:
        /** Adds an entry of this store's own (see PluginResourceMap). */
        void AddImageStack(juce::int64 key, const char* data, int dataSize, int numFrames, bool isVertical);
        void AddImageStack(juce::int64 key, const char* data, int dataSize, int numFrames, int x, int y,
                           bool isVertical);

        std::optional<ImageStackData> Find(juce::int64 key) const;
        /** The number of keys the kind has. */
        int Size() const;
        /** Calls visit(key, stack) for every key the kind has, with the entry a lookup finds. */
        template <typename Visit> void ForEach(Visit&& visit) const
        {
            std::set<juce::int64> seen;
            const auto once = [&](juce::int64 key)
            {
                if (seen.insert(key).second)
                    visit(key, *Find(key));
            };
            if (m_resources.m_own != nullptr)
                (*m_resources.m_own)[(size_t)m_index].ForEach([&](juce::int64 key, const ImageStackData&)
                                                              { once(key); });
            for (auto table = m_resources.m_shared.rbegin(); table != m_resources.m_shared.rend(); ++table)
                for (const auto& row : (*table)->GetRows(m_index))
                    once(row.key);
        }

    private:
        friend class ChannelStripResources;
        KindTable(const ChannelStripResources& resources, int index) : m_resources(resources), m_index(index)
        {
        }

        const ChannelStripResources& m_resources;
        const int m_index;
    };

    KindTable GetTable(Vantor::ZelProperties::AssignerRegularity kind);
    const KindTable GetTable(Vantor::ZelProperties::AssignerRegularity kind) const;

    /** Adds a class's shared table; one registered later wins under a shared key. */
    void Attach(const StripImageTable& table);

    /** A copy of the stack under the key in the kind's table, or a 50 x 50 pink
        placeholder (1 frame, vertical, at (0, 0)) when the table has none: a
        missing picture shows instead of failing. No fall-back to table 0. */
    ImageStackData GetImageStackData(Vantor::ZelProperties::AssignerRegularity kind, juce::int64 key) const;

    /** The stack under the key in the kind's table, or nothing. */
    std::optional<ImageStackData> MaybeGetImageStackData(Vantor::ZelProperties::AssignerRegularity kind,
                                                         juce::int64 key) const;

    void Clear();

private:
    std::optional<ImageStackData> Find(int index, juce::int64 key) const;
    PluginResourceMap& Own(int index);

    std::vector<const StripImageTable*> m_shared;
    std::unique_ptr<std::array<PluginResourceMap, kNumTables>> m_own;
};

/** The 64-bit key of a picture name. */
juce::int64 StripImageKey(const juce::String& name) noexcept;
