#include "support/FullScreenGameTestContext.h"

#include <stdlib.h>

void FullScreenGameTestContext::SetUp()
{
    const char* shared = getenv("DISPLAY");
    sharedDisplay = shared != nullptr ? std::optional<std::string>(shared) : std::nullopt;
    // GLFW connects to the display DISPLAY names when the game starts it.
    setenv("DISPLAY", display.name().c_str(), 1);
    GameTestContext::SetUp();
}

void FullScreenGameTestContext::TearDown()
{
    GameTestContext::TearDown();
    if (sharedDisplay) {
        setenv("DISPLAY", sharedDisplay->c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}
