#pragma once

#include "app/SlowFrameWatch.h"
#include "render/GraphicsQuality.h"

#include <optional>

// Finds the quality a slow machine can draw smoothly, for a player who has chosen none, where the
// game cannot point to its settings (the browser): each time the frames of play have stayed slow
// for `slowSeconds` in a row, the picture steps down one quality, full to balanced to fast.
class QualityStepDown {
public:
    static constexpr float slowSeconds = 3.0f;  // of slow play in a row before each step

    explicit QualityStepDown(GraphicsQuality start) : quality(start) {}

    // One frame of play, `deltaTime` seconds long: the quality to take from now on when it is time
    // to step down; none otherwise, and always none once at fast.
    std::optional<GraphicsQuality> notice(float deltaTime);
    // The frame rate that made it step down last, frames a second.
    float rateAtLastStep() const { return slowRate; }

private:
    GraphicsQuality quality;
    float slowRate = 0.0f;
    SlowFrameWatch watch{slowSeconds};
};
