/*
 * Connects the in-game menu to the running game: it reads option values, applies changes at once
 * and has them saved to the settings file. Each option travels as a float, whether it is a switch,
 * an amount or a position in a list. Changes of options and controls both end in keep(), which
 * posts the write to `saving`. The texts the menu draws are stored ready-made and made again when
 * the pad, the window mode or the language differs from what they were made for. followPause()
 * keeps the menu open exactly while the game is paused.
 */
#include "menu/GameMenu.h"

#include "app/Camera.h"
#include "app/GameClock.h"
#include "app/FrameLighting.h"
#include "app/FrameLimiter.h"
#include "platform/FullScreen.h"
#include "app/Game.h"
#include "platform/GameWindow.h"
#include "app/Settings.h"
#include "audio/GameSounds.h"
#include "game/GameRound.h"
#include "game/Player.h"
#include "hud/Hud.h"
#include "input/Gamepad.h"
#include "input/Input.h"
#include "input/ControlLabels.h"
#include "language/GameLanguage.h"
#include "language/Languages.h"
#include "language/Translation.h"
#include "menu/ActionLabels.h"
#include "menu/Rebinding.h"
#include "render/Bloom.h"
#include "save/BestRecord.h"
#include "save/WinTime.h"
#include "world/BestRunFish.h"
#include "world/WorldHandler.h"

#include "platform/Glfw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// Switches arrive as floats, 0 for off and 1 for on; the threshold lies between them.
bool isOn(float value)
{
    return value > 0.5f;
}

void sendShadingSettings()
{
    for (const Shader* shader : game.world->litShaders()) {
        applyShadingSettings(*shader);
    }
}

// The frame caps the menu offers, frames a second; 0: none.
constexpr int frameCaps[] = {0, 30, 60, 120, 144};

// The offered cap nearest to `maxFps` (a file may give any).
float frameCapChoice(int maxFps)
{
    int nearest = 0;
    for (int i = 0; i < static_cast<int>(std::size(frameCaps)); ++i) {
        // A tie keeps the earlier choice: 90 is 30 away from both 60 and 120, so 60 is shown. What
        // is returned is the position in frameCaps (here 2), not the cap.
        if (std::abs(frameCaps[i] - maxFps) < std::abs(frameCaps[nearest] - maxFps)) {
            nearest = i;
        }
    }
    return static_cast<float>(nearest);
}

bool padInUse()
{
    return game.gamepad != nullptr && game.gamepad->connected();
}

} // namespace

GameMenu::GameMenu(GLFWwindow* window, std::filesystem::path settingsFile, bool startedWithBestTime)
    : menu(*this), window(window), file(std::move(settingsFile)), startedWithBestTime(startedWithBestTime)
{
    // Clearing the list later keeps this room, so up to ten rows are refilled without the vector
    // growing.
    texts.bestTimes.reserve(10);
}

void GameMenu::resume()
{
    setPaused(window, false);
}

void GameMenu::newGame()
{
    game.round->reset(window);
}

void GameMenu::quit()
{
    // Only raises GLFW's flag; the window stays until the code that checks the flag ends the loop.
    glfwSetWindowShouldClose(window, GLFW_TRUE);
}

// Many options are read from the object that uses them and not from `settings`, so the menu shows
// the state in force. The scale must match setValue's: what is returned here for an option has to
// mean the same when handed back there.
float GameMenu::value(MenuOption option) const
{
    switch (option) {
    case MenuOption::Volume: return settings.volume;
    case MenuOption::Ambience: return settings.ambience;
    case MenuOption::Mute: return game.sounds != nullptr ? game.sounds->muted : settings.muted;
    case MenuOption::BestRun: return game.bestRunFish->visible;
    case MenuOption::Hints: return settings.showHints;
    case MenuOption::MouseSensitivity: return game.player->turnScale;
    case MenuOption::InvertVertical: return game.player->invertVertical;
    case MenuOption::CameraDistance: return game.camera->followDistance;
    case MenuOption::Bloom: return game.bloom->enabled;
    case MenuOption::CelShading: return input.celShadingActivated;
    case MenuOption::CelLevels: return settings.celLevels;
    case MenuOption::Hud: return game.hud->textRenderer.visible;
    case MenuOption::FrameRate: return game.hud->frameRateShown;
    case MenuOption::Quality: return static_cast<float>(settings.quality);
    case MenuOption::FullScreen: return isFullScreen(window);
    case MenuOption::ResizableWindow: return glfwGetWindowAttrib(window, GLFW_RESIZABLE) == GLFW_TRUE;
    // A vsync setting that was never given shows as off.
    case MenuOption::Vsync: return settings.vsync.value_or(false);
    case MenuOption::FrameCap: return frameCapChoice(game.frameLimiter->maxFps());
    case MenuOption::Language: {
        // Position 0 stands for the system's language, so shipped ones are moved up by one: "fr"
        // has index 3 and gives 4. A code that is not shipped shows as 0 too.
        const std::optional<std::size_t> shipped = shippedLanguageIndex(settings.language);
        return shipped ? static_cast<float>(*shipped + 1) : 0.0f;
    }
    }
    return 0.0f;
}

// Each case updates the setting and whatever in the game uses it, and leaves in `text` what the
// file is to hold. A new option needs all three, and a matching case in value().
void GameMenu::setValue(MenuOption option, float value)
{
    const bool on = isOn(value);
    // Right for the switches as it stands; options with another kind of value replace it in their
    // case.
    std::string text = on ? "true" : "false";
    switch (option) {
    case MenuOption::Volume:
    case MenuOption::Ambience:
        (option == MenuOption::Volume ? settings.volume : settings.ambience) = value;
        if (game.sounds != nullptr) {
            game.sounds->setLevels(settings.volume, settings.ambience);
        }
        text = SettingsFile::numberText(value);
        break;
    case MenuOption::Mute:
        settings.muted = on;
        if (game.sounds != nullptr) {
            game.sounds->setMuted(on);
        }
        break;
    case MenuOption::BestRun: settings.showBestRun = game.bestRunFish->visible = on; break;
    case MenuOption::Hints: settings.showHints = on; break;
    case MenuOption::MouseSensitivity:
        settings.mouseSensitivity = game.player->turnScale = value;
        text = SettingsFile::numberText(value);
        break;
    case MenuOption::InvertVertical: settings.invertVertical = game.player->invertVertical = on; break;
    case MenuOption::CameraDistance:
        settings.cameraDistance = game.camera->followDistance = value;
        text = SettingsFile::numberText(value);
        break;
    case MenuOption::Bloom: settings.bloom = game.bloom->enabled = on; break;
    case MenuOption::CelShading:
        settings.celShading = input.celShadingActivated = on;
        sendCelShadingSwitch();
        break;
    case MenuOption::CelLevels:
        settings.celLevels = value;
        // The shaders hold their own copy of the value as uniforms, so a changed setting has to be
        // sent to them.
        sendShadingSettings();
        text = SettingsFile::numberText(value);
        break;
    case MenuOption::Hud:
        // Text and shapes of the display are drawn by two renderers, which must be switched
        // together; value() asks only the text one.
        settings.hudShown = game.hud->textRenderer.visible = game.hud->guiRenderer.visible = on;
        break;
    case MenuOption::FrameRate: settings.frameRateShown = game.hud->frameRateShown = on; break;
    case MenuOption::Quality: text = chooseQuality(static_cast<GraphicsQuality>(std::lround(value))); break;
    case MenuOption::FullScreen:
        settings.fullscreen = on;
        // The call flips the mode whatever it is, so it may run only when the window is not yet as
        // wanted.
        if (isFullScreen(window) != on) {
            toggleFullScreen(window);
        }
        break;
    case MenuOption::ResizableWindow:
        settings.resizable = on;
        setWindowResizable(window, on);
        break;
    case MenuOption::Vsync:
        settings.vsync = on;
        setVsync(on);
        break;
    case MenuOption::FrameCap:
        // The value is a position in frameCaps, held to 0 to 4 before it is used as an index.
        // Position 3 sets 120, and the file gets "120", not "3".
        settings.maxFps = frameCaps[std::clamp(std::lround(value), 0L, static_cast<long>(std::size(frameCaps)) - 1)];
        game.frameLimiter->setMaxFps(settings.maxFps);
        text = std::to_string(settings.maxFps);
        break;
    case MenuOption::Language: text = chooseLanguage(static_cast<int>(std::lround(value))); break;
    }
    const MenuOptionInfo& info = infoOf(option);
    keep({{info.section, info.key, text}});
}

std::string GameMenu::chooseQuality(GraphicsQuality quality)
{
    settings.quality = quality;
    settings.qualityChosen = true;
    game.bloom->setQuality(quality);
    return qualityName(quality);
}

// Takes the position value() gives: 0 is the system's language, 4 is entry 3, "fr". A number
// outside the table also falls to the system's, stored as an empty code.
std::string GameMenu::chooseLanguage(int choice)
{
    const bool shipped = choice >= 1 && choice <= static_cast<int>(shippedLanguageTable.size());
    settings.language = shipped ? shippedLanguageTable[static_cast<std::size_t>(choice - 1)].code : "";
    if (game.language != nullptr) {
        // This raises languageVersion(), by which update() notices that the stored texts are in
        // the old language.
        game.language->choose(settings.language);
    }
    return settings.language;
}

// Rebinding works out the new controls from the present ones without touching them here. The note
// is returned even when nothing changed, so the player can be told why.
std::string GameMenu::bind(Action action, Control control)
{
    const Rebinding controls = Rebinding::bind(settings.keys, settings.pad, action, control);
    takeControls(controls);
    return controls.note;
}

std::string GameMenu::resetControls()
{
    const Rebinding controls = Rebinding::defaults();
    takeControls(controls);
    return controls.note;
}

void GameMenu::takeControls(const Rebinding& controls)
{
    if (controls.changes.empty()) {
        return;
    }
    // The settings come first because the action map is built from them, and the texts last
    // because they read both the settings and the map.
    settings.keys = controls.keys;
    settings.pad = controls.pad;
    input.actions = ActionMap(settings.keys, settings.pad);
    keep(controls.changes);
    makeBindingTexts();
}

void GameMenu::play(MenuSound sound)
{
    if (game.sounds != nullptr) {
        game.sounds->playInterface(sound == MenuSound::Tick ? InterfaceSound::Tick : InterfaceSound::Click);
    }
}

// May be called repeatedly with the same state: nothing happens unless the menu and the pause
// differ. The best times are read afresh at each opening, so a win since the last one is listed.
void GameMenu::followPause(bool paused)
{
    if (paused == menu.open()) {
        return;
    }
    if (paused) {
        menu.show();
        makeBestTimesTexts();
    } else {
        menu.hide();
    }
}

void GameMenu::update(float deltaTime)
{
    // The card's time stands still during a pause, so time spent in the menu does not use it up.
    if (!game.clock->paused) {
        cardTime += deltaTime;
    }
    // Comparing with what the texts were made for saves building strings on each call; anything
    // else the texts come to depend on needs its own test here or a direct call, as takeControls()
    // makes.
    if (!textsMade || textsOfPad != padInUse() || textsOfFullScreen != isFullScreen(window) ||
        textsLanguage != languageVersion()) {
        makeBindingTexts();
        makeBestTimesTexts();
        textsMade = true;
    }
}

// The card is for a newcomer's first round: it goes for good once its time is up, and is not shown
// to a player who already had a best time at the start.
bool GameMenu::cardShown() const
{
    const WorldHandler& world = *game.world;
    return settings.showHints && !startedWithBestTime && game.round->number() == 1 && !world.won && !world.lost &&
           cardTime < cardSeconds;
}

void GameMenu::waitForSaves()
{
    saving.waitUntilDone();
}

void GameMenu::keep(std::vector<SettingChange> changes)
{
    if (file.file().empty()) {
        return;  // no settings file was read (a program that runs the game inside itself)
    }
    // The job takes over the list, since the caller's is gone by the time it may run. It also uses
    // this menu's `file`, so the menu must outlive every job posted.
    saving.post([this, changes = std::move(changes)] { file.save(changes); });
}

void GameMenu::makeBindingTexts()
{
    // Noted before the texts are built, as update() compares against these three and the help
    // lines below choose their wording by them.
    textsOfPad = padInUse();
    textsOfFullScreen = isFullScreen(window);
    textsLanguage = languageVersion();
    const ActionMap& actions = input.actions;
    for (std::size_t i = 0; i < choosableActionCount; ++i) {
        // Counts on the choosable actions being the first values of Action, without gaps.
        const auto action = static_cast<Action>(i);
        texts.keyLabels[i] = shownKeyLabel(settings.keys.keyOf(action));
        const std::optional<Control> pad = settings.pad.controlOf(action);
        texts.padLabels[i] = pad ? shownPadLabel(pad) : "";
    }
    const auto key = [](Action action) { return shownKeyLabel(settings.keys.keyOf(action)); };
    // The order is forward, left, back, right, so keys W, A, S and D read "W A S D".
    const std::string swim = key(Action::Forward) + " " + key(Action::Left) + " " + key(Action::Back) + " " +
                             key(Action::Right);
    const std::string turn = textsOfFullScreen ? tr("Mouse") : tr("Drag with the mouse");
    texts.help = {{
        {tr("Swim"), textsOfPad ? swim + " / " + tr("Left stick") : swim},
        {tr("Turn"), textsOfPad ? turn + " / " + tr("Right stick") : turn},
        {tr("Boost"), actions.labelOf(Action::Boost, textsOfPad)},
        {tr("Menu"), actions.labelOf(Action::Pause, textsOfPad)},
        {tr("Quit"), shownKeyLabel(GLFW_KEY_ESCAPE)},
    }};
}

// An empty list has different reasons, and the note tells them apart: no record or no wins yet, or
// times that could not be read. The old rows are cleared before any early return, so they never
// stand beside a note.
void GameMenu::makeBestTimesTexts()
{
    texts.bestTimes.clear();
    if (game.bestRecord == nullptr) {
        texts.bestTimesNote = tr("No wins yet.");
        return;
    }
    if (!game.bestRecord->bestTimesKept()) {
        texts.bestTimesNote = tr("The best times could not be read.");
        return;
    }
    const std::vector<BestTimeEntry> entries = game.bestRecord->bestTimes();
    texts.bestTimesNote = entries.empty() ? tr("No wins yet.") : "";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        char time[32];
        // Rounded to tenths with a point, then given the language's separator: 61.24 becomes
        // "61.2", and in German "61,2 s".
        std::snprintf(time, sizeof time, "%.1f", entries[i].seconds);
        texts.bestTimes.push_back({placeText(static_cast<int>(i) + 1), localNumber(time) + " s",
                                   winMomentText(entries[i].wonAt)});
    }
}
