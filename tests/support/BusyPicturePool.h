#pragma once

#include "PicturePool.h"

#include <juce_events/juce_events.h>

/** The picture pool cut to one worker, kept busy until Free: a page's pictures wait their turn
    well past the core's answers. The pool gets its threads back when this goes. */
struct OneBusyPicturer
{
    OneBusyPicturer()
    {
        Vantor::PicturePool::SetThreads(1);
        Vantor::PicturePool::Run([this] { free.wait(10000); }, [] {});
    }
    ~OneBusyPicturer()
    {
        free.signal();
        Vantor::PicturePool::SetThreads(threads);
    }
    void Free() { free.signal(); }

    const int threads = Vantor::PicturePool::Threads();
    juce::WaitableEvent free;
};
