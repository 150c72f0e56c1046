#include "app/Application.h"

#include <malloc.h>

namespace {

constexpr int keptFreeBytes = 512 << 20;

} // namespace

int main()
{
    // Start-up decodes images and imports models through many large, short-lived buffers (the
    // model importer alone takes 16 MiB per file). By default each of them is mapped fresh from the
    // system and returned when freed, and the page faults of touching it again cost more than the
    // work done in it; kept in the heap, the next buffer reuses the same memory.
    mallopt(M_MMAP_THRESHOLD, keptFreeBytes);
    mallopt(M_TRIM_THRESHOLD, keptFreeBytes);
    return runApplication();
}
