#pragma once

/** Whether a test may judge figures of memory (a process's resident size) in this build.

    Under the address sanitizer (the sanitizer build) the figures are the sanitizer's as much as
    the program's: a freed block is held back in its quarantine rather than handed back, and every
    block carries guard zones and a shadow of its own, so a program that keeps nothing still grows
    by what it has freed (the core's resident size after ended sessions grows by some 50 MB a
    round there, and stays flat with the quarantine off). A test of such a figure skips there
    and gives this reason; every other build judges the figure. */
namespace MemoryFigures
{
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kMeaningful = false;
#else
inline constexpr bool kMeaningful = true;
#endif
#else
inline constexpr bool kMeaningful = true;
#endif

inline constexpr const char* kWhyNot =
    "memory figures under the address sanitizer are its own: freed memory waits in its "
    "quarantine and every block has guard zones and a shadow";
} // namespace MemoryFigures
