#include "VantorTargetHash.h"

#include <cstring>

namespace
{
/** Continues `h` over the characters of `text`, decoding each one. */
juce::uint64 HashDecoding(juce::uint64 h, const char* text) noexcept
{
    juce::CharPointer_UTF8 t(text);

    while (!t.isEmpty())
        h = h * 101u + (juce::uint64)(juce::uint32)t.getAndAdvance();

    return h;
}

/** Continues `h` over the characters of `text`. */
juce::uint64 Hash(juce::uint64 h, const char* text) noexcept
{
    // A byte below 0x80 is a whole character, its own code: paths are ASCII and hash a byte at a
    // time without decoding. Four bytes go in a step as h * 101^4 + b0 * 101^3 + ... + b3, the
    // same sum, so that the products of a step do not wait for one another.
    constexpr juce::uint64 p1 = 101u, p2 = p1 * p1, p3 = p2 * p1, p4 = p3 * p1;
    const auto* bytes = reinterpret_cast<const juce::uint8*>(text);
    const auto size = std::strlen(text);
    const auto start = h;

    unsigned int seen = 0; // every byte OR-ed together: tells whether one is 0x80 or above
    size_t i = 0;

    for (; i + 4 <= size; i += 4)
    {
        h = h * p4 + bytes[i] * p3 + bytes[i + 1] * p2 + bytes[i + 2] * p1 + bytes[i + 3];
        seen |= (unsigned int)(bytes[i] | bytes[i + 1] | bytes[i + 2] | bytes[i + 3]);
    }

    for (; i < size; ++i)
    {
        h = h * p1 + bytes[i];
        seen |= bytes[i];
    }

    return seen < 0x80 ? h : HashDecoding(start, text);
}
} // namespace

juce::int64 VantorTargetHash(const juce::String& text) noexcept
{
    return (juce::int64)Hash(0, text.getCharPointer().getAddress());
}

juce::int64 VantorTargetHash(const juce::String& base, const juce::String& leaf) noexcept
{
    const auto* leafText = leaf.getCharPointer().getAddress();

    if (base.isEmpty())
        return (juce::int64)Hash(0, leafText);

    return (juce::int64)Hash(Hash(0, base.getCharPointer().getAddress()) * 101u + '.', leafText);
}
