#pragma once

#include <chrono>
#include <functional>
#include <optional>

// Holds the main loop to at most a number of frames a second by sleeping, not spinning, until each
// frame's deadline. Deadlines advance by one frame's time, so a frame a little late is made up by
// the next; one late by more than a whole frame starts the deadlines afresh from now, instead of
// rushing a run of frames to catch up.
class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    // `maxFps` frames a second at most, 0 for no cap; `now` and `sleepUntil` are the clock and the
    // sleep (steady_clock and this thread's sleep_until unless a test gives its own).
    explicit FrameLimiter(int maxFps, Now now = Clock::now, SleepUntil sleepUntil = sleepThisThread);

    // A new cap, 0 for none; the deadlines start afresh at the next frame's end.
    void setMaxFps(int maxFps);
    int maxFps() const { return cap; }

    // At the end of a frame: sleeps until its deadline unless it is past. With no cap it returns at once.
    void waitForFrameEnd();

private:
    static void sleepThisThread(Clock::time_point until);

    int cap;                                 // frames a second at most; 0: no cap
    Clock::duration period{};                // one frame's time at the cap
    std::optional<Clock::time_point> deadline;  // the end of the frame being made; none: not yet known
    Now now;
    SleepUntil sleepUntil;
};
