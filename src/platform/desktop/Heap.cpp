#include "platform/Heap.h"

#include <malloc.h>

void shareOneHeap()
{
    // A C library that refuses the setting keeps its arenas, and only that memory.
    mallopt(M_ARENA_MAX, 1);
}

void returnFreedMemory()
{
    malloc_trim(0);
}
