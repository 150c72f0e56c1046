#pragma once

#include "app/MainLoop.h"
#include "app/Settings.h"
#include "game/Player.h"
#include "render/ModelFileCache.h"
#include "session/GameSession.h"
#include "support/ScratchDirectory.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The whole game in this process, built by the game's own start-up from the project's assets in a
// hidden 800x800 window with the default settings and a data directory of its own, for tests that
// drive frames themselves with fixed frame times. The game's single instances are process-wide: use
// one such test per process (ctest runs every test in its own process).
class GameTestContext : public ::testing::Test, protected GameSession {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame `deltaTime` after the last, with `keys` held; drawn (the image kept in `lastImage`)
    // unless `draw` is false.
    void frame(float deltaTime, const HeldKeys& keys = {}, bool draw = true);
    // The same with a frame time of the caller's, such as one read from GLFW's clock.
    void frameAt(const FrameTime& frameTime, const HeldKeys& keys = {}, bool draw = true);
    // Draws the current state again without advancing anything; returns the image.
    const std::vector<glm::u8vec4>& redraw();
    // Draws the decided frame again and checks it shows the end text `shown`, not `other`.
    void expectEndText(const std::string& shown, const std::string& other);

    // What the game starts with: the defaults but for the first start's help card, which would lie over
    // the first seconds of every picture (the menu's tests show it); a fixture's constructor changes them.
    Settings startSettings = [] {
        Settings withoutCard;
        withoutCard.showHints = false;
        return withoutCard;
    }();
    FrameTime time;  // of the last frame driven by frame or frameAt
    ScratchDirectory userData;  // XDG_DATA_HOME of the game: where a win keeps its best time
    ModelFileCache modelFiles;  // the model files of what a test places itself
    std::string startupOutput;  // everything start-up printed
    const std::vector<glm::u8vec4>& lastImage = image;  // window pixels of the last drawn frame, rows bottom to top
};
