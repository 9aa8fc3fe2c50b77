/*
 * Routes the plain global new and delete through one pair of functions that keep a running byte
 * total and its high mark. Both count malloc_usable_size, so a release subtracts what its
 * allocation added, even where the block is larger than asked for.
 */
#include "tests/soak/allocations.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace karven::soak {
namespace {

// One thread plays; plain counters are enough.
size_t live = 0;
size_t peak = 0;

void* allocate(size_t size) {
    // malloc(0) may return null, which would be taken for exhaustion.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    live += malloc_usable_size(p);
    if (live > peak) peak = live;
    return p;
}

void release(void* p) {
    if (p == nullptr) return;
    // The size must be read before free.
    live -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

size_t live_bytes() { return live; }
size_t peak_live_bytes() { return peak; }
// Restarts from the live total, so the peak is never below it.
void reset_peak_live_bytes() { peak = live; }

}  // namespace karven::soak

void* operator new(size_t size) { return karven::soak::allocate(size); }
void* operator new[](size_t size) { return karven::soak::allocate(size); }
void operator delete(void* p) noexcept { karven::soak::release(p); }
void operator delete[](void* p) noexcept { karven::soak::release(p); }
void operator delete(void* p, size_t) noexcept { karven::soak::release(p); }
void operator delete[](void* p, size_t) noexcept { karven::soak::release(p); }
