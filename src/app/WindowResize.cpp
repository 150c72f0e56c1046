/*
 * Passes a new window size on to what draws the picture and the menu, after dropping empty and
 * repeated sizes.
 */
#include "app/WindowResize.h"

#include "app/Camera.h"
#include "app/Game.h"
#include "hud/Hud.h"
#include "menu/MenuRenderer.h"
#include "render/Bloom.h"

#include "platform/Gl.h"
#include "platform/Glfw.h"

namespace {

void resizePicture(glm::ivec2 size)
{
    game.frameSize = size;
    glViewport(0, 0, size.x, size.y);
    game.bloom->resize(size.x, size.y);
    game.camera->setAspect(static_cast<float>(size.x) / static_cast<float>(size.y));
    game.hud->resize(size.x, size.y);
}

} // namespace

void followWindowSize(glm::ivec2 framebuffer, glm::ivec2 window)
{
    // A zero height must stop here, because resizePicture divides by it for the camera's aspect.
    const bool empty = framebuffer.x <= 0 || framebuffer.y <= 0 || window.x <= 0 || window.y <= 0;
    if (empty || (framebuffer == game.frameSize && window == game.windowSize)) {
        return;
    }
    // The window's coordinates can change alone, say 800 to 400 over the same 800 framebuffer
    // pixels; then only the menu is resized.
    if (framebuffer != game.frameSize) {
        resizePicture(framebuffer);
    }
    game.windowSize = window;
    game.menuRenderer->resize(framebuffer, window);
}

void onFramebufferSize(GLFWwindow* window, int width, int height)
{
    glm::ivec2 windowSize{0};
    glfwGetWindowSize(window, &windowSize.x, &windowSize.y);
    followWindowSize({width, height}, windowSize);
}
