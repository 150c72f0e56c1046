#pragma once

// Tells, once, that a player's frames have stayed slow long enough that a cheaper picture would
// serve them better: fed the frame times of play, it counts whole seconds of play whose frame rate
// was below `slowRate`, and after `slowSeconds` of them in a row it answers true, that one time.
class SlowFrameWatch {
public:
    static constexpr float slowRate = 25.0f;      // frames a second below which a second counts as slow
    static constexpr float slowSeconds = 10.0f;   // seconds of play in a row that make it tell

    // Tells after `seconds` slow seconds in a row instead.
    explicit SlowFrameWatch(float seconds = slowSeconds) : needed(seconds) {}

    // One frame of play, `deltaTime` seconds long; true on the frame that makes it tell, never again.
    bool notice(float deltaTime);
    // The frame rate over the last whole second of play, frames a second.
    float lastRate() const { return rate; }
    // Tells nothing from now on (the player chose a quality).
    void stop() { told = true; }

private:
    float secondTime = 0.0f;  // of the second being counted, seconds
    int secondFrames = 0;
    float slowTime = 0.0f;    // of slow seconds in a row, seconds
    float rate = 0.0f;
    float needed;             // slow seconds in a row that make it tell
    bool told = false;
};
