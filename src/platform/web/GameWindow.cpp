#include "platform/GameWindow.h"

#include "app/Settings.h"
#include "input/Input.h"
#include "render/GraphicsQuality.h"

#include "platform/Gl.h"
#include "platform/Glfw.h"

#include <emscripten/html5.h>
#include <glm/glm.hpp>

namespace {

// The page's size in CSS pixels: the canvas fills it.
glm::ivec2 pageSize()
{
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size(EMSCRIPTEN_EVENT_TARGET_WINDOW, &width, &height);
    return {static_cast<int>(width), static_cast<int>(height)};
}

// The canvas follows the page; GLFW then reports the new size through the framebuffer-size callback.
EM_BOOL followPage(int /*type*/, const EmscriptenUiEvent* /*event*/, void* window)
{
    const glm::ivec2 size = pageSize();
    if (size.x > 0 && size.y > 0) {
        glfwSetWindowSize(static_cast<GLFWwindow*>(window), size.x, size.y);
    }
    return EM_FALSE;
}

// The browser's GLFW tells no focus: the page's own events stand in for the window's.
EM_BOOL followFocus(int type, const EmscriptenFocusEvent* /*event*/, void* window)
{
    onFocus(static_cast<GLFWwindow*>(window), type == EMSCRIPTEN_EVENT_FOCUS ? GLFW_TRUE : GLFW_FALSE);
    return EM_FALSE;
}

EM_JS(bool, pageHasFocus, (), { return document.hasFocus(); });

} // namespace

void setVsync(bool /*on*/)
{
    // The browser's frame loop paces the frames by the settings' vsync itself (FrameLoop).
}

bool hasFocus(GLFWwindow* /*window*/)
{
    return pageHasFocus();
}

GLFWwindow* createGameWindow(bool /*visible*/)
{
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_SAMPLES, windowSamples(settings.quality));  // fixed till the page is loaded again
    const glm::ivec2 size = pageSize();
    GLFWwindow* window = glfwCreateWindow(size.x > 0 ? size.x : settings.width, size.y > 0 ? size.y : settings.height,
                                          settings.title.c_str(), nullptr, nullptr);
    if (window != nullptr) {
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_FALSE, followPage);
        emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_FALSE, followFocus);
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_FALSE, followFocus);
    }
    return window;
}

std::string loadGlFunctions()
{
    return "";  // WebGL's calls are there with its context
}

void setWindowResizable(GLFWwindow* /*window*/, bool /*resizable*/)
{
    // The canvas always follows the page.
}

void showWindowIcon(GLFWwindow* /*window*/, const std::string& /*imagePath*/)
{
    // The page's own icon stands for the game.
}
