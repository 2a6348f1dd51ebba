#pragma once

#include <juce_core/juce_core.h>

/** Text from outside (a path, a name, a peer's words) made safe to write into a run log, whose
    lines are "time | level | source | message": a line break in it would start a line of the
    sender's making. Control characters become escapes ("\n", "\r", "\t", "\x1B", "\u2028");
    all else stays as it is. */
namespace LogText
{
juce::String Escape(const juce::String& text);
} // namespace LogText
