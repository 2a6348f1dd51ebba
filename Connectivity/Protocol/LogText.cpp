/*
 * Replaces control characters and Unicode line breaks with visible escapes, so one text stays on
 * one log line.
 */
#include "LogText.h"

namespace LogText
{
namespace
{
// Covers the control characters below 0x20, DEL with the range up to 0x9f, and the line and
// paragraph separators 0x2028 and 0x2029.
bool NeedsEscape(juce::juce_wchar c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}
} // namespace

juce::String Escape(const juce::String& text)
{
    auto chars = text.getCharPointer();
    // Looks for a first hit before building anything, so ordinary text is returned without a
    // rebuild.
    bool any = false;
    for (auto p = chars; !p.isEmpty() && !any;)
        any = NeedsEscape(p.getAndAdvance());
    if (!any)
        return text;

    juce::String escaped;
    escaped.preallocateBytes(text.getNumBytesAsUTF8() + 16);
    while (!chars.isEmpty())
    {
        const auto c = chars.getAndAdvance();
        if (!NeedsEscape(c))
            escaped += c;
        else if (c == '\n')
            escaped << "\\n";
        else if (c == '\r')
            escaped << "\\r";
        else if (c == '\t')
            escaped << "\\t";
        else if (c > 0xff)
            escaped << "\\u"
                    << juce::String::toHexString(static_cast<int>(c)).paddedLeft('0', 4).toUpperCase();
        else
            escaped << "\\x"
                    << juce::String::toHexString(static_cast<int>(c)).paddedLeft('0', 2).toUpperCase();
    }
    return escaped;
}
} // namespace LogText
