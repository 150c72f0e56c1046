#include "support/MenuLayout.h"

#include "hud/TextRenderer.h"
#include "support/RecordingMenuHost.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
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

void openPage(Menu& menu, MenuPage page)
{
    menu.show();
    const auto chooseLabelled = [&menu](const char* label) {
        for (std::size_t i = 0; i < menu.items().size(); ++i) {
            if (menu.items()[i].label != nullptr && std::string(menu.items()[i].label) == label) {
                menu.click(static_cast<int>(i));
                return;
            }
        }
        FAIL() << "no " << label;
    };
    switch (page) {
    case MenuPage::Main: break;
    case MenuPage::Options: chooseLabelled("Options"); break;
    case MenuPage::Sound:
    case MenuPage::Game:
    case MenuPage::Display:
        chooseLabelled("Options");
        chooseLabelled(page == MenuPage::Sound ? "Sound" : page == MenuPage::Game ? "Game" : "Display");
        break;
    case MenuPage::Controls: chooseLabelled("Controls"); break;
    case MenuPage::BestTimes: chooseLabelled("Best times"); break;
    case MenuPage::Help: chooseLabelled("Help"); break;
    }
    ASSERT_EQ(menu.page(), page);
}

