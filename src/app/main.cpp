#include "app/Application.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>

namespace {

constexpr int keptFreeBytes = 512 << 20;
constexpr std::size_t startupHeapBytes = std::size_t{160} << 20;  // about what start-up builds
constexpr std::uintptr_t hugePageBytes = std::uintptr_t{2} << 20;

// Grows the heap once by what start-up will fill and lets the kernel back that range with 2 MiB
// pages. Each first touch of a 4 KiB page is a page fault, and on a virtual machine the tens of
// thousands of them cost more than the work done in the pages; a huge page is one fault. The
// range is only reserved here: pages are made when the game first writes to them. Where the kernel
// offers no huge pages the advice fails and nothing changes.
void reserveHugePageHeap()
{
    void* block = std::malloc(startupHeapBytes);
    if (block == nullptr) {
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + hugePageBytes - 1) & ~(hugePageBytes - 1);
    const std::uintptr_t last = (start + startupHeapBytes) & ~(hugePageBytes - 1);
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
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
    reserveHugePageHeap();
    return runApplication();
}
