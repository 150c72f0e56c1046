#include "game/RunRecorder.h"

#include <algorithm>
#include <cmath>

namespace {

// Room for the longest run that is kept (about 2 MB), so that recording never allocates: the
// samples' pages are only touched as the game goes on.
const size_t reservedSamples = RecordedRun::sampleCountFor(RecordedRun::longestRun);

} // namespace

RunRecorder::RunRecorder()
{
    run.samples.reserve(reservedSamples);
    run.pickups.reserve(16);
}

void RunRecorder::begin(const FishPose& start)
{
    run.samples.clear();
    run.pickups.clear();
    run.samples.push_back(start);
    latestTime = 0.0;
    latestPose = start;
    tooLong = false;
}

void RunRecorder::record(double time, const FishPose& pose, std::span<const glm::vec3> starfish)
{
    if (tooLong || run.samples.empty() || time < latestTime) {
        return;
    }
    if (time > RecordedRun::longestRun) {
        tooLong = true;
        return;
    }
    // Every sample time from the previous frame to this one, the pose in between; sample k is due
    // once k <= floor(time * 30), the very rule sampleCountFor counts by.
    const auto due = static_cast<size_t>(std::floor(time * RecordedRun::samplesPerSecond)) + 1;
    const double span = time - latestTime;
    while (run.samples.size() < due) {
        const double sampleTime = static_cast<double>(run.samples.size()) / RecordedRun::samplesPerSecond;
        const float t = span > 0.0 ? std::clamp(static_cast<float>((sampleTime - latestTime) / span), 0.0f, 1.0f) : 1.0f;
        run.samples.push_back(blendPoses(latestPose, pose, t));
    }
    for (const glm::vec3& place : starfish) {
        run.pickups.push_back({time, place});
    }
    latestTime = time;
    latestPose = pose;
}

std::optional<RecordedRun> RunRecorder::finish() const
{
    if (tooLong || run.samples.empty()) {
        return std::nullopt;
    }
    RecordedRun won = run;
    won.seconds = latestTime;
    won.samples.push_back(latestPose);
    return won;
}
