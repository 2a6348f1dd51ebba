#pragma once

#include <juce_core/juce_core.h>

#include <limits>

/** Measures how deeply a text nests, in one linear pass that keeps no stack, so that text from
    outside (a file, a peer's value) can be refused before the framework's XML and JSON readers
    see it: they go one call deeper per level, and a few tens of thousands of levels end the
    process. The limit is far above anything the programs write themselves.

    The measure never falls short of the depth those readers would reach; it may exceed it on
    malformed text, which the readers would refuse anyway.
*/
namespace NestingDepth
{
inline constexpr int kLimit = 64;
/** What `OfXml` gives for a text with a document type: its entities could expand into nesting
    that no pass over the text itself sees. */
inline constexpr int kUnbounded = std::numeric_limits<int>::max();

/** The deepest element nesting of an XML text. Start tags open a level, end tags close one,
    empty-element tags neither; comments, CDATA sections, processing instructions and quoted
    attribute values do not count. */
int OfXml(const juce::String& text);

/** The deepest nesting of arrays and objects in a JSON text; brackets and braces inside quoted
    strings (either quote) do not count. */
int OfJson(const juce::String& text);

inline bool XmlWithinLimit(const juce::String& text)
{
    return OfXml(text) <= kLimit;
}

/** The longest run of digits outside quoted strings (either quote) in a JSON text. The
    framework's JSON reader gathers the digits of a number before its point or exponent in a
    64-bit integer, which overflows past `kDigitRunLimit` digits. */
int LongestDigitRunOfJson(const juce::String& text);
inline constexpr int kDigitRunLimit = 18;

/** Whether the framework's JSON reader can take the text: not nested too deeply, and no number
    with more digits than it can gather. */
inline bool JsonWithinLimit(const juce::String& text)
{
    return OfJson(text) <= kLimit && LongestDigitRunOfJson(text) <= kDigitRunLimit;
}
} // namespace NestingDepth
