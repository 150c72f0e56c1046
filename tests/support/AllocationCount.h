#pragma once

// How many times this program has called operator new so far. The program that links this counts
// every allocation of its own (the sanitizers bring their own allocator, and there nothing is counted).
long allocationCount();
