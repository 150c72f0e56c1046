#include "app/Application.h"

#include "app/Console.h"
#include "app/MainLoop.h"
#include "app/RunningGame.h"
#include "app/Settings.h"

#include <malloc.h>

#include <exception>
#include <string>

int runApplication()
{
    loadSettings("assets/settings.ini");
    std::string failure;
    try {
        RunningGame running;
        failure = running.start();
        if (failure.empty()) {
            // Start-up freed far more than play will allocate (the model importer's buffers, decoded
            // images): the heap gives it back instead of keeping it for the whole game.
            malloc_trim(0);
            runMainLoop(running.window, running.lights);
        }
    } catch (const std::exception& error) {
        // Unwinding has shut the game down in order; only the reason is left to tell. One without
        // words is a failure all the same.
        const std::string reason = error.what();
        failure = reason.empty() ? "an unexpected failure without a description" : reason;
    }
    return failure.empty() ? 0 : failStartup(failure);
}
