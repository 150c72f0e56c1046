#include "platform/GameWindow.h"

#include "app/Settings.h"
#include "render/DecodedImage.h"

#include "platform/Gl.h"
#include "platform/Glfw.h"

namespace {

// OpenGL promises viewports as large as the screen. A window larger than that may exceed what the
// driver can draw, and presenting one far beyond it takes the X connection down; so such a size is
// first checked against the largest viewport of a hidden context of the same kind. Without that
// context the window could not have been made either, and GLFW has said why. Leaves the window
// hints at their defaults.
bool driverCanDraw(int width, int height)
{
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* screen = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (screen != nullptr && width <= screen->width && height <= screen->height) {
        return true;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWwindow* probe = glfwCreateWindow(1, 1, "", nullptr, nullptr);
    glfwDefaultWindowHints();
    if (probe == nullptr) {
        return false;
    }
    glfwMakeContextCurrent(probe);
    GLint largest[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
    glfwMakeContextCurrent(nullptr);
    glfwDestroyWindow(probe);
    return width <= largest[0] && height <= largest[1];
}

} // namespace

GLFWwindow* createGameWindow(bool visible)
{
    // GLFW stops the program on a negative size instead of reporting it.
    if (settings.width < 0 || settings.height < 0 || !driverCanDraw(settings.width, settings.height)) {
        return nullptr;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_REFRESH_RATE, settings.refreshRate);
    glfwWindowHint(GLFW_RESIZABLE, settings.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, windowSamples(settings.quality));  // fixed till the next start
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    // The desktop matches the window to the game's desktop entry (StartupWMClass) by its class.
    glfwWindowHintString(GLFW_X11_CLASS_NAME, BRINE_APPLICATION_ID);
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "brine-dart");
    GLFWmonitor* monitor = settings.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    return glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), monitor, nullptr);
}

void showWindowIcon(GLFWwindow* window, const std::string& imagePath)
{
    const DecodedImage image(imagePath, 4);
    if (image.empty()) {
        return;
    }
    // GLFW only reads the pixels, copying them; its image type merely predates const.
    GLFWimage icon{image.width, image.height, const_cast<unsigned char*>(image.pixels())};
    glfwSetWindowIcon(window, 1, &icon);
}

std::string loadGlFunctions()
{
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    if (status != GLEW_OK) {
        return std::string("Failed to init GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(status));
    }
    // GLEW probes entry points through calls the core profile rejects; those errors are not the game's.
    while (glGetError() != GL_NO_ERROR) {
    }
    return "";
}

void setVsync(bool on)
{
    glfwSwapInterval(on ? 1 : 0);
}

bool hasFocus(GLFWwindow* window)
{
    return glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE;
}

void setWindowResizable(GLFWwindow* window, bool resizable)
{
    glfwSetWindowAttrib(window, GLFW_RESIZABLE, resizable ? GLFW_TRUE : GLFW_FALSE);
}
