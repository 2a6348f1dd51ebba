#include "VantorTargetHash.h"

juce::int64 VantorTargetHash(const juce::String& text) noexcept
{
    juce::uint64 h = 0;

    for (auto t = text.getCharPointer(); !t.isEmpty();)
        h = h * 101u + (juce::uint64)(juce::uint32)t.getAndAdvance();

    return (juce::int64)h;
}
