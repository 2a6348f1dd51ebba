#pragma once

#include "PropertyTypes.pb.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>

/** One registered film strip: the decoded picture, its frames, their
    orientation and where the component showing it sits in its parent.
    A plain value: copies share the picture. */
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
    /** Decodes the picture (through the image cache) and stores it at (0, 0),
        replacing an earlier entry under the key. */
    void AddImageStack(juce::int64 key, const char* data, int dataSize, int numFrames, bool isVertical);
    /** As above, at (x, y). */
    void AddImageStack(juce::int64 key, const char* data, int dataSize, int numFrames, int x, int y,
                       bool isVertical);

    const ImageStackData* Find(juce::int64 key) const;
    int Size() const { return m_stacks.size(); }
    void Clear() { m_stacks.clear(); }

private:
    juce::HashMap<juce::int64, ImageStackData> m_stacks{31};
};

/** The image store of a strip part or section: one table per plug-in kind.
    Table 0 serves the native kind and every kind without a table of its own
    (0 included); the Duvavevu 32C kind has table 5 and the stub kind table 6. */
class ChannelStripResources
{
public:
    static constexpr int kNumTables = 7;

    /** The table index of a plug-in kind. */
    static int TableFor(Vantor::ZelProperties::AssignerRegularity kind) noexcept;

    PluginResourceMap& GetTable(Vantor::ZelProperties::AssignerRegularity kind);
    const PluginResourceMap& GetTable(Vantor::ZelProperties::AssignerRegularity kind) const;

    /** A copy of the stack under the key in the kind's table, or a 50 x 50 pink
        placeholder (1 frame, vertical, at (0, 0)) when the table has none: a
        missing picture shows instead of failing. No fall-back to table 0. */
    ImageStackData GetImageStackData(Vantor::ZelProperties::AssignerRegularity kind, juce::int64 key) const;

    /** The stack under the key in the kind's table, or nothing. */
    std::optional<ImageStackData> MaybeGetImageStackData(Vantor::ZelProperties::AssignerRegularity kind,
                                                         juce::int64 key) const;

    void Clear();

private:
    std::array<PluginResourceMap, kNumTables> m_tables;
};

/** The 64-bit key of a picture name. */
juce::int64 StripImageKey(const juce::String& name) noexcept;
