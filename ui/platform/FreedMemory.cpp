#include "FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Vantor
{
FreedMemory::~FreedMemory()
{
    stopTimer();
}

void FreedMemory::GiveBackSoon()
{
    // Posted on its own rather than through this object: it is worth running even should the
    // one that asked be gone by then.
    juce::MessageManager::callAsync([] { GiveBack(); });
    startTimer(kImageCacheLetGoMs);
}

void FreedMemory::GiveBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void FreedMemory::timerCallback()
{
    stopTimer();
    GiveBack();
}
} // namespace Vantor
