/*
 * Drives the game through one RunningGame that start creates and close destroys; every other
 * method dereferences it, so call them only in between. Both frame and redraw draw through
 * drawAndRead, which refills image.
 */
#include "session/GameSession.h"

#include "app/Game.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

std::string GameSession::start(bool visibleWindow)
{
    running.emplace();
    const std::string failure = running->start(visibleWindow, SoundOutput::Loopback);
    // Read after start-up, so loading time does not count towards the first runFrame.
    clock = glfwGetTime();
    return failure;
}

void GameSession::close()
{
    running.reset();
}

void GameSession::frame(const FrameTime& time, const HeldKeys& keys, bool draw)
{
    beginFrame();
    updateFrame(running->window, time, keys, running->lights);
    if (draw) {
        drawAndRead(time.deltaTime);
    } else {
        game.player->updateModelMatrix();
    }
}

void GameSession::redraw()
{
    beginFrame();
    drawAndRead(0.0f);
}

void GameSession::runFrame()
{
    ::runFrame(running->window, clock, running->lights);
}

void GameSession::drawAndRead(float deltaTime)
{
    drawFrame(deltaTime);
    const glm::ivec2 size = game.frameSize;
    image.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Must precede the swap, after which the back buffer's contents are undefined.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    glfwSwapBuffers(running->window);
}

std::vector<float> GameSession::listen(int frames) const
{
    // Two floats per frame, so 3 frames give 6; the zeros remain as silence when no device is
    // open.
    std::vector<float> interleaved(static_cast<std::size_t>(frames) * 2, 0.0f);
    if (running->soundDevice && running->soundDevice->open()) {
        running->soundDevice->render(interleaved.data(), frames);
    }
    return interleaved;
}
