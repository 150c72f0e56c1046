#include "support/MenuLayout.h"

#include "hud/TextRenderer.h"
#include "support/RecordingMenuHost.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <stdexcept>
#include <unistd.h>

std::vector<MenuBox> mainPageItemBoxes(glm::ivec2 frameSize)
{
    if (glfwInit() == GLFW_FALSE) {
        throw std::runtime_error("no display for laying out the menu");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(64, 64, "menu layout", nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        throw std::runtime_error("no GL context for laying out the menu");
    }
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    glewInit();
    std::vector<MenuBox> boxes;
    {
        RecordingMenuHost host;
        Menu menu(host);
        menu.show();
        const MenuTexts texts;
        const std::string font = std::string(BRINE_SOURCE_DIR) + "/" + TextRenderer::fontFile;
        MenuRenderer renderer(frameSize, font);
        renderer.render(menu, host, texts, {}, 0.016f);
        boxes.assign(renderer.itemBoxes().begin(), renderer.itemBoxes().end());
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return boxes;
}
