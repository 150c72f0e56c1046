#include "Autopilot.h"

#include "app/Game.h"
#include "app/MainLoop.h"
#include "app/Settings.h"
#include "game/Player.h"
#include "input/Input.h"
#include "menu/GameMenu.h"
#include "session/GameSession.h"

#include <stb_image_write.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

// brine-snapshot SCENE OUTPUT.png [QUALITY]
//   Runs the game in this process, from the repository root where assets/ lies, and saves one
//   frame as PNG: `start` a second after start-up, as the player first sees the tank; `explosion`
//   just after the fish has swum into the nearest sea mine, with the fire burst and the lowered
//   health bar; `menu`, `options`, `sound`, `game`, `display`, `controls`, `best-times` and `help`
//   a second after start-up, paused, with that page of the menu open. QUALITY (full, balanced or
//   fast) is the picture's, from the start as the settings give it, window samples and all; the
//   settings file's otherwise. Needs an X display (scripts/with-display provides one).
namespace {

// The items chosen, from the pause's main page, to reach each page of the menu.
const std::map<std::string, std::vector<std::string>> menuPages = {
    {"menu", {}},
    {"options", {"Options"}},
    {"sound", {"Options", "Sound"}},
    {"game", {"Options", "Game"}},
    {"display", {"Options", "Display"}},
    {"controls", {"Controls"}},
    {"best-times", {"Best times"}},
    {"help", {"Help"}},
};

// Pauses and chooses `path`'s items in turn; false if one is missing.
bool openMenuPage(GLFWwindow* window, const std::vector<std::string>& path)
{
    setPaused(window, true);
    Menu& menu = game.menu->menu;
    for (const std::string& label : path) {
        const std::span<const MenuItem> items = menu.items();
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&label](const MenuItem& item) { return item.label != nullptr && label == item.label; });
        if (found == items.end()) {
            return false;
        }
        menu.click(static_cast<int>(found - items.begin()));
    }
    return true;
}

constexpr float frameTime = 1.0f / 60.0f;
const glm::vec3 nearestMine(20.0f, -32.0f, 47.0f);

class Snapshot : public GameSession {
public:
    // One undrawn frame of a fixed length.
    void nextFrame(const HeldKeys& keys = {})
    {
        time.deltaTime = frameTime;
        time.currentTime += frameTime;
        frame(time, keys, false);
    }

    // Swims at the mine until it goes off; false if that takes implausibly long.
    bool swimIntoTheMine()
    {
        for (int frame = 0; frame < 3000; ++frame) {
            aimAt(*game.player, nearestMine - game.player->position());
            nextFrame({.forward = true});
            if (game.player->health < 3) {
                return true;
            }
        }
        return false;
    }

    bool save(const std::string& path)
    {
        redraw();
        const glm::ivec2 size = game.frameSize;
        stbi_flip_vertically_on_write(1);
        return stbi_write_png(path.c_str(), size.x, size.y, 4, image.data(), size.x * 4) != 0;
    }

private:
    FrameTime time;
};

int usage()
{
    std::cout << "usage: brine-snapshot start|explosion|menu|options|sound|game|display|controls|best-times|help "
                 "OUTPUT.png [full|balanced|fast]"
              << std::endl;
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        return usage();
    }
    const std::optional<GraphicsQuality> quality = argc == 4 ? qualityNamed(argv[3]) : std::nullopt;
    if (argc == 4 && !quality) {
        return usage();
    }
    const std::string scene = argv[1];
    const auto menuPage = menuPages.find(scene);
    if (scene != "start" && scene != "explosion" && menuPage == menuPages.end()) {
        return usage();
    }
    loadSettings("assets/settings.ini");
    // The first start's card would lie over a picture of the game; the menu's pages show it on Help.
    settings.showHints = scene != "start" && scene != "explosion" && settings.showHints;
    if (quality) {
        settings.quality = *quality;
    }
    Snapshot snapshot;
    const std::string failure = snapshot.start();
    if (!failure.empty()) {
        std::cout << failure << std::endl;
        return 1;
    }
    for (int frame = 0; frame < 60; ++frame) {
        snapshot.nextFrame();
    }
    if (scene == "explosion") {
        if (!snapshot.swimIntoTheMine()) {
            std::cout << "The fish never reached the mine" << std::endl;
            return 1;
        }
        // Swimming on into the burst, as a player surprised by it does.
        for (int frame = 0; frame < 20; ++frame) {
            snapshot.nextFrame({.forward = true});
        }
    }
    if (menuPage != menuPages.end() && !openMenuPage(snapshot.window(), menuPage->second)) {
        std::cout << "No way to the menu's page " << scene << std::endl;
        return 1;
    }
    const bool saved = snapshot.save(argv[2]);
    snapshot.close();
    return saved ? 0 : 1;
}
