/*
 * Calls shareOneHeap before the application runs, then exits with its result.
 */
#include "app/Application.h"
#include "platform/Heap.h"

int main()
{
    shareOneHeap();
    return runApplication();
}
