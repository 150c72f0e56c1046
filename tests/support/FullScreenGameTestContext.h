#pragma once

#include "support/GameTestContext.h"
#include "support/VirtualDisplay.h"

#include <optional>
#include <string>

// The whole game as GameTestContext runs it, but started full screen on an 800 x 800 X server of its
// own: a full-screen window is shown and captures the pointer, which no other test may feel.
class FullScreenGameTestContext : public GameTestContext {
protected:
    FullScreenGameTestContext() { startSettings.fullscreen = true; }
    void SetUp() override;
    void TearDown() override;

private:
    VirtualDisplay display{{800, 800}};
    std::optional<std::string> sharedDisplay;  // the test run's DISPLAY, given back afterwards
};
