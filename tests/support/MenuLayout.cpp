#include "support/MenuLayout.h"

#include "hud/TextRenderer.h"
#include "support/RecordingMenuHost.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Runs `layOut` with a GL context of its own in a hidden window, made and ended around it.
void inHiddenWindow(const std::function<void()>& layOut)
{
    if (glfwInit() == GLFW_FALSE) {
        throw std::runtime_error("no display for laying out the game's texts");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(64, 64, "layout", nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        throw std::runtime_error("no GL context for laying out the game's texts");
    }
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    glewInit();
    layOut();
    glfwDestroyWindow(window);
    glfwTerminate();
}

const std::string fontFile = std::string(BRINE_SOURCE_DIR) + "/" + TextRenderer::fontFile;

} // namespace

std::vector<MenuBox> mainPageItemBoxes(glm::ivec2 frameSize)
{
    std::vector<MenuBox> boxes;
    inHiddenWindow([&] {
        RecordingMenuHost host;
        Menu menu(host);
        menu.show();
        const MenuTexts texts;
        MenuRenderer renderer(frameSize, fontFile);
        renderer.render(menu, host, texts, {}, 0.016f);
        boxes.assign(renderer.itemBoxes().begin(), renderer.itemBoxes().end());
    });
    return boxes;
}

glm::vec2 hudTextExtent(const std::string& text, float scale)
{
    glm::vec2 extent{1e9f, -1e9f};
    inHiddenWindow([&] {
        // The renderer reads its shaders and font from the project's assets, as the game does.
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(BRINE_SOURCE_DIR);
        const TextRenderer renderer(64.0f, 64.0f);
        std::filesystem::current_path(before);
        for (const GlyphQuad& quad : renderer.layoutText(text, 0.0f, 0.0f, scale)) {
            for (std::size_t i = 0; i < quad.vertices.size(); i += 4) {
                extent = {std::min(extent.x, quad.vertices[i]), std::max(extent.y, quad.vertices[i])};
            }
        }
    });
    return extent;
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

