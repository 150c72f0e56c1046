#include "Autopilot.h"

#include "app/Game.h"
#include "app/MainLoop.h"
#include "app/Settings.h"
#include "game/Player.h"
#include "session/GameSession.h"

#include <stb_image_write.h>

#include <iostream>
#include <string>
#include <vector>

// brine-snapshot start|explosion OUTPUT.png
//   Runs the game in this process, from the repository root where assets/ lies, and saves one
//   frame as PNG: `start` a second after start-up, as the player first sees the tank; `explosion`
//   just after the fish has swum into the nearest sea mine, with the fire burst and the lowered
//   health bar. Needs an X display (scripts/with-display provides one).
namespace {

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
    std::cout << "usage: brine-snapshot start|explosion OUTPUT.png" << std::endl;
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        return usage();
    }
    const std::string scene = argv[1];
    if (scene != "start" && scene != "explosion") {
        return usage();
    }
    loadSettings("assets/settings.ini");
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
    const bool saved = snapshot.save(argv[2]);
    snapshot.close();
    return saved ? 0 : 1;
}
