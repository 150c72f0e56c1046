#include "ScenePreview.h"

#include "app/SceneLayout.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

// brine-preview [--smooth] [--size N] OUTPUT_DIR
//   Renders every model of the game one by one and the whole level from the game's opening view
//   into OUTPUT_DIR as PNG files (scene.png, fish.png, fishtank.png, ...). Run it from the
//   repository root, where assets/ lies, with an X display. --smooth switches cel shading off.
// brine-preview [--smooth] [--size N] --view EX EY EZ FX FY FZ OUTPUT.png
//   Renders the level from eye (EX, EY, EZ) looking along (FX, FY, FZ).
namespace {

std::string stem(const std::string& modelPath)
{
    // "assets/models/smallstoneL/smallstone.obj" -> "smallstoneL": directories name models uniquely.
    const std::filesystem::path path(modelPath);
    return path.parent_path().filename().string();
}

std::set<std::string> everyModel()
{
    std::set<std::string> paths = {"assets/models/fish/fish.obj"};
    for (const ScenePlacement& row : sceneLayout()) {
        if (const char* model = modelPlacementOf(row).model) {
            paths.insert(model);
        }
    }
    return paths;
}

GLFWwindow* hiddenContext()
{
    if (glfwInit() != GLFW_TRUE) {
        return nullptr;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(64, 64, "Brine Dart preview", nullptr, nullptr);
    if (window == nullptr) {
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        return nullptr;
    }
    while (glGetError() != GL_NO_ERROR) {
        // GLEW's probing of the core profile leaves errors that are not ours.
    }
    return window;
}

} // namespace

int main(int argc, char** argv)
{
    bool cel = true;
    int size = 512;
    int next = 1;
    for (; next < argc && std::strncmp(argv[next], "--", 2) == 0 && std::strcmp(argv[next], "--view") != 0; ++next) {
        if (std::strcmp(argv[next], "--smooth") == 0) {
            cel = false;
        } else if (std::strcmp(argv[next], "--size") == 0 && next + 1 < argc) {
            size = std::stoi(argv[++next]);
        }
    }
    const bool customView = next < argc && std::strcmp(argv[next], "--view") == 0;
    if ((customView && argc - next != 8) || (!customView && argc - next != 1)) {
        std::cout << "usage: brine-preview [--smooth] [--size N] OUTPUT_DIR" << std::endl
                  << "       brine-preview [--smooth] [--size N] --view EX EY EZ FX FY FZ OUTPUT.png" << std::endl;
        return 2;
    }
    if (hiddenContext() == nullptr) {
        std::cout << "ERROR: no OpenGL 4.3 context (is there an X display?)" << std::endl;
        return 1;
    }
    ScenePreview preview(size, size, cel);
    bool written = true;
    if (customView) {
        const auto number = [&](int k) { return std::stof(argv[next + k]); };
        const glm::vec3 eye(number(1), number(2), number(3));
        const glm::vec3 front = glm::normalize(glm::vec3(number(4), number(5), number(6)));
        preview.renderScene({eye, front});
        written = preview.writePng(argv[next + 7]);
    } else {
        const std::filesystem::path directory(argv[next]);
        std::filesystem::create_directories(directory);
        preview.renderScene(ScenePreview::startView());
        written = preview.writePng((directory / "scene.png").string());
        for (const std::string& model : everyModel()) {
            preview.renderModel(model);
            written = preview.writePng((directory / (stem(model) + ".png")).string()) && written;
        }
    }
    glfwTerminate();
    return written ? 0 : 1;
}
