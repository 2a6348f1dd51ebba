#include "VantorTargetHash.h"

juce::int64 VantorTargetHash(const juce::String& text) noexcept
{
    juce::uint64 h = 0;
    const auto* bytes = text.getCharPointer().getAddress();

    // A byte below 0x80 is a whole character, its own code: paths are ASCII and hash a byte at a
    // time without decoding. Anything else is decoded as a character.
    while (*bytes != 0)
    {
        const auto byte = (juce::uint8)*bytes;

        if (byte < 0x80)
        {
            h = h * 101u + byte;
            ++bytes;
            continue;
        }

        juce::CharPointer_UTF8 t(bytes);
        h = h * 101u + (juce::uint64)(juce::uint32)t.getAndAdvance();
        bytes = t.getAddress();
    }

    return (juce::int64)h;
}
