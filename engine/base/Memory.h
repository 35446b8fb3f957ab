#pragma once
// Handing freed heap back to the system. The director does it after every scene change,
// once the old scene's nodes, pictures and sounds are gone: an allocator keeps what was
// freed for later otherwise, and a long session's memory grows with every trip.

namespace eng {

/// Returns what the allocator holds free to the system where the platform's allocator can
/// (glibc, Android's); elsewhere (a page's memory never shrinks) does nothing.
void trimHeap();

}  // namespace eng
