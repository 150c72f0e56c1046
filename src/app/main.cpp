#include "app/Application.h"

#include <malloc.h>

int main()
{
    // One heap for every thread. The model importer's thread would otherwise get an arena of its
    // own, and what start-up frees there stays resident for the whole game, out of reach of the
    // trim after start-up (about 20 MB). A C library that refuses the setting keeps its arenas,
    // and only that memory.
    mallopt(M_ARENA_MAX, 1);
    return runApplication();
}
