/*
 * Picks the allocator's release call at compile time; without one, trimHeap does nothing.
 */
#include "base/Memory.h"

#if defined(__GLIBC__) || defined(__ANDROID__)
#include <malloc.h>
#endif

namespace eng {

void trimHeap() {
#if defined(__ANDROID__)
#if defined(M_PURGE)
    mallopt(M_PURGE, 0);
#endif
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace eng
