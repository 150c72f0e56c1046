#pragma once

// The time of one frame, from GLFW's clock.
struct FrameTime {
    float currentTime = 0.0f;  // seconds since GLFW start
    float deltaTime = 0.0f;    // seconds since the previous frame
};

// The frame that began at `clock` after one that began at `previousClock` (GLFW times in seconds).
// The difference is taken before narrowing: after days of uptime a float clock no longer tells
// short frames apart, and they would last 0 seconds.
FrameTime frameTimeBetween(double previousClock, double clock);
