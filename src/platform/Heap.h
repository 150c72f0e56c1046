#pragma once

// The C library's heap, tuned for the game where the platform lets it be.

// One heap for every thread: the model importer's thread would otherwise get an arena of its own,
// and what start-up frees there stays resident for the whole game (about 20 MB). Before any thread.
void shareOneHeap();

// Gives what start-up freed back to the system instead of keeping it for the whole game.
void returnFreedMemory();
