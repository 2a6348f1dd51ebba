#pragma once

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <functional>
#include <memory>

namespace Vantor
{
/** A few worker threads that decode pictures and make their drawn-size copies, so that the
    message thread does neither. The threads start when the first work is queued (a page or a
    strip kind that needs pictures) and stay for the program's life, idle when nothing is queued.

    Work touches pictures only (software images, safe on any thread), never a component; what it
    made is handed over on the message thread. Whatever waits for work holds the pictures it asked
    for, so a page left while its pictures are decoded simply finds nobody to hand them to. */
class PicturePool
{
public:
    /** Runs `work` on a worker thread, then `done` on the message thread. `done` owns whatever
        `work` made; it is dropped unrun only when the message loop ends first. */
    static void Run(std::function<void()> work, std::function<void()> done);

    /** How many worker threads work runs on: the processors less the message thread's, at most
        three (a page's pictures are a few dozen: more threads would mostly wait for each other's
        allocations). */
    static int Threads();

    /** Runs the work on `threads` threads from now on (the benchmark compares one with the pool). */
    static void SetThreads(int threads);

    /** Work queued or finished whose `done` has not run yet. */
    static int Outstanding();

    /** Message thread: runs the message loop until every queued work's `done` has run, or until
        `timeoutMs` has passed; false then. */
    static bool Finish(int timeoutMs = 10000);
};

/** Pictures that no page holds any more, kept within a budget so that going back to a page finds
    them (and the drawn-size copies made from them) decoded. The least recently kept or used
    picture goes first once the pictures kept take more than the budget. Message thread only. */
class KeptPictures
{
public:
    /** What the pictures kept may take, in bytes (their pixels decoded and their drawn-size
        copies). Below the 40 MB a left page may hold over home: the heaps and the framework's own
        caches keep some megabytes more after a tour of every page, and the whole must stay
        within it. */
    static constexpr size_t kBudgetBytes = (size_t)32 * 1024 * 1024;

    /** Keeps `picture`, or marks it used now if it is kept already. */
    static void Keep(const juce::Image& picture);

    /** Lets go of the pictures used longest ago until those that nothing else holds take no more
        than the budget. A kept picture that a page holds again costs the budget nothing. */
    static void Trim(size_t budgetBytes = kBudgetBytes);

    /** Lets go of every picture kept. */
    static void Clear();

    /** The bytes the kept pictures that nothing else holds take now. */
    static size_t BytesKept();

    /** How many pictures are kept. */
    static size_t Count();

    /** The bytes a picture takes: its decoded pixels (when decoded) and its drawn-size copies. */
    static size_t BytesOf(const juce::Image& picture);
};
} // namespace Vantor
