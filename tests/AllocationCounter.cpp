/*
 * Adds up the bytes requested through the replaced global operator new while a piece of work runs,
 * using a flag and a sum kept per thread. The plain allocation forms all go through Allocate,
 * where the counting sits, and frees are not subtracted.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool t_counting = false;
thread_local size_t t_allocated = 0;

void* Allocate(size_t size) {
    if (t_counting) t_allocated += size;
    // malloc(0) may return null, which the callers would take for a failure, so an empty request
    // gets one byte; the count still adds 0.
    return std::malloc(size ? size : 1);
}
} // namespace

size_t BytesAllocatedBy(const std::function<void()>& work) {
    t_allocated = 0;
    t_counting = true;
    work();
    t_counting = false;
    return t_allocated;
}

// Every plain form, so that what one form allocates another frees (the aligned forms stay the library's).
void* operator new(size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
