#include "platform/FullScreen.h"

#include "input/Input.h"

#include <emscripten/html5.h>

namespace {

// The browser leaves full screen by itself too (Escape): the cursor follows whichever way it went.
EM_BOOL followFullScreen(int /*type*/, const EmscriptenFullscreenChangeEvent* /*event*/, void* window)
{
    captureCursorAsTheModeWants(static_cast<GLFWwindow*>(window));
    return EM_FALSE;
}

} // namespace

bool isFullScreen(GLFWwindow* /*window*/)
{
    EmscriptenFullscreenChangeEvent status{};
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen;
}

void toggleFullScreen(GLFWwindow* window)
{
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, window, EM_FALSE, followFullScreen);
    if (isFullScreen(window)) {
        emscripten_exit_fullscreen();
        return;
    }
    // The page as it is, only larger: the canvas keeps following the window's size.
    EmscriptenFullscreenStrategy strategy{};
    strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
    strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_STDDEF;
    strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
    // Browsers go full screen only while the player's key or click is being handled: the request
    // waits for that moment if it comes from elsewhere.
    emscripten_request_fullscreen_strategy("#canvas", EM_TRUE, &strategy);
}
