/*
 * Works with paths whose indexes may be ranges. Expand turns such a path into the list of paths it
 * names, each with the indexes used, and those indexes are what Substitute puts into the
 * placeholders of a value. Matches compares a pattern with one path directly, without expanding
 * it. Expand and Matches share ParseRange, and no state is kept between calls.
 */
#include "PathRanges.h"

namespace VantorOrvoCore::PathRanges
{

namespace
{
// Both ends belong to the range, so 2..2 holds one index.
struct Range
{
    int first = 0;
    int last = 0;
};

/** Reads "a..b" (or a single index "a") into a range. */
bool ParseRange(const juce::String& text, Range& range)
{
    const auto dots = text.indexOf("..");
    const auto first = dots < 0 ? text : text.substring(0, dots);
    const auto last = dots < 0 ? text : text.substring(dots + 2);
    // Six digits at most keep getIntValue from overflowing. The order of the ends is not checked
    // here: Expand rejects "5..2" itself, and in Matches no index can lie within it.
    if (first.isEmpty() || last.isEmpty() || !first.containsOnly("0123456789") ||
        !last.containsOnly("0123456789") || first.length() > 6 || last.length() > 6)
        return false;
    range.first = first.getIntValue();
    range.last = last.getIntValue();
    return true;
}
} // namespace

juce::Result Expand(const juce::String& path, juce::Array<Expansion>& expansions, int limit)
{
    // The path split into its fixed texts and the ranges between them.
    juce::StringArray texts;
    // There is one more text than there are ranges. "A[2].B[0..3].C" gives the texts "A[2].B[" and
    // "].C" around the range 0..3; the plain index 2 stays part of the text.
    juce::Array<Range> ranges;
    auto remaining = path;
    for (;;)
    {
        const int dots = remaining.indexOf("..");
        if (dots < 0)
            break;
        // Takes the nearest bracket before the dots, so earlier plain indexes are passed over.
        // Dots outside brackets find no proper pair and fail.
        const int open = remaining.substring(0, dots).lastIndexOfChar('[');
        const int close = remaining.indexOfChar(dots, ']');
        Range range;
        if (open < 0 || close < 0 || !ParseRange(remaining.substring(open + 1, close), range))
            return juce::Result::fail(path + ": a range is written [first..last]");
        if (range.last < range.first)
            return juce::Result::fail(path + ": the range [" + juce::String(range.first) + ".." +
                                      juce::String(range.last) + "] runs backwards");
        texts.add(remaining.substring(0, open + 1));
        ranges.add(range);
        // The closing bracket begins the next text, so joining texts and indexes restores both
        // brackets.
        remaining = remaining.substring(close);
    }
    texts.add(remaining);

    // The limit is tested after each factor, which keeps the product within 64 bits however many
    // ranges follow. Nothing has been added to `expansions` yet, so a failure leaves the caller's
    // array as it was.
    juce::int64 count = 1;
    for (const auto& range : ranges)
    {
        count *= range.last - range.first + 1;
        if (count > limit)
            return juce::Result::fail(path + " stands for more than " + juce::String(limit) + " paths");
    }

    juce::Array<int> indexes;
    for (const auto& range : ranges)
        indexes.add(range.first);

    // Counts like an odometer: [0..1] and [4..5] give (0,4), (0,5), (1,4), (1,5). Without ranges
    // the count is 1, and the path itself is added with no indexes.
    for (juce::int64 n = 0; n < count; ++n)
    {
        juce::String expanded;
        for (int r = 0; r < ranges.size(); ++r)
            expanded << texts[r] << indexes[r];
        expanded << texts[ranges.size()];
        expansions.add({expanded, indexes});

        // The last range counts fastest.
        for (int r = ranges.size(); --r >= 0;)
        {
            if (++indexes.getReference(r) <= ranges[r].last)
                break;
            // This range has run past its end, so it starts again and the range to its left moves
            // on by one.
            indexes.set(r, ranges[r].first);
        }
    }
    return juce::Result::ok();
}

juce::var Substitute(const juce::var& value, const juce::Array<int>& indexes)
{
    // A value with nothing to replace is returned unchanged and keeps its type.
    if (!value.isString() || indexes.isEmpty() || !value.toString().containsChar('{'))
        return value;

    auto text = value.toString();

    // A text that is nothing but one placeholder gives the number itself.
    for (int r = -1; r < indexes.size(); ++r)
    {
        // Here -1 stands for the placeholders without a number, which mean the last range. With
        // last index 3, "{n}" becomes the number 4, while "Key {n}" goes on to the replacements
        // below and becomes the text "Key 4".
        const auto suffix = r < 0 ? juce::String() : juce::String(r);
        const int index = r < 0 ? indexes.getLast() : indexes[r];
        if (text == "{i" + suffix + "}")
            return index;
        if (text == "{n" + suffix + "}")
            return index + 1;
    }

    // A placeholder numbered beyond the ranges, such as "{i7}" with two ranges, stays in the text
    // as written.
    for (int r = 0; r < indexes.size(); ++r)
        text = text.replace("{i" + juce::String(r) + "}", juce::String(indexes[r]))
                   .replace("{n" + juce::String(r) + "}", juce::String(indexes[r] + 1));
    return text.replace("{i}", juce::String(indexes.getLast()))
        .replace("{n}", juce::String(indexes.getLast() + 1));
}

bool Matches(const juce::String& pattern, const juce::String& path)
{
    auto p = pattern.getCharPointer();
    auto s = path.getCharPointer();
    for (;;)
    {
        // Both must end together; a path that merely begins like the pattern does not match.
        if (p.isEmpty() || s.isEmpty())
            return p.isEmpty() && s.isEmpty();

        if (*p == '[' && *s == '[')
        {
            juce::String patternIndex, pathIndex;
            for (++p; !p.isEmpty() && *p != ']'; ++p)
                patternIndex += *p;
            for (++s; !s.isEmpty() && *s != ']'; ++s)
                pathIndex += *s;
            // An unclosed bracket on either side, or a path index that is not a plain number,
            // never matches.
            if (p.isEmpty() || s.isEmpty() || pathIndex.isEmpty() || !pathIndex.containsOnly("0123456789"))
                return false;
            if (patternIndex != "*")
            {
                // ParseRange also reads a single index, so these are compared as numbers: "[3]"
                // takes "[03]" too.
                Range range;
                if (!ParseRange(patternIndex, range))
                    return false;
                const int index = pathIndex.getIntValue();
                if (index < range.first || index > range.last)
                    return false;
            }
            // Both pointers stand on their closing brackets here and step over them together.
            ++p;
            ++s;
            continue;
        }

        if (*p != *s)
            return false;
        ++p;
        ++s;
    }
}

} // namespace VantorOrvoCore::PathRanges
