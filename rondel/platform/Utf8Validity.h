/*
 * Walks a NUL-terminated byte string once, one UTF-8 sequence per turn of the outer loop: the lead
 * byte fixes how many bytes must follow and the smallest code point that length may carry, and the
 * assembled code point is then tested against both limits.
 */
#pragma once

#include <cstdint>

/** True when text (NUL-terminated) is well-formed UTF-8: no stray continuation
    bytes, no overlong forms, no surrogates, nothing above U+10FFFF. */
inline bool IsValidUtf8(const char* text)
{
    auto p = reinterpret_cast<const unsigned char*>(text);

    while (*p != 0)
    {
        const unsigned lead = *p++;

        if (lead < 0x80)
            continue;

        int trailing = 0;
        std::uint32_t code = 0;
        std::uint32_t minimum = 0;

        /* C0 and C1 are left out because they could only encode values below 0x80. */
        if (lead >= 0xC2 && lead <= 0xDF)
        {
            trailing = 1;
            code = lead & 0x1F;
            minimum = 0x80;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            trailing = 2;
            code = lead & 0x0F;
            minimum = 0x800;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            trailing = 3;
            code = lead & 0x07;
            minimum = 0x10000;
        }
        else
        {
            return false;
        }

        for (int i = 0; i < trailing; ++i, ++p)
        {
            /* The terminating NUL fails this test as well, so a sequence cut short by the end of
               the text returns false before p can pass the terminator. */
            if ((*p & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (*p & 0x3F);
        }

        /* E0 80 80 assembles to 0, below the 0x800 minimum; ED A0 80 gives 0xD800, a surrogate; F4
           90 80 80 gives 0x110000. */
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }

    return true;
}
