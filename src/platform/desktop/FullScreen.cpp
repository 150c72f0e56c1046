/*
 * Switches the window by handing GLFW a monitor or null. Whether it is full screen is asked of
 * GLFW each time, not stored; the one thing kept between switches is the window's last place,
 * which entering writes and leaving reads. The cursor is updated after either branch, even when no
 * video mode was found and the window stayed as it was.
 */
#include "platform/FullScreen.h"

#include "app/Settings.h"
#include "input/Input.h"

#include "platform/Glfw.h"
#include <glm/glm.hpp>

#include <optional>

namespace {

// A window's place on the desktop, in screen coordinates.
struct WindowPlace {
    glm::ivec2 position{0};
    glm::ivec2 size{0};
};

std::optional<WindowPlace> windowed;  // where the window was before it went full screen

bool holds(GLFWmonitor* monitor, glm::ivec2 point)
{
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    glm::ivec2 corner{0};
    glfwGetMonitorPos(monitor, &corner.x, &corner.y);
    // The far edges are excluded: of two 1920-wide monitors side by side, x = 1920 belongs to the
    // second alone.
    return mode != nullptr && point.x >= corner.x && point.y >= corner.y && point.x < corner.x + mode->width &&
           point.y < corner.y + mode->height;
}

GLFWmonitor* monitorHolding(glm::ivec2 point)
{
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
        if (holds(monitors[i], point)) {
            return monitors[i];
        }
    }
    return glfwGetPrimaryMonitor();
}

void enterFullScreen(GLFWwindow* window)
{
    WindowPlace place;
    glfwGetWindowPos(window, &place.position.x, &place.position.y);
    glfwGetWindowSize(window, &place.size.x, &place.size.y);
    GLFWmonitor* monitor = monitorHolding(place.position + place.size / 2);
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr) {
        return;
    }
    // Stored only once a video mode is known, so a switch that gives up keeps the earlier place.
    windowed = place;
    glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

// A game that started full screen has had no window yet: the settings' size, in the middle of the
// monitor it is on.
WindowPlace firstWindowPlace(GLFWmonitor* monitor)
{
    WindowPlace place{{0, 0}, {settings.width, settings.height}};
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    glfwGetMonitorPos(monitor, &place.position.x, &place.position.y);
    if (mode != nullptr) {
        // For example, 1280 x 720 on a 1920 x 1080 monitor at (1920, 0) lands at (2240, 180).
        place.position += (glm::ivec2(mode->width, mode->height) - place.size) / 2;
    }
    return place;
}

void leaveFullScreen(GLFWwindow* window)
{
    // The fallback is computed even when a place is stored, and needs the window still on its
    // monitor.
    const WindowPlace place = windowed.value_or(firstWindowPlace(glfwGetWindowMonitor(window)));
    glfwSetWindowMonitor(window, nullptr, place.position.x, place.position.y, place.size.x, place.size.y,
                         GLFW_DONT_CARE);
}

} // namespace

bool isFullScreen(GLFWwindow* window)
{
    return glfwGetWindowMonitor(window) != nullptr;
}

void toggleFullScreen(GLFWwindow* window)
{
    if (isFullScreen(window)) {
        leaveFullScreen(window);
    } else {
        enterFullScreen(window);
    }
    captureCursorAsTheModeWants(window);
}
