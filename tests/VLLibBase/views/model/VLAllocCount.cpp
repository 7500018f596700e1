#include "VLAllocCount.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

thread_local long tCount = 0;
thread_local int tActive = 0;

void counted()
{
    if (tActive)
        ++tCount;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer's allocator calls these for every malloc and operator new.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {

void onMalloc(const volatile void*, std::size_t)
{
    counted();
}

void onFree(const volatile void*) {}

// Installed while the program starts, before any other thread runs.
const bool kHooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;

}  // namespace

#else

namespace {

const bool kHooked = true;

void* allocate(std::size_t size)
{
    counted();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

}  // namespace

// The program's operator new and delete; the aligned forms are left to the run time
// (they pair among themselves).
void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    counted();
    return std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    counted();
    return std::malloc(size ? size : 1);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

#endif

TVLAllocCount::TVLAllocCount() : fStart(tCount)
{
    ++tActive;
}

TVLAllocCount::~TVLAllocCount()
{
    --tActive;
}

long TVLAllocCount::Count() const
{
    // A counter that cannot count never reports nothing.
    return kHooked ? tCount - fStart : -1;
}
