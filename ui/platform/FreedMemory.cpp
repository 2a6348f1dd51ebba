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

void FreedMemory::SetUpAllocator()
{
#if defined(__GLIBC__)
    // Left to itself the allocator lifts both thresholds to the largest mapped block freed so
    // far: once a page's large pictures had gone, a heap kept free up to twice that at its top.
    // malloc_trim gives back the free blocks inside a heap but cuts back the top of the main heap
    // only, so each picture thread's heap kept some megabytes of pictures long gone resident.
    // Fixed thresholds keep that top small. Pictures below the mapping size still come from the heaps: a
    // mapping per picture would make every decode fault in fresh pages and slow it down several times.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTopBytes);
#endif
}

void FreedMemory::timerCallback()
{
    stopTimer();
    GiveBack();
}
} // namespace Vantor
