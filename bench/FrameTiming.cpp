// Frame times of the real game against the floor frame, both measured in this process, in
// alternating rounds so that the machine's load hits both alike.
// Run from anywhere under a display: scripts/with-display build/FrameTiming [rounds] [frames] [quality]
// The quality (full, the default, balanced or fast) is the game's, and the floor frame's window
// samples follow it too. A window's samples are fixed when it is made, so one process measures one
// quality; bench/run starts one per quality in alternating rounds.
// Prints one tab-separated row per case: name, then the median, first and third quartile of the
// frame time and the median CPU time of all threads (ms), and the number of frames; then the
// renderer and the triangles each kind of frame drew. One case is a new game started from a
// decided one, with the frame that first shows it. Last, what the HUD's text costs at start-up: the
// text renderer made anew (median, first and third quartile, ms) and the bytes of its glyphs.

#include "FloorFrame.h"

#include "app/Camera.h"
#include "app/Game.h"
#include "platform/GameWindow.h"
#include "platform/GlDebugOutput.h"
#include "app/MainLoop.h"
#include "game/GameRound.h"
#include "input/Input.h"
#include "menu/GameMenu.h"
#include "app/Settings.h"
#include "effects/Particle.h"
#include "game/Player.h"
#include "hud/Hud.h"
#include "render/Bloom.h"
#include "session/GameSession.h"
#include "world/WorldHandler.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <iostream>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t particleCount = 1000;
constexpr int warmUpFrames = 2;  // after switching cases: context, bloom and particles settle

struct Case {
    std::string name;
    std::function<void()> prepare;        // before each frame, untimed
    std::function<void()> frame;          // one whole frame up to and including the swap
    std::vector<double> milliseconds{};     // wall-clock time per frame
    std::vector<double> cpuMilliseconds{};  // CPU time of all the process's threads per frame
};

double cpuNow()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void appendTriangles(const Model& model, std::vector<glm::vec3>& corners)
{
    const glm::mat4 matrix = model.getModelMatrix();
    for (const Mesh& mesh : model.meshes) {
        for (const unsigned int index : mesh.indices) {
            corners.push_back(glm::vec3(matrix * glm::vec4(mesh.vertices[index].position, 1.0f)));
        }
    }
}

// Every triangle the world draws this frame, in world space.
std::vector<glm::vec3> sceneTriangles()
{
    const WorldHandler& world = *game.world;
    std::vector<glm::vec3> corners;
    for (const auto* list : {&world.dynamicModels, &world.proceduralModels, &world.texturedModels,
                             &world.lightmappedModels}) {
        for (const Drawable* drawable : *list) {
            appendTriangles(dynamic_cast<const Model&>(*drawable), corners);
        }
    }
    appendTriangles(game.player->model, corners);
    return corners;
}

// Bursts at the fish until the list holds `particleCount`; the oldest beyond that go.
void keepParticles()
{
    while (liveParticles.size() < particleCount) {
        game.world->fireSystem.generateParticles(game.player->position());
    }
    liveParticles.erase(liveParticles.begin(),
                        liveParticles.begin() + static_cast<std::ptrdiff_t>(liveParticles.size() - particleCount));
}

double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

unsigned int primitivesOf(const std::function<void()>& frame)
{
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    frame();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint primitives = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    glDeleteQueries(1, &query);
    return primitives;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    const int framesPerRound = argc > 2 ? std::atoi(argv[2]) : 10;
    const std::optional<GraphicsQuality> quality = qualityNamed(argc > 3 ? argv[3] : "full");
    if (!quality) {
        std::cerr << "usage: FrameTiming [rounds] [frames] [full|balanced|fast]" << std::endl;
        return 2;
    }
    if (chdir(BRINE_SOURCE_DIR) != 0) {
        std::cerr << "cannot enter " << BRINE_SOURCE_DIR << std::endl;
        return 1;
    }
    loadSettings("assets/settings.ini");
    settings.showHints = false;  // the first start's card would lie over the first frames measured
    settings.quality = *quality;
    GameSession session;
    const std::string failure = session.start(true);
    if (!failure.empty()) {
        std::cerr << failure << std::endl;
        return 1;
    }
    GLFWwindow* gameWindow = session.window();
    const auto gameFrame = [&session] { session.runFrame(); };
    for (int frame = 0; frame < 10; ++frame) {
        gameFrame();
    }

    GLFWwindow* floorWindow = createGameWindow();
    glfwMakeContextCurrent(floorWindow);
    enableGlDebugOutput();
    Camera& camera = *game.camera;
    FloorFrame floor(floorWindow, sceneTriangles(), camera.projectionMatrix * camera.getViewMatrix());

    const auto inGame = [gameWindow](bool bloom, bool particles) {
        return [gameWindow, bloom, particles] {
            glfwMakeContextCurrent(gameWindow);
            setPaused(gameWindow, false);
            game.bloom->enabled = bloom;
            if (particles) {
                keepParticles();
            } else {
                liveParticles.clear();
            }
        };
    };
    const auto inFloor = [floorWindow] { glfwMakeContextCurrent(floorWindow); };
    // A lost game in its end countdown, with the glow on, waiting for the key.
    const auto decided = [gameWindow] {
        glfwMakeContextCurrent(gameWindow);
        game.bloom->enabled = true;
        liveParticles.clear();
        game.world->lost = true;
        game.player->freeze();
    };
    // Paused with the glow on, the menu hidden or showing its fullest page.
    const auto paused = [gameWindow](bool menuShown) {
        return [gameWindow, menuShown] {
            glfwMakeContextCurrent(gameWindow);
            game.bloom->enabled = true;
            liveParticles.clear();
            setPaused(gameWindow, true);
            Menu& menu = game.menu->menu;
            if (!menuShown) {
                menu.hide();
            } else if (menu.page() != MenuPage::Controls || !menu.open()) {
                menu.show();
                menu.click(3);  // Controls
            }
        };
    };
    const auto newGameFrame = [gameWindow, &gameFrame] {
        game.round->reset(gameWindow);
        gameFrame();
    };
    std::vector<Case> cases = {
        {"floor, bloom on", inFloor, [&floor] { floor.draw(true); }},
        {"floor, bloom off", inFloor, [&floor] { floor.draw(false); }},
        {"game, bloom on", inGame(true, false), gameFrame},
        {"game, bloom off", inGame(false, false), gameFrame},
        {"game, bloom on, 1000 particles", inGame(true, true), gameFrame},
        {"game, bloom off, 1000 particles", inGame(false, true), gameFrame},
        {"new game: the key to its first frame, bloom on", decided, newGameFrame},
        {"paused, bloom on", paused(false), gameFrame},
        {"paused, bloom on, menu on its Controls page", paused(true), gameFrame},
    };

    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < cases.size(); ++i) {
            Case& current = cases[(i + static_cast<size_t>(round)) % cases.size()];
            for (int frame = 0; frame < warmUpFrames + framesPerRound; ++frame) {
                current.prepare();
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = cpuNow();
                current.frame();
                const double cpuSpent = cpuNow() - cpuStart;
                const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
                if (frame >= warmUpFrames) {
                    current.milliseconds.push_back(spent.count());
                    current.cpuMilliseconds.push_back(cpuSpent);
                }
            }
        }
    }

    cases[2].prepare();
    const unsigned int gamePrimitives = primitivesOf(gameFrame);
    cases[0].prepare();
    const unsigned int floorPrimitives = primitivesOf([&floor] { floor.draw(true); });
    for (const Case& measured : cases) {
        std::cout << measured.name << '\t' << quantile(measured.milliseconds, 0.5) << '\t'
                  << quantile(measured.milliseconds, 0.25) << '\t' << quantile(measured.milliseconds, 0.75) << '\t'
                  << quantile(measured.cpuMilliseconds, 0.5) << '\t' << measured.milliseconds.size() << std::endl;
    }
    std::cout << "quality\t" << qualityName(*quality) << std::endl;
    std::cout << "renderer\t" << reinterpret_cast<const char*>(glGetString(GL_RENDERER)) << std::endl;
    std::cout << "triangles, game\t" << gamePrimitives << std::endl;
    std::cout << "triangles, floor\t" << floorPrimitives << std::endl;
    // Every glyph of the texts' languages is rasterised when the renderer is made, once at start-up.
    std::vector<double> textRendererMilliseconds;
    for (int i = 0; i < 9; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const TextRenderer text(800.0f, 800.0f);
        glFinish();
        textRendererMilliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::cout << "text renderer\t" << quantile(textRendererMilliseconds, 0.5) << '\t'
              << quantile(textRendererMilliseconds, 0.25) << '\t' << quantile(textRendererMilliseconds, 0.75)
              << std::endl;
    std::cout << "glyph textures\t" << game.hud->textRenderer.glyphBytes() << '\t'
              << game.hud->textRenderer.characters.size() << std::endl;
    liveParticles.clear();
    session.close();
    return 0;
}
