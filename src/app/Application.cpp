#include "app/Application.h"

#include "app/Console.h"
#include "app/Game.h"
#include "app/MainLoop.h"
#include "app/RunningGame.h"
#include "app/Settings.h"
#include "platform/FrameLoop.h"
#include "platform/Glfw.h"
#include "platform/Heap.h"
#include "platform/PlayerFiles.h"
#include "world/WorldHandler.h"

#include <exception>
#include <memory>
#include <string>

namespace {

std::string startGame(RunningGame& running)
{
    try {
        return running.start();
    } catch (const std::exception& error) {
        // Unwinding has shut the game down in order; only the reason is left to tell.
        return failureReason(error);
    }
}

// The frames own the game: in the browser they outlive this function. Letting them go is the
// shut-down.
std::string playGame(std::unique_ptr<RunningGame> running)
{
    double clock = glfwGetTime();
    return playFrames([running = std::shared_ptr<RunningGame>(std::move(running)), clock]() mutable {
        runFrame(running->window, clock, running->lights);
        return glfwWindowShouldClose(running->window) == GLFW_FALSE && !game.world->finished;
    });
}

} // namespace

int runApplication()
{
    loadSettings(settingsFile());
    auto running = std::make_unique<RunningGame>();
    std::string failure = startGame(*running);
    if (failure.empty()) {
        // Start-up freed far more than play will allocate (the model importer's buffers, decoded
        // images).
        returnFreedMemory();
        failure = playGame(std::move(running));
    }
    running.reset();
    return failure.empty() ? 0 : failStartup(failure);
}
