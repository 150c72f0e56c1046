/*
 * Looks up a pose in a run whose samples lie 1/30 s apart, except the last, which lies at the win.
 */
#include "game/RecordedRun.h"

#include <algorithm>
#include <cmath>

size_t RecordedRun::sampleCountFor(double seconds)
{
    // A win at 1.05 s gives floor(31.5) + 2 = 33: samples 0 to 31 and the win.
    return static_cast<size_t>(std::floor(seconds * samplesPerSecond)) + 2;
}

FishPose RecordedRun::poseAt(double time) const
{
    if (samples.empty()) {
        return {};
    }
    const double t = std::clamp(time, 0.0, seconds);
    const auto index = std::min(static_cast<size_t>(std::floor(t * samplesPerSecond)), samples.size() - 1);
    if (index + 1 >= samples.size()) {
        return samples.back();
    }
    const double start = static_cast<double>(index) / samplesPerSecond;
    // The last interval ends at the win, which need not fall on a sample time.
    const double end = index + 2 == samples.size() ? seconds : static_cast<double>(index + 1) / samplesPerSecond;
    // A win exactly on a sample time, such as 1.0 s, leaves a last interval of no length, which
    // would divide by zero below.
    if (end <= start) {
        return samples[index];
    }
    return blendPoses(samples[index], samples[index + 1], static_cast<float>((t - start) / (end - start)));
}

FishPose blendPoses(const FishPose& from, const FishPose& to, float t)
{
    return {glm::mix(from.position, to.position, t), from.yaw + (to.yaw - from.yaw) * t,
            from.pitch + (to.pitch - from.pitch) * t};
}
