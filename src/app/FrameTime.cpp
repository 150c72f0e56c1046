/*
 * Turns two clock readings into one frame: 2.0 then 2.5 gives currentTime 2.5 and deltaTime 0.5.
 */
#include "app/FrameTime.h"

FrameTime frameTimeBetween(double previousClock, double clock)
{
    return {static_cast<float>(clock), static_cast<float>(clock - previousClock)};
}
