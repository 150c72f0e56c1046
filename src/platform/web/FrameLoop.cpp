#include "platform/FrameLoop.h"

#include "app/Console.h"
#include "app/FrameLimiter.h"
#include "app/Game.h"
#include "app/Settings.h"

#include <emscripten.h>

#include <exception>

namespace {

// How the browser is to pace the frames: at its refresh, or by a timer of `milliseconds` (0: as
// soon as it can). The frame cap goes first, as the desktop's limiter sleeps whatever the vsync.
struct Pacing {
    bool atRefresh = true;
    int milliseconds = 0;

    bool operator==(const Pacing&) const = default;
};

Pacing pacingNow()
{
    const int cap = game.frameLimiter->maxFps();
    if (cap > 0) {
        return {false, 1000 / cap};
    }
    return {settings.vsync.value_or(true), 0};
}

// What the frames play, and the pacing last handed to the browser.
struct Frames {
    std::function<bool()> frame;
    Pacing pacing;
};

void pace(Frames& frames)
{
    const Pacing wanted = pacingNow();
    if (wanted == frames.pacing) {
        return;
    }
    frames.pacing = wanted;
    if (wanted.atRefresh) {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    } else {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, wanted.milliseconds);
    }
}

// The browser calls this once for every frame it shows. After the last frame, or a failure, the
// frames stop and what they owned is let go of: the game shuts down as on the desktop.
void playOneFrame(void* played)
{
    auto* frames = static_cast<Frames*>(played);
    std::string failure;
    try {
        if (frames->frame()) {
            pace(*frames);
            return;
        }
    } catch (const std::exception& error) {
        failure = failureReason(error);
    }
    emscripten_cancel_main_loop();
    delete frames;
    if (!failure.empty()) {
        failStartup(failure);
    }
    // The page offers another game (web/pre.js).
    EM_ASM({
        if (Module.gameEnded) {
            Module.gameEnded();
        }
    });
}

} // namespace

std::string playFrames(std::function<bool()> frame)
{
    // At the browser's refresh to begin with (requestAnimationFrame); start-up then returns, and
    // the page stays.
    emscripten_set_main_loop_arg(playOneFrame, new Frames{std::move(frame), {}}, 0, EM_FALSE);
    return "";
}

bool picksQualityItself()
{
    return true;
}
