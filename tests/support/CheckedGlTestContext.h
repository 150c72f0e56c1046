#pragma once

#include "support/GlTestContext.h"
#include "support/StdoutCapture.h"

#include <optional>

// GlTestContext that fails the test when the game's debug output printed an OpenGL error while
// it ran. Tests that capture std::cout themselves see those lines in their own capture instead.
class CheckedGlTestContext : public GlTestContext {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::optional<StdoutCapture> output;
};
