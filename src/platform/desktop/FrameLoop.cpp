/*
 * Runs frames in a blocking loop, with the limiter's wait after each frame that returns true; a
 * standard exception becomes the returned reason.
 */
#include "platform/FrameLoop.h"

#include "app/Console.h"
#include "app/FrameLimiter.h"
#include "app/Game.h"

#include <exception>

std::string playFrames(std::function<bool()> frame)
{
    try {
        while (frame()) {
            game.frameLimiter->waitForFrameEnd();
        }
    } catch (const std::exception& error) {
        return failureReason(error);
    }
    return "";
}

bool picksQualityItself()
{
    return false;
}
