#pragma once

/** Heap allocations made through operator new since the program started.
    Counting replaces the global operator new of the benchmark executable. */
long long AllocationCount() noexcept;
