#include "platform/FullScreen.h"

#include "input/Input.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

// The browser leaves full screen by itself too (Escape): the cursor follows whichever way it went.
EM_BOOL followFullScreen(int /*type*/, const EmscriptenFullscreenChangeEvent* /*event*/, void* window)
{
    captureCursorAsTheModeWants(static_cast<GLFWwindow*>(window));
    return EM_FALSE;
}

// The canvas's own calls: the key that asks for them is being handled, which is when a browser
// grants full screen (emscripten's requests wait for an event of its own instead).
EM_JS(bool, canvasIsFullScreen, (), { return document.fullscreenElement === Module.canvas; });
EM_JS(void, enterCanvasFullScreen, (), {
    const request = Module.canvas.requestFullscreen();
    if (request) {
        request.catch(function(error) { console.warn('Brine Dart: no full screen here (' + error.message + ')'); });
    }
});
EM_JS(void, leaveFullScreen, (), {
    if (document.fullscreenElement) {
        document.exitFullscreen();
    }
});

} // namespace

bool isFullScreen(GLFWwindow* /*window*/)
{
    return canvasIsFullScreen();
}

void toggleFullScreen(GLFWwindow* window)
{
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, window, EM_FALSE, followFullScreen);
    if (isFullScreen(window)) {
        leaveFullScreen();
    } else {
        // The page as it is, only larger: the canvas keeps following the window's size.
        enterCanvasFullScreen();
    }
}
