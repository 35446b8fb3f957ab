/*
 * Replaces the program's global operator new and delete with versions built on malloc and free,
 * and puts counting forwarders around SDL's allocator. A request passes through countedNew or
 * countedAlignedNew, which add to the counter, print a trace if asked and then take the memory;
 * frees are not counted. The SDL forwarders work only after the install call has saved the
 * functions they pass on to.
 */
#include "support/AllocationCounter.h"

#include <SDL.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough for these: each is read on its own, and no other data is published
// through it.
std::atomic<uint64_t> g_news{0};
std::atomic<uint64_t> g_sdlAllocs{0};
std::atomic<bool> g_trace{false};
// Stops recursion if printing a trace itself calls operator new. It is per thread, so one thread's
// trace does not silence another's.
thread_local bool t_inTrace = false;

SDL_malloc_func g_sdlMalloc = nullptr;
SDL_calloc_func g_sdlCalloc = nullptr;
SDL_realloc_func g_sdlRealloc = nullptr;
SDL_free_func g_sdlFree = nullptr;

void traceAllocation(std::size_t size) {
    if (!g_trace.load(std::memory_order_relaxed) || t_inTrace) return;
    t_inTrace = true;
    void* frames[24];
    const int count = backtrace(frames, 24);
    std::fprintf(stderr, "-- operator new(%zu)\n", size);
    // Writes straight to the descriptor, where backtrace_symbols would return a malloc'd array.
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    t_inTrace = false;
}

void* countedNew(std::size_t size) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    traceAllocation(size);
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* countedAlignedNew(std::size_t size, std::align_val_t align) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    traceAllocation(size);
    const std::size_t a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
    // alignment 64 become 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

void* SDLCALL sdlMalloc(size_t size) {
    g_sdlAllocs.fetch_add(1, std::memory_order_relaxed);
    return g_sdlMalloc(size);
}
void* SDLCALL sdlCalloc(size_t n, size_t size) {
    g_sdlAllocs.fetch_add(1, std::memory_order_relaxed);
    return g_sdlCalloc(n, size);
}
void* SDLCALL sdlRealloc(void* p, size_t size) {
    // Counts one per call, even when the block grows in place.
    g_sdlAllocs.fetch_add(1, std::memory_order_relaxed);
    return g_sdlRealloc(p, size);
}
void SDLCALL sdlFree(void* p) { g_sdlFree(p); }

}  // namespace

void* operator new(std::size_t size) { return countedNew(size); }
void* operator new[](std::size_t size) { return countedNew(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The request is counted even if it fails; the exception must not leave a noexcept function.
    try { return countedNew(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try { return countedNew(size); } catch (...) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t align) { return countedAlignedNew(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return countedAlignedNew(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Memory from aligned_alloc is released with plain free, so the aligned forms need no separate
// path.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace bench {

uint64_t allocationCount() { return g_news.load(std::memory_order_relaxed); }
uint64_t sdlAllocationCount() { return g_sdlAllocs.load(std::memory_order_relaxed); }

void installSdlAllocationCounter() {
    // Save first, replace second: the wrappers call through these pointers. Install only once, as
    // a second call would save the wrappers themselves and they would call each other without end.
    SDL_GetMemoryFunctions(&g_sdlMalloc, &g_sdlCalloc, &g_sdlRealloc, &g_sdlFree);
    SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree);
}

void setAllocationTrace(bool on) {
    if (on) {
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder now, not inside a traced allocation
    }
    g_trace.store(on, std::memory_order_relaxed);
}

}  // namespace bench
