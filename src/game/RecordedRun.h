#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

// Where the fish is and which way it faces.
struct FishPose {
    glm::vec3 position{0.0f};  // world units
    float yaw = 0.0f;          // degrees about world up, as the mouse turned it (never wrapped)
    float pitch = 0.0f;        // degrees, within [-89, 89]
};

// A starfish the fish collected.
struct RunPickup {
    double time = 0.0;      // seconds of game time
    glm::vec3 place{0.0f};  // the starfish's centre, world units
};

// One won game as a ghost replays it: the fish's pose every 1/30 s of game time from the start, and
// once more at the moment of the win, with the starfish it collected on the way.
struct RecordedRun {
    static constexpr double samplesPerSecond = 30.0;
    static constexpr double longestRun = 3600.0;  // seconds; a longer game is not kept

    // How many samples a run won after `seconds` has: those at k / 30 s up to the win, and the win.
    static size_t sampleCountFor(double seconds);

    // The pose at `time` seconds of game time, between the two samples around it; before the start
    // the first, after the win the last (the ghost stays where the run was won).
    FishPose poseAt(double time) const;

    double seconds = 0.0;            // game time of the win
    std::vector<FishPose> samples;   // sampleCountFor(seconds) of them
    std::vector<RunPickup> pickups;  // in the order collected
};

// The pose a fraction `t` of the way from `from` to `to`.
FishPose blendPoses(const FishPose& from, const FishPose& to, float t);
