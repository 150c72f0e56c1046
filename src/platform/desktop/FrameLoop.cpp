#include "platform/FrameLoop.h"

#include "app/Console.h"

#include <exception>

std::string playFrames(std::function<bool()> frame)
{
    try {
        while (frame()) {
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
