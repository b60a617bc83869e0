/*
 * Counts heap allocations made on the calling thread while at least one ScopedAllocationCounter is
 * open on it. Without a sanitizer, it replaces every global operator new and delete, and on glibc
 * also the C allocation functions, which pass on to glibc's own __libc_ entry points. Under a
 * sanitizer it installs the runtime's allocation hook instead. Every path ends in noteAllocation,
 * which bumps a thread-local running total only while the thread's open-counter count is positive.
 * Each counter keeps the total it started at and reports the difference, so nested counters share
 * one total.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstdlib>
#include <new>

// Under a sanitizer the runtime owns malloc and operator new (clang links its own operator new
// into the program, so a second definition would not link); its allocation hook sees both.
// Elsewhere on glibc the C allocation functions are hooked, so memory that JUCE takes through
// malloc (HeapBlock, MemoryBlock) is counted as well as operator new.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define SOLVANE_SANITIZER_RUNTIME 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  // Covers compilers that report a sanitizer only through __has_feature and not through the
  // __SANITIZE_ macros.
  #define SOLVANE_SANITIZER_RUNTIME 1
 #endif
#endif
#ifndef SOLVANE_SANITIZER_RUNTIME
 #define SOLVANE_SANITIZER_RUNTIME 0
#endif

#if SOLVANE_SANITIZER_RUNTIME
 #include <sanitizer/allocator_interface.h>
 #define SOLVANE_COUNT_MALLOC 0
#elif defined(__GLIBC__)
 #define SOLVANE_COUNT_MALLOC 1
#else
 #define SOLVANE_COUNT_MALLOC 0
#endif

namespace
{
// The total is never reset; counters measure it by difference. Being thread_local, allocations on
// other threads never reach a test's count.
thread_local std::size_t allocations = 0;
// Nesting depth of open counters on this thread; allocations made while it is zero are not
// counted.
thread_local int openCounters = 0;

inline void noteAllocation() noexcept
{
    if (openCounters > 0)
        ++allocations;
}

#if SOLVANE_SANITIZER_RUNTIME
// The runtime calls this for each malloc and operator new alike; releases are ignored because only
// allocations are counted.
void onAllocation (const volatile void*, std::size_t) { noteAllocation(); }
void onRelease (const volatile void*) {}
// Initialising a namespace-scope constant makes the hooks install during static initialisation,
// before main runs.
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onAllocation, onRelease);
#else
void* allocate (std::size_t size)
{
    // When malloc is hooked, the std::malloc below is counted already, so counting here as well
    // would count each new twice.
    if (! SOLVANE_COUNT_MALLOC)
        noteAllocation();
    // operator new of zero bytes must still return a distinct non-null pointer, and malloc(0) may
    // return null, which would throw here.
    if (size == 0)
        size = 1;
    if (auto* p = std::malloc (size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (! SOLVANE_COUNT_MALLOC)
        noteAllocation();
    const auto align = static_cast<std::size_t> (alignment);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: size 10 with
    // alignment 64 gives (10 + 63) / 64 * 64 = 64, and size 0 is treated as 1, which also gives
    // 64.
    const auto rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
    if (auto* p = std::aligned_alloc (align, rounded))
        return p;
    throw std::bad_alloc();
}
#endif
} // namespace

#if SOLVANE_COUNT_MALLOC
// These replacements call glibc's internal entry points, so they never re-enter themselves.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void* __libc_valloc (std::size_t);
void* __libc_pvalloc (std::size_t);
void __libc_free (void*);

void* malloc (std::size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* p, std::size_t size)
{
    // Every call counts, whether or not the block moves.
    noteAllocation();
    return __libc_realloc (p, size);
}

void* memalign (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size)
{
    // Rejects an alignment that is not a power-of-two multiple of the pointer size before
    // counting. On 64-bit, 12 fails 12 % 8, and 24 passes that test but fails 24 & 23 = 16.
    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    noteAllocation();
    auto* p = __libc_memalign (alignment, size);
    if (p == nullptr)
        return ENOMEM;
    *result = p;
    return 0;
}

void* valloc (std::size_t size)
{
    noteAllocation();
    return __libc_valloc (size);
}

void* pvalloc (std::size_t size)
{
    noteAllocation();
    return __libc_pvalloc (size);
}

// Frees are not counted; only the number of allocations is measured.
void free (void* p) { __libc_free (p); }
}
#endif

#if ! SOLVANE_SANITIZER_RUNTIME
// All forms allocate through malloc or aligned_alloc, so every delete form can release with
// std::free.
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    // The nothrow forms turn the bad_alloc from allocate into a null result.
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
#endif

namespace testsupport
{
// Takes the snapshot before opening. A counter must be destroyed on the thread that made it, since
// both the depth and the total are per thread.
ScopedAllocationCounter::ScopedAllocationCounter() : startCount (allocations) { ++openCounters; }
ScopedAllocationCounter::~ScopedAllocationCounter() { --openCounters; }
// For example, a counter opened at a total of 5 reads 3 after three allocations, including any
// made inside a nested counter.
std::size_t ScopedAllocationCounter::count() const { return allocations - startCount; }
} // namespace testsupport
