#pragma once

#include <juce_core/juce_core.h>

/** The 64-bit target id of a text: a full view-model path, a command name,
    "system" or "meters".

    h = h * 101 + code point over the text's Unicode code points, in wrapping
    unsigned 64-bit arithmetic, read back as a signed value. Both ends of the
    link compute ids this way, so it must never change.
*/
juce::int64 VantorTargetHash(const juce::String& text) noexcept;

/** The target id of the path `leaf` below `base` (base, a dot, then leaf; the leaf alone below
    an empty base), without building that path. */
juce::int64 VantorTargetHash(const juce::String& base, const juce::String& leaf) noexcept;

/** The text whose hash addresses every system payload (login, heartbeat, ...). */
inline constexpr const char* systemTarget = "system";

/** The path under which meter data is requested and meter datagrams arrive. */
inline constexpr const char* meterTarget = "meters";
