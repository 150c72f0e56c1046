#include "app/QualityStepDown.h"

std::optional<GraphicsQuality> QualityStepDown::notice(float deltaTime)
{
    if (quality == GraphicsQuality::Fast || !watch.notice(deltaTime)) {
        return std::nullopt;
    }
    quality = quality == GraphicsQuality::Full ? GraphicsQuality::Balanced : GraphicsQuality::Fast;
    slowRate = watch.lastRate();
    // The next step is judged on frames of the new picture alone.
    watch = SlowFrameWatch(slowSeconds);
    return quality;
}
