/*
 * Counts heap allocations per thread by defining the C allocation functions to bump the calling
 * thread's counter and then forward to the runtime's own allocator. A counter starts counting when
 * constructed and stops when destroyed, and count reads the tally. On Windows the tally is a
 * member of the instance, reached through a native thread-local slot that points at it. Elsewhere,
 * thread-local globals hold both the flag and the tally. Sanitizer builds define no replacements
 * and report the counter as unavailable.
 */
#include "realtime/AllocationCounter.h"

#include <cstddef>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// Set by Clang's feature check here or by GCC's predefined macros below. Either one leaves the
// replacement functions out.
#define BRANTIVEX_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BRANTIVEX_SANITIZED 1
#endif

#ifdef _WIN32
#include <windows.h>

namespace
{
// MinGW's thread_local allocates on a thread's first use, which would re-enter malloc: the count of
// the calling thread lives in a native thread-local slot instead, null while not counting.
DWORD countSlot = TLS_OUT_OF_INDEXES;

long* currentCount()
{
    // Null until the first counter allocates the slot, and null again once a counter's destructor
    // clears it, so allocations outside any counter's lifetime are not counted.
    return countSlot == TLS_OUT_OF_INDEXES ? nullptr : static_cast<long*>(TlsGetValue(countSlot));
}

[[maybe_unused]] void noteAllocation()
{
    if (auto* count = currentCount())
        ++*count;
}
} // namespace

AllocationCounter::AllocationCounter()
{
    // The slot is allocated by the first counter and reused by every later one.
    if (countSlot == TLS_OUT_OF_INDEXES)
        countSlot = TlsAlloc();
    // Points this thread's slot at this instance's tally, which starts at zero from its
    // initialiser.
    TlsSetValue(countSlot, &allocations);
}

AllocationCounter::~AllocationCounter()
{
    TlsSetValue(countSlot, nullptr);
}

long AllocationCounter::count() const
{
    return allocations;
}
#else
namespace
{
thread_local bool counting = false;
thread_local long allocations = 0;

[[maybe_unused]] void noteAllocation()
{
    if (counting)
        ++allocations;
}
} // namespace

AllocationCounter::AllocationCounter()
{
    // Reset on every construction, because here the tally is a thread-wide global rather than part
    // of the instance.
    allocations = 0;
    counting = true;
}

AllocationCounter::~AllocationCounter()
{
    counting = false;
}

long AllocationCounter::count() const
{
    return allocations;
}
#endif

#if !defined(BRANTIVEX_SANITIZED) && defined(_WIN32)
bool AllocationCounter::isAvailable()
{
    return true;
}

namespace
{
// The C runtime's own function of that name, behind the program's definition. Looked up on first use
// without a guarded static, whose lock could allocate.
template <typename Function>
Function runtimeFunction(Function& cached, const char* name)
{
    // Resolved from msvcrt.dll by name on the first call and cached in the given pointer, so later
    // calls skip the lookup.
    if (cached == nullptr)
        cached = reinterpret_cast<Function>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("msvcrt.dll"), name)));
    return cached;
}

void* (*runtimeMalloc)(std::size_t) = nullptr;
void* (*runtimeCalloc)(std::size_t, std::size_t) = nullptr;
void* (*runtimeRealloc)(void*, std::size_t) = nullptr;
} // namespace

extern "C"
{
    void* malloc(std::size_t size)
    {
        noteAllocation();
        return runtimeFunction(runtimeMalloc, "malloc")(size);
    }

    void* calloc(std::size_t count, std::size_t size)
    {
        noteAllocation();
        return runtimeFunction(runtimeCalloc, "calloc")(count, size);
    }

    void* realloc(void* pointer, std::size_t size)
    {
        noteAllocation();
        return runtimeFunction(runtimeRealloc, "realloc")(pointer, size);
    }
}
#elif !defined(BRANTIVEX_SANITIZED)
bool AllocationCounter::isAvailable()
{
    return true;
}

// glibc's own allocator behind the program's allocation functions.
extern "C"
{
    // Declared so the replacements can forward to glibc's own allocator instead of calling
    // themselves.
    void* __libc_malloc(std::size_t);
    void* __libc_calloc(std::size_t, std::size_t);
    void* __libc_realloc(void*, std::size_t);
    void* __libc_memalign(std::size_t, std::size_t);

    void* malloc(std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_malloc(size);
    }

    void* calloc(std::size_t count, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_calloc(count, size);
    }

    void* realloc(void* pointer, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_realloc(pointer, size);
    }

    void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        // Both aligned_alloc and posix_memalign forward to memalign.
        return __libc_memalign(alignment, size);
    }

    int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        *result = __libc_memalign(alignment, size);
        // posix_memalign reports failure through its return value rather than through errno, and 0
        // means success.
        return *result != nullptr ? 0 : 12; // ENOMEM
    }
}
#else
bool AllocationCounter::isAvailable()
{
    return false;
}
#endif
