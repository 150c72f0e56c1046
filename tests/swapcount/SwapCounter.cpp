// Preloaded into the game by the end-to-end tests (LD_PRELOAD): counts the frames the game presents
// and keeps the count in the file named by BRINE_FRAME_COUNT_FILE, so a test can wait for a number
// of whole frames without the game reporting anything itself.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

using SwapBuffers = void (*)(GLFWwindow*);

int openCountFile()
{
    const char* path = std::getenv("BRINE_FRAME_COUNT_FILE");
    return path == nullptr ? -1 : open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

} // namespace

extern "C" void glfwSwapBuffers(GLFWwindow* window)
{
    static const auto realSwapBuffers = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
    static const int countFile = openCountFile();
    static unsigned long frames = 0;
    realSwapBuffers(window);
    ++frames;
    if (countFile >= 0) {
        // The count only grows, so each text is at least as long as the one it overwrites.
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%lu\n", frames);
        // A short write leaves an older count for the reader; the next frame writes again.
        [[maybe_unused]] const ssize_t written = pwrite(countFile, text, static_cast<size_t>(length), 0);
    }
}
