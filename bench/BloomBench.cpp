#include "render/Bloom.h"

#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// A hidden 800 x 800 window with a 4.3 core context, made once for every run of the benchmark.
bool makeContext()
{
    static const bool made = [] {
        if (!std::filesystem::exists("assets/shader/bloom/blur.frag") || glfwInit() != GLFW_TRUE) {
            return false;
        }
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        GLFWwindow* window = glfwCreateWindow(800, 800, "bloom benchmark", nullptr, nullptr);
        if (window == nullptr) {
            return false;
        }
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        return glewInit() == GLEW_OK;
    }();
    return made;
}

// The post-process of one 800 x 800 frame with the given number of blur passes; on a software
// renderer it is most of the frame. Compare the pass counts to see what one blur pass costs.
// Run from the project directory under a display: scripts/with-display build/BloomBench
void bloomOneFrame(benchmark::State& state)
{
    if (!makeContext()) {
        state.SkipWithError("needs the project directory as working directory and a display");
        return;
    }
    glViewport(0, 0, 800, 800);
    Bloom bloom(800, 800);
    bloom.blurPasses = static_cast<unsigned int>(state.range(0));
    // The driver compiles its shader code at the first draws; that is start-up, not frame time.
    for (int frame = 0; frame < 3; ++frame) {
        bloom.render();
    }
    glFinish();
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, bloom.hdrFramebuffer);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        bloom.render();
        glFinish();
    }
}
BENCHMARK(bloomOneFrame)->Arg(0)->Arg(2)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
