#pragma once

#include <juce_events/juce_events.h>

namespace Vantor
{
/** Gives the memory that the C allocator holds free back to the system after a large
    teardown (a page, or hundreds of strips, deleted). The allocator keeps what is freed for
    later use and returns it by itself only from the top of its heap, so the memory of
    thousands of components that are gone stays resident while any allocation lies above it.

    Whoever deletes much asks once it has: the memory is given back when the messages waiting
    then have run (whatever takes the place of what went has been built and has taken its
    share), and again once the image cache has let go of the pictures that only what went drew,
    which the cache does a few seconds after their last holder let go of them. */
class FreedMemory : private juce::Timer
{
public:
    FreedMemory() = default;
    ~FreedMemory() override;

    /** Gives the free memory back on the next message and once the image cache has let go of
        what is no longer drawn; a later call before that moves the second later. */
    void GiveBackSoon();

    /** Whether the second giving back waits. */
    bool IsWaiting() const { return isTimerRunning(); }

    /** Gives the memory that the allocator holds free back to the system, now. */
    static void GiveBack();

    /** Sets the allocator up so that what the program frees can be given back, whichever thread
        allocated it: called once as the program starts, before the picture threads run. */
    static void SetUpAllocator();

    /** Blocks from this size up get a mapping of their own, given back the moment they are freed. */
    static constexpr int kOwnMappingBytes = 4 * 1024 * 1024;

    /** Free memory at the top of a heap beyond this is given back when a block next to it is freed.
        Not smaller: a page's first build frees and takes back blocks of a megabyte or so many times
        over, and giving each back made every one of them fault in fresh pages (about 30 ms more in
        the longest message of the plug-in mixer's first visit at 256 KB). */
    static constexpr int kKeptAtTopBytes = 2 * 1024 * 1024;

    /** How long after a teardown the image cache has let go of the pictures only it held: the
        framework keeps an unused picture 5 s and looks every 2 s. */
    static constexpr int kImageCacheLetGoMs = 8000;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE(FreedMemory)
};
} // namespace Vantor
