#include "ChannelStripResources.h"

#include "VantorTargetHash.h"

using Vantor::ZelProperties::AssignerRegularity;

void PluginResourceMap::AddImageStack(juce::int64 key, const char* data, int dataSize, int numFrames,
                                      bool isVertical)
{
    AddImageStack(key, data, dataSize, numFrames, 0, 0, isVertical);
}

void PluginResourceMap::AddImageStack(juce::int64 key, const char* data, int dataSize, int numFrames, int x,
                                      int y, bool isVertical)
{
    m_stacks.set(key, ImageStackData{juce::ImageCache::getFromMemory(data, dataSize), numFrames, isVertical,
                                     juce::Point<int>(x, y)});
}

const ImageStackData* PluginResourceMap::Find(juce::int64 key) const
{
    // getReference would insert a missing key; it is only reached for a present one.
    if (!m_stacks.contains(key))
        return nullptr;
    return &const_cast<juce::HashMap<juce::int64, ImageStackData>&>(m_stacks).getReference(key);
}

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

PluginResourceMap& ChannelStripResources::GetTable(AssignerRegularity kind)
{
    return m_tables[(size_t)TableFor(kind)];
}

const PluginResourceMap& ChannelStripResources::GetTable(AssignerRegularity kind) const
{
    return m_tables[(size_t)TableFor(kind)];
}

ImageStackData ChannelStripResources::GetImageStackData(AssignerRegularity kind, juce::int64 key) const
{
    if (auto* stack = GetTable(kind).Find(key))
        return *stack;

    juce::Image placeholder(juce::Image::ARGB, 50, 50, false);
    placeholder.clear(placeholder.getBounds(), juce::Colours::pink);
    return ImageStackData{placeholder, 1, true, {}};
}

std::optional<ImageStackData> ChannelStripResources::MaybeGetImageStackData(AssignerRegularity kind,
                                                                            juce::int64 key) const
{
    if (auto* stack = GetTable(kind).Find(key))
        return *stack;
    return std::nullopt;
}

void ChannelStripResources::Clear()
{
    for (auto& table : m_tables)
        table.Clear();
}

juce::int64 StripImageKey(const juce::String& name) noexcept
{
    return VantorTargetHash(name);
}
