#pragma once

#include <juce_core/juce_core.h>

namespace VantorOrvoCore
{

/** The compact notation of the studio data for many similar paths: an index written as a range
    "[a..b]" stands for every index from a to b, so "Keys[0..3].CustomKeys[0..7]" names 32 nodes.
    Several ranges in one path give every combination, the last range counting fastest.

    Texts of the values may carry the indexes of the expanded path: "{i}" is the last range's
    index and "{n}" its number from 1; "{i0}", "{n0}", "{i1}", ... those of each range in order.
    A text that is nothing but one placeholder becomes the number itself.
*/
namespace PathRanges
{
/** One path the notation stands for, with the index each range took in it. */
struct Expansion
{
    juce::String path;
    juce::Array<int> indexes;
};

/** The paths a path with ranges stands for (the path itself when it has none). Fails on a
    malformed range, a range that runs backwards, or more than `limit` paths. */
juce::Result Expand(const juce::String& path, juce::Array<Expansion>& expansions, int limit = 100000);

/** The value with the placeholders of a text replaced by the indexes of an expansion. */
juce::var Substitute(const juce::var& value, const juce::Array<int>& indexes);

/** True when `path` is one of those `pattern` names: an index "[*]" of the pattern takes any
    index of the path, "[a..b]" an index from a to b; everything else must be equal. */
bool Matches(const juce::String& pattern, const juce::String& path);
} // namespace PathRanges

} // namespace VantorOrvoCore
