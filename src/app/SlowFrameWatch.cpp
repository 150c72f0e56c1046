#include "app/SlowFrameWatch.h"

bool SlowFrameWatch::notice(float deltaTime)
{
    if (told || !(deltaTime > 0.0f)) {
        return false;
    }
    secondTime += deltaTime;
    ++secondFrames;
    if (secondTime < 1.0f) {
        return false;
    }
    // A frame that ends the second closes it whole: a frame longer than a second counts as one slow
    // second of its length, not as a fast one.
    rate = static_cast<float>(secondFrames) / secondTime;
    slowTime = rate < slowRate ? slowTime + secondTime : 0.0f;
    secondTime = 0.0f;
    secondFrames = 0;
    if (slowTime >= needed) {
        told = true;
        return true;
    }
    return false;
}
