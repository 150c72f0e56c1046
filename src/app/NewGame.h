#pragma once

struct GLFWwindow;

// Whether a new game can be started now: while a decided game's end countdown runs.
bool canPlayAgain();

// Starts a new game in the running window, from what start-up made: the fish at its start, three
// lives, every mine and starfish back, no bursts, game time from zero, not paused. Nothing is read
// from disk again.
void startNewGame(GLFWwindow* window);
