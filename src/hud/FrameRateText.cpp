#include "hud/FrameRateText.h"

#include <cstdio>

std::string frameRateText(float deltaTime)
{
    const float rate = 1.0f / deltaTime;
    char printed[64];   // the longest float in "%f" has 47 characters
    std::snprintf(printed, sizeof printed, "%f", static_cast<double>(rate));
    return "Frame rate: " + std::string(printed).substr(0, 4) + "fps";
}
