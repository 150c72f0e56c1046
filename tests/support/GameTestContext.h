#pragma once

#include "game/Player.h"
#include "session/GameSession.h"

#include <gtest/gtest.h>

#include <string>

// The whole game in this process, built by the game's own start-up from the project's assets in an
// 800x800 window with the default settings, for tests that drive frames themselves with fixed frame
// times. The game's single instances are process-wide: use one such test per process (ctest runs
// every test in its own process).
class GameTestContext : public ::testing::Test, protected GameSession {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame: the player steers with `keys` held (unless frozen), then the frame's updates and,
    // when `draw` is set, its drawing and swap.
    void frame(float deltaTime, const HeldKeys& keys = {}, bool draw = true);

    std::string startupOutput;  // everything start-up printed
};
