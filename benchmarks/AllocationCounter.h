#pragma once

/** Heap allocations (malloc, calloc, realloc, and operator new through them)
    made by the whole process since it started. Counting replaces the C
    allocator's entry points in the benchmark executable. */
long long AllocationCount() noexcept;
