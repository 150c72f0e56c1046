/*
 * Brings the game up in stages and takes it down again. RunningGame owns the parts, while the
 * global `game` carries plain pointers to several of them, set once the part exists and cleared
 * before it is destroyed. During start-up an empty string means success; a failure text ends it at
 * once, and the destructor copes with whatever had been made by then.
 */
#include "app/RunningGame.h"

#include "app/Console.h"
#include "app/Game.h"
#include "app/GameSetup.h"
#include "platform/GameWindow.h"
#include "input/GamepadMappings.h"
#include "platform/GlDebugOutput.h"
#include "app/WindowResize.h"
#include "save/BestRecord.h"
#include "input/Input.h"
#include "app/Settings.h"
#include "hud/GuiRenderer.h"
#include "hud/TextRenderer.h"
#include "menu/GameMenu.h"
#include "menu/MenuRenderer.h"

#include "platform/Gl.h"
#include "platform/Glfw.h"

#include <iostream>

RunningGame::~RunningGame()
{
    // A win just before the end is saved whole before the game goes.
    if (game.bestRecord != nullptr) {
        game.bestRecord->waitForSaves();
    }
    game.gamepad = nullptr;
    game.frameLimiter = nullptr;
    game.menu = nullptr;
    game.menuRenderer = nullptr;
    // A menu exists only if startMenu ran, and the gamepad is made before that, so `gamepad` needs
    // no check here. It outlives the menu and must let go of it first.
    if (menu) {
        gamepad->setMenu(nullptr);
        menu->waitForSaves();
    }
    menuRenderer.reset();
    menu.reset();
    game.sounds = nullptr;
    // GameSounds was built on a reference to the device, so it goes first.
    sounds.reset();
    soundDevice.reset();
    physics.reset();
    game.language = nullptr;
    language.reset();
    // Also after a failed glfwInit: GLFW may have half started.
    glfwTerminate();
}

std::string RunningGame::openWindow(bool visible)
{
    glfwSetErrorCallback(onGlfwError);
    if (glfwInit() == GLFW_FALSE) {
        return "Failed to init GLFW";
    }
    window = createGameWindow(visible);
    if (window == nullptr) {
        return "Failed to create window";
    }
    showWindowIcon(window, GuiRenderer::starfishIconFile);
    // GL functions can only be loaded with a context current on this thread.
    glfwMakeContextCurrent(window);
    if (std::string failure = loadGlFunctions(); !failure.empty()) {
        return failure;
    }
    if (settings.vsync) {
        setVsync(*settings.vsync);
    }
    return "";
}

std::string RunningGame::start(bool visibleWindow, SoundOutput soundOutput)
{
    language = std::make_unique<GameLanguage>(GameLanguage::installedCatalogues(), settings.language);
    game.language = language.get();
    const std::string failure = openWindow(visibleWindow);
    if (!failure.empty()) {
        return failure;
    }
    enableGlDebugOutput();
    registerInputCallbacks(window);
    if (settings.fullscreen) {
        glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    }
    // Framebuffer pixels and window units differ on a HiDPI screen, so both sizes are kept.
    glfwGetFramebufferSize(window, &game.frameSize.x, &game.frameSize.y);
    glfwGetWindowSize(window, &game.windowSize.x, &game.windowSize.y);
    setInitialGlState(game.frameSize.x, game.frameSize.y);
    physics = std::make_unique<PhysicsHandler>();
    // Has to come before startMenu, which reads `game.bestRecord`.
    lights = createGame(*physics);
    addGamepadMappings(gamepadMappingsFile());
    gamepad = std::make_unique<Gamepad>(std::make_unique<GlfwGamepads>(), settings.deadZone);
    game.gamepad = gamepad.get();
    startMenu();
    frameLimiter = std::make_unique<FrameLimiter>(settings.maxFps);
    game.frameLimiter = frameLimiter.get();
    // Only now that everything sized to the window is there.
    glfwSetFramebufferSizeCallback(window, onFramebufferSize);
    startSounds(soundOutput);
    return "";
}

void RunningGame::startMenu()
{
    menu = std::make_unique<GameMenu>(window, settings.file, !game.bestRecord->bestTimes().empty());
    game.menu = menu.get();
    menuRenderer = std::make_unique<MenuRenderer>(game.frameSize, TextRenderer::fontFile);
    menuRenderer->resize(game.frameSize, game.windowSize);  // for the pointer on a HiDPI screen
    game.menuRenderer = menuRenderer.get();
    gamepad->setMenu(&menu->menu);
}

// Last of the start-up, so that the sound begins with the first frame.
void RunningGame::startSounds(SoundOutput output)
{
    soundDevice = std::make_unique<SoundDevice>(output);
    if (!soundDevice->open()) {
        std::cout << soundDevice->failure << std::endl;
        // Leaves `sounds` and `game.sounds` null, which is how the game plays silent.
        return;
    }
    sounds = std::make_unique<GameSounds>(*soundDevice, settings.volume, settings.ambience);
    sounds->setMuted(settings.muted);
    game.sounds = sounds.get();
}
