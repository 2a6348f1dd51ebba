#include "NestingDepth.h"

#include <algorithm>
#include <cstring>

namespace NestingDepth
{
namespace
{
/** Every character that matters here is ASCII, so the pass walks the UTF-8 bytes. */
struct Bytes
{
    const char* at;
    const char* end;

    bool StartsWith(const char* prefix) const
    {
        const auto length = std::strlen(prefix);
        return static_cast<size_t>(end - at) >= length && std::memcmp(at, prefix, length) == 0;
    }

    /** Moves past the next `marker`, or to the end when there is none. */
    void SkipPast(const char* marker)
    {
        const auto length = std::strlen(marker);
        for (; at < end; ++at)
            if (StartsWith(marker))
            {
                at += length;
                return;
            }
    }
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/** Walks a tag from just after its '<' to just after its '>' (or the end); gives whether it
    closed itself ("/>"). A quote opens a value only after '=', as the reader takes it: a stray
    quote must not hide the tags after it from the count. */
bool SkipTag(Bytes& text)
{
    char last = 0;
    bool afterEquals = false;
    while (text.at < text.end)
    {
        const auto c = *text.at++;
        if (c == '>')
            return last == '/';
        if (afterEquals && (c == '"' || c == '\''))
        {
            while (text.at < text.end && *text.at != c)
                ++text.at;
            if (text.at < text.end)
                ++text.at;
            afterEquals = false;
            last = c;
            continue;
        }
        if (c == '=')
            afterEquals = true;
        else if (!IsSpace(c))
            afterEquals = false;
        if (!IsSpace(c))
            last = c;
    }
    return false;
}
} // namespace

int OfXml(const juce::String& text)
{
    const auto* start = text.toRawUTF8();
    Bytes bytes{start, start + text.getNumBytesAsUTF8()};
    int depth = 0;
    int deepest = 0;

    while (bytes.at < bytes.end)
    {
        if (*bytes.at != '<')
        {
            ++bytes.at;
            continue;
        }
        if (bytes.StartsWith("<!--"))
            bytes.SkipPast("-->");
        else if (bytes.StartsWith("<![CDATA["))
            bytes.SkipPast("]]>");
        else if (bytes.StartsWith("<?"))
            bytes.SkipPast("?>");
        else if (bytes.StartsWith("<!DOCTYPE") || bytes.StartsWith("<!ENTITY"))
            return kUnbounded;
        else if (bytes.StartsWith("</"))
        {
            depth = std::max(0, depth - 1);
            bytes.SkipPast(">");
        }
        else
        {
            ++bytes.at;
            if (!SkipTag(bytes))
                deepest = std::max(deepest, ++depth);
        }
    }
    return deepest;
}

namespace
{
/** Past the end of a JSON string whose opening `quote` is just before `at`: its escapes are
    skipped, and an unclosed string runs to the end of the text. */
const char* PastQuoted(const char* at, const char* end, char quote)
{
    while (at < end && *at != quote)
        at += (*at == '\\' && at + 1 < end) ? 2 : 1;
    return at < end ? at + 1 : at;
}
} // namespace

int OfJson(const juce::String& text)
{
    const auto* at = text.toRawUTF8();
    const auto* const end = at + text.getNumBytesAsUTF8();
    int depth = 0;
    int deepest = 0;

    while (at < end)
    {
        const auto c = *at++;
        if (c == '"' || c == '\'')
            at = PastQuoted(at, end, c);
        else if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}')
            depth = std::max(0, depth - 1);
    }
    return deepest;
}

int LongestDigitRunOfJson(const juce::String& text)
{
    const auto* at = text.toRawUTF8();
    const auto* const end = at + text.getNumBytesAsUTF8();
    int run = 0;
    int longest = 0;

    while (at < end)
    {
        const auto c = *at++;
        if (c == '"' || c == '\'')
        {
            run = 0;
            at = PastQuoted(at, end, c);
        }
        else if (c >= '0' && c <= '9')
            longest = std::max(longest, ++run);
        else
            run = 0;
    }
    return longest;
}
} // namespace NestingDepth
