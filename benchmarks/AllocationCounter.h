#pragma once

/** Heap allocations (malloc, calloc, realloc, and operator new through them)
    made by the whole process since it started. Counting replaces the C
    allocator's entry points in the benchmark executable. */
long long AllocationCount() noexcept;

/** The same, made by the calling thread only: what the message thread allocates
    while the process's other threads (the framework's timer thread posting its
    messages, the meter receiver) go on beside it. */
long long AllocationCountOnThisThread() noexcept;
