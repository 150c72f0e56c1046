#include "app/FrameLimiter.h"

#include <thread>
#include <utility>

FrameLimiter::FrameLimiter(int maxFps, Now now, SleepUntil sleepUntil)
    : cap(0), now(std::move(now)), sleepUntil(std::move(sleepUntil))
{
    setMaxFps(maxFps);
}

void FrameLimiter::sleepThisThread(Clock::time_point until)
{
    std::this_thread::sleep_until(until);
}

void FrameLimiter::setMaxFps(int maxFps)
{
    cap = maxFps > 0 ? maxFps : 0;
    period = cap > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap))
                     : Clock::duration::zero();
    deadline.reset();
}

void FrameLimiter::waitForFrameEnd()
{
    if (cap == 0) {
        return;
    }
    const Clock::time_point current = now();
    if (!deadline || current - *deadline > period) {
        // The first frame, or one late by more than a frame: the next frame gets its whole time from now.
        deadline = current;
    } else if (current < *deadline) {
        sleepUntil(*deadline);
    }
    *deadline += period;
}
