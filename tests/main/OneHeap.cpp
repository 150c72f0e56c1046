// Every test program's threads share one heap, as the game's do (see main.cpp): what the tests
// measure of the heap is what the game would hold.

#include "platform/Heap.h"

namespace {

const bool oneHeap = [] {
    shareOneHeap();
    return true;
}();

} // namespace
