#pragma once

#include "game/RunRecorder.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>

struct GLFWwindow;
struct HeldKeys;

// What happened in the latest frame of play, for whatever follows the game: the sounds, the
// recording, the ghost and the HUD.
struct RoundEvents {
    std::span<const glm::vec3> minesTouched;     // where mines went off
    std::span<const glm::vec3> starfishTouched;  // where starfish were collected
    bool boostStarted = false;                   // a boost began
    bool decided = false;                        // the game was won or lost in this frame
    bool frozen = false;                         // the fish no longer obeys: the game is decided
};

// One game, from its first frame to the end of its countdown. It plays the frames (the fish, the
// world and the rules, the recording, the ghost, a win's record) and keeps the game's own clock:
// the physics steps taken. A step always moves the fish by the same distance, and a slow machine
// takes fewer steps a second, so a time counted in steps is the same for the same swim at any
// frame rate. Whatever the Parts time by the frame (the end countdown, the boost, the particles)
// still goes by `deltaTime`.
class GameRound {
public:
    // One frame of play of `deltaTime` seconds with `keys` held (nothing calls it while paused).
    void play(GLFWwindow* window, float deltaTime, const HeldKeys& keys);
    // Whether a new game can start now: while a decided game's end countdown runs.
    bool canPlayAgain() const;
    // A new game in the running window from what start-up made: the fish at its start, three lives,
    // every mine and starfish back, no bursts, no sounds but the ambience, the game's clock at zero,
    // not paused. Nothing is read from disk again.
    void reset(GLFWwindow* window);

    // Which game of the run this is: 1 for the first, one more with each new game.
    int number() const { return gameNumber; }
    // Seconds of the game's own clock: physics steps taken times the step's length.
    double simulatedTime() const;
    const RoundEvents& events() const { return latest; }

    RunRecorder recorder;  // this game, for the ghost of a new best

private:
    void recordWin();

    std::int64_t steps = 0;  // physics steps taken in this game
    int gameNumber = 1;
    RoundEvents latest;
};
