/*
 * Draws the game's menu and texts in a short-lived hidden window, turns images into pictures made
 * of characters, and steers a menu to a page. The drawing functions hand their work to
 * inHiddenWindow as a callback and copy the results into plain vectors, since GL objects cannot
 * outlive the context. hudTextPicture ends in whiteOf, so its result can be compared line by line
 * with whiteOf of a screenshot.
 */
#include "support/MenuLayout.h"

#include "hud/TextRenderer.h"
#include "support/RecordingMenuHost.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Runs `layOut` with a GL context of its own in a hidden window, made and ended around it.
void inHiddenWindow(const std::function<void()>& layOut)
{
    // Failures throw before `layOut` runs. The closing glfwTerminate destroys all GLFW windows of
    // the process, so this must not run while another one is in use.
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
    // GL objects made by the callback must be gone when it returns, while the context is still
    // current; renderers that are its locals are.
    layOut();
    glfwDestroyWindow(window);
    glfwTerminate();
}

// An absolute path, so the font is found whatever the working directory is.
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
        // Copied out because the renderer ends with the callback.
        boxes.assign(renderer.itemBoxes().begin(), renderer.itemBoxes().end());
    });
    return boxes;
}

std::vector<std::string> whiteOf(const std::vector<glm::u8vec3>& rgb, int width, int height)
{
    const auto white = [&](int x, int y) {
        const glm::u8vec3 p = rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
        return p.r > 250 && p.g > 250 && p.b > 250;
    };
    // The bounds start inside out, so an image without white leaves top above bottom and yields an
    // empty picture. White at (3, 5) and (6, 7) alone gives left 3, right 6, top 5 and bottom 7:
    // three lines of four characters.
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (white(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    std::vector<std::string> picture;
    for (int y = top; y <= bottom; ++y) {
        std::string line;
        for (int x = left; x <= right; ++x) {
            line += white(x, y) ? '#' : '.';
        }
        picture.push_back(line);
    }
    return picture;
}

std::vector<std::string> hudTextPicture(const std::string& text, float scale)
{
    // Text that runs past this canvas is cut off in the picture.
    constexpr int width = 1600;
    constexpr int height = 240;
    std::vector<glm::u8vec3> rgb;
    inHiddenWindow([&] {
        // The renderer reads its shaders and font from the project's assets, as the game does.
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(BRINE_SOURCE_DIR);
        TextRenderer renderer(static_cast<float>(width), static_cast<float>(height));
        // The working directory belongs to the whole process, so it is put back once the renderer
        // is built.
        std::filesystem::current_path(before);
        GLuint colour = 0;
        GLuint framebuffer = 0;
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.renderText(text, 40.0f, height * 0.5f, scale, glm::vec3(1.0f));
        std::vector<glm::u8vec4> pixels(static_cast<std::size_t>(width) * height);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Rows top to bottom, as a screenshot has them.
        for (int y = height - 1; y >= 0; --y) {
            for (int x = 0; x < width; ++x) {
                rgb.emplace_back(pixels[static_cast<std::size_t>(y) * width + x]);
            }
        }
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &colour);
    });
    return whiteOf(rgb, width, height);
}

void openPage(Menu& menu, MenuPage page)
{
    menu.show();
    // Takes the first item whose label matches exactly; items without a label are passed over, as
    // a string cannot be made from null. It returns right after the click, which may change the
    // items being walked. FAIL leaves only this lambda, so openPage goes on to its final check.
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
        // These pages lie one level down: their items can be chosen only once the options page is
        // open.
        chooseLabelled("Options");
        chooseLabelled(page == MenuPage::Sound ? "Sound" : page == MenuPage::Game ? "Game" : "Display");
        break;
    case MenuPage::Controls: chooseLabelled("Controls"); break;
    case MenuPage::BestTimes: chooseLabelled("Best times"); break;
    case MenuPage::Help: chooseLabelled("Help"); break;
    }
    ASSERT_EQ(menu.page(), page);
}

