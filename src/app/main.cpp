#include "app/Application.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>

namespace {

constexpr int keptFreeBytes = 512 << 20;
constexpr std::size_t startupHeapBytes = std::size_t{160} << 20;  // about what start-up builds
constexpr std::uintptr_t hugePageBytes = std::uintptr_t{2} << 20;

// Grows the heap once by what start-up will fill, asks the kernel to back that range with 2 MiB
// pages and makes them now. Each first touch of a 4 KiB page is a page fault, and on a virtual
// machine the tens of thousands of them cost more than the work done in the pages. Made in one
// call, the pages cost a fraction of that, also when the kernel is short of huge pages and makes
// small ones. A kernel without this advice refuses it, and the pages come on first touch as before.
void prepareStartupHeap()
{
    void* block = std::malloc(startupHeapBytes);
    if (block == nullptr) {
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + hugePageBytes - 1) & ~(hugePageBytes - 1);
    const std::uintptr_t last = (start + startupHeapBytes) & ~(hugePageBytes - 1);
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
    // Freed to the heap's top, which the trim threshold keeps: the game's allocations reuse it.
    std::free(block);
}

} // namespace

int main()
{
    // Start-up decodes images and imports models through many large, short-lived buffers (the
    // model importer alone takes 16 MiB per file). By default each of them is mapped fresh from the
    // system and returned when freed; kept in the heap, the next buffer reuses the same memory.
    mallopt(M_MMAP_THRESHOLD, keptFreeBytes);
    mallopt(M_TRIM_THRESHOLD, keptFreeBytes);
    prepareStartupHeap();
    return runApplication();
}
