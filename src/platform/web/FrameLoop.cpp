#include "platform/FrameLoop.h"

#include "app/Console.h"

#include <emscripten.h>

#include <exception>

namespace {

// The browser calls this once for every frame it shows. After the last frame, or a failure, the
// frames stop and what they owned is let go of: the game shuts down as on the desktop.
void playOneFrame(void* frames)
{
    auto* frame = static_cast<std::function<bool()>*>(frames);
    std::string failure;
    try {
        if ((*frame)()) {
            return;
        }
    } catch (const std::exception& error) {
        failure = failureReason(error);
    }
    emscripten_cancel_main_loop();
    delete frame;
    if (!failure.empty()) {
        failStartup(failure);
    }
}

} // namespace

std::string playFrames(std::function<bool()> frame)
{
    // At the browser's own pace (requestAnimationFrame); start-up then returns, and the page stays.
    emscripten_set_main_loop_arg(playOneFrame, new std::function<bool()>(std::move(frame)), 0, EM_FALSE);
    return "";
}

bool picksQualityItself()
{
    return true;
}
