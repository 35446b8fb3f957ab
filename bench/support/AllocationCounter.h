#pragma once
// Counts heap allocations in a benchmark program: every global operator new (this file's
// .cpp replaces them for the whole program), and, once installed, every SDL_malloc.
// Benchmarks read the counts around their timed loop to report allocations per frame.

#include <cstdint>

namespace bench {

/// Global operator new calls so far (all threads).
uint64_t allocationCount();
/// SDL_malloc / calloc / realloc calls so far; 0 until `installSdlAllocationCounter`.
uint64_t sdlAllocationCount();
/// Routes SDL's allocations through a counter. Call first thing in main, before SDL
/// allocates anything.
void installSdlAllocationCounter();
/// While on, every operator new prints a stack trace to standard error (to find out where a
/// steady frame allocates: BENCH_ALLOC_TRACE=1).
void setAllocationTrace(bool on);

}  // namespace bench
