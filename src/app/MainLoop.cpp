#include "app/MainLoop.h"

#include "app/Camera.h"
#include "app/FrameLimiter.h"
#include "app/Game.h"
#include "app/GameClock.h"
#include "app/Settings.h"
#include "app/QualityStepDown.h"
#include "app/SlowFrameWatch.h"
#include "input/Gamepad.h"
#include "input/Input.h"
#include "language/Translation.h"
#include "menu/GameMenu.h"
#include "menu/MenuRenderer.h"
#include "effects/ParticleRenderer.h"
#include "audio/GameSounds.h"
#include "effects/Particle.h"
#include "game/GameRound.h"
#include "game/Player.h"
#include "hud/Hud.h"
#include "render/Bloom.h"
#include "world/BestRunFish.h"
#include "world/WorldHandler.h"

#include "platform/Gl.h"
#include "platform/Glfw.h"

#include <iostream>
#include <optional>

namespace {

constexpr const char* slowFramesHint = N_("Slow frames? Try Options > Display > Quality");
constexpr float slowFramesHintSeconds = 10.0f;

void sendCameraAndLights(const DirectionalLight& sun, const PointLight& lamp)
{
    WorldHandler& world = *game.world;
    Camera& camera = *game.camera;
    for (const Shader* shader : world.litShaders()) {
        setFrameGlobals(*shader, sun, lamp);
    }
    const glm::mat4 viewProjection = camera.projectionMatrix * camera.getViewMatrix();
    world.proceduralShader.activate();
    world.proceduralShader.setUniformMat4("viewProjMatrix", viewProjection);
    const Shader& bestRunShader = game.bestRunFish->shader;
    bestRunShader.activate();
    bestRunShader.setUniformMat4("viewProjMatrix", viewProjection);
    bestRunShader.setUniformVec3("camera_world", camera.position);
}

void sendTime(float animationTime)
{
    WorldHandler& world = *game.world;
    for (const Shader* shader : {&world.textureShader, &world.lightmapShader, &world.fishShader,
                                 &game.bestRunFish->shader, &world.proceduralShader}) {
        shader->activate();
        shader->setUniformFloat("time", animationTime);
    }
}

// With bloom on, the frame is drawn into the bloom's scene target; the window is cleared first. The
// frame's start cleared it already: at a quality whose HUD goes over the composite, which covers
// every pixel, the second clear is left out (the HUD's depth test passes on the first's depth).
void bindSceneTarget()
{
    if (!game.bloom->enabled) {
        return;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (!game.bloom->hudAfterComposite()) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    game.bloom->bindSceneTarget();
}

// What the sounds follow: the camera listens, the fish swims, the game reports what happened in the
// frame of play just made.
SoundFrame soundFrameOf(float playedDeltaTime)
{
    const WorldHandler& world = *game.world;
    const Player& player = *game.player;
    const Camera& camera = *game.camera;
    SoundFrame frame;
    frame.paused = game.clock->paused;
    frame.listenerPosition = camera.position;
    frame.listenerFront = camera.front;
    frame.listenerUp = camera.up;
    frame.fishPosition = player.position();
    frame.swimPace = player.moving ? player.movementSpeed / player.baseSpeed : 0.0f;
    frame.fishFrozen = player.frozen;
    if (!frame.paused) {
        // A paused frame plays nothing: the events are still the latest frame of play's.
        const RoundEvents& events = game.round->events();
        frame.boostStarted = events.boostStarted;
        frame.minesTouched = events.minesTouched;
        frame.starfishTouched = events.starfishTouched;
    }
    frame.outcome = world.won ? Outcome::Won : world.lost ? Outcome::Lost : Outcome::Undecided;
    frame.endCountdown = world.endCountdown;
    frame.deltaTime = playedDeltaTime;
    return frame;
}

// Where the game finds its quality itself (the browser) and the player has chosen none, frames that
// stay slow step the picture down, with one line each.
bool stepQualityDown(float deltaTime, bool cappedSlow)
{
    if (game.qualityStepDown == nullptr || settings.qualityChosen) {
        return false;
    }
    if (cappedSlow) {
        return true;  // slow on purpose: no cheaper picture would make it smoother
    }
    if (const std::optional<GraphicsQuality> lower = game.qualityStepDown->notice(deltaTime)) {
        settings.quality = *lower;
        game.bloom->setQuality(*lower);
        std::cout << "Frames are slow (" << static_cast<int>(game.qualityStepDown->rateAtLastStep() + 0.5f)
                  << " a second): the picture steps down to " << qualityName(*lower)
                  << " quality; Quality on the menu's Display page chooses another." << std::endl;
    }
    return true;
}

// Frames that stay slow in play at the whole picture, for a player who has not chosen a quality,
// get one word on screen and one line of where the cheaper pictures are. Hints off keep it quiet.
void watchFrameRate(float deltaTime)
{
    // A cap below the slow rate makes the frames slow on purpose.
    const int cap = game.frameLimiter->maxFps();
    const bool cappedSlow = cap > 0 && static_cast<float>(cap) < SlowFrameWatch::slowRate;
    if (stepQualityDown(deltaTime, cappedSlow)) {
        return;
    }
    SlowFrameWatch& watch = *game.slowFrames;
    if (settings.qualityChosen || settings.quality != GraphicsQuality::Full || cappedSlow) {
        watch.stop();
    }
    if (!watch.notice(deltaTime) || !settings.showHints) {
        return;
    }
    std::cout << "Frames are slow (" << static_cast<int>(watch.lastRate() + 0.5f)
              << " a second): [graphics] quality = balanced or fast in the settings file, or Quality on the "
                 "menu's Display page, makes them smoother."
              << std::endl;
    game.hud->showHint(slowFramesHint, slowFramesHintSeconds);
}

// Over the finished frame, unglowing: the open menu, or the help card of a first start.
void drawMenu(float deltaTime)
{
    GameMenu& menu = *game.menu;
    menu.update(deltaTime);
    if (menu.menu.open()) {
        const MenuPointer pointer{{input.lastX, input.lastY}, input.leftButtonHeld || input.leftButtonWentDown};
        game.menuRenderer->render(menu.menu, menu, menu.texts, pointer, deltaTime);
    } else if (menu.cardShown()) {
        game.menuRenderer->renderCard(menu.texts, deltaTime);
    } else {
        game.menuRenderer->renderNothing();
    }
}

} // namespace

void beginFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    input.actions.nextFrame();
    input.leftButtonWentDown = false;
    glfwPollEvents();
}

void updateFrame(GLFWwindow* window, const FrameTime& time, const HeldKeys& keys, const SceneLights& lights)
{
    const HeldKeys held = game.gamepad != nullptr ? game.gamepad->update(window, keys, time.deltaTime) : keys;
    const PlayedFrame played = game.clock->advance(time);
    if (!game.clock->paused) {
        game.round->play(window, played.deltaTime, held);
        watchFrameRate(time.deltaTime);
    }
    // The frame rate is the window's, paused or not.
    game.hud->update(time.deltaTime);
    game.camera->follow(game.player->position(), game.player->front);
    sendCameraAndLights(lights.sun, lights.lamp);
    if (!game.clock->paused) {
        updateParticles(played.deltaTime);
    }
    sendTime(played.animationTime);
    if (game.sounds != nullptr) {
        game.sounds->update(soundFrameOf(played.deltaTime));
    }
}

void drawFrame(float deltaTime)
{
    bindSceneTarget();
    game.world->draw();
    game.bestRunFish->draw();
    game.particleRenderer->render(snapshotOfLiveParticles(), *game.camera);
    // A scene target coarser than the window would blur the HUD's text: then it goes over the
    // composite, at the window's resolution (it writes no glow, so the glow loses nothing).
    const bool hudAfterComposite = game.bloom->hudAfterComposite();
    if (!hudAfterComposite) {
        game.hud->render();
    }
    game.bloom->render();
    if (hudAfterComposite) {
        game.hud->render();
    }
    drawMenu(deltaTime);
}

void runFrame(GLFWwindow* window, double& clock, const SceneLights& lights)
{
    const double previousClock = clock;
    clock = glfwGetTime();
    const FrameTime time = frameTimeBetween(previousClock, clock);
    beginFrame();
    updateFrame(window, time, readHeldKeys(), lights);
    drawFrame(time.deltaTime);
    glfwSwapBuffers(window);
}
