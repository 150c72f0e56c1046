#include "platform/Heap.h"

// The browser's heap is the page's memory: one for the one thread the game has, and it only grows.

void shareOneHeap()
{
}

void returnFreedMemory()
{
}
