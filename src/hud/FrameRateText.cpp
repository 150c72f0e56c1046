#include "hud/FrameRateText.h"

#include "language/Translation.h"

#include <cstdio>

std::string frameRateText(float deltaTime)
{
    const float rate = 1.0f / deltaTime;
    char digits[64];   // the longest float in "%f" has 47 characters
    std::snprintf(digits, sizeof digits, "%f", static_cast<double>(rate));
    // TRANSLATORS: in the bottom-left corner: "Frame rate: 59.9fps".
    return printed(tr("Frame rate: %sfps"), localNumber(std::string(digits).substr(0, 4)).c_str());
}
