#include "game/GameRound.h"

#include "app/Game.h"
#include "app/SceneLayout.h"
#include "audio/GameSounds.h"
#include "effects/Particle.h"
#include "game/Player.h"
#include "hud/Hud.h"
#include "input/Input.h"
#include "physics/PhysicsHandler.h"
#include "save/BestRunStore.h"
#include "save/BestTimeStore.h"
#include "save/WinTime.h"
#include "world/BestRunGhost.h"
#include "world/WorldHandler.h"

void GameRound::play(GLFWwindow* window, float deltaTime, const HeldKeys& keys)
{
    WorldHandler& world = *game.world;
    Player& player = *game.player;
    const bool decidedBefore = world.won || world.lost;
    player.update(window, keys, deltaTime);
    steps += world.update(deltaTime);
    latest = {world.minesTouched, world.starfishTouched, player.boostStarted,
              !decidedBefore && (world.won || world.lost), player.frozen};
    const double time = simulatedTime();
    recorder.record(time, player.pose(), latest.starfishTouched);
    game.ghost->update(time);
    if (latest.decided && world.won) {
        recordWin();
    }
}

// A win's time against the best, and a new best's run: kept beside the best time, and raced by the
// ghost from the next game on. Only once the best time is saved: a run is no best of its own.
void GameRound::recordWin()
{
    const WinTime winTime = recordWinTime(BestTimeStore(BestTimeStore::userFile()), simulatedTime());
    game.hud->winTimeText = winTimeText(winTime);
    if (!winTime.saved) {
        return;
    }
    std::optional<RecordedRun> run = recorder.finish();
    if (!run) {
        return;
    }
    BestRunStore(BestRunStore::userFile(), sceneLayoutFingerprint()).save(*run);
    game.ghost->raceNextGame(std::move(*run));
}

bool GameRound::canPlayAgain() const
{
    const WorldHandler& world = *game.world;
    return (world.won || world.lost) && !world.finished;
}

void GameRound::reset(GLFWwindow* window)
{
    setPaused(window, false);
    game.world->physics.restart();
    game.world->restart();
    game.player->restart();
    liveParticles.clear();
    game.hud->restart();
    if (game.sounds != nullptr) {
        game.sounds->startNewGame();
    }
    steps = 0;
    latest = {};
    recorder.begin(game.player->pose());
    game.ghost->restart();
}

double GameRound::simulatedTime() const
{
    return static_cast<double>(steps) * PhysicsHandler::fixedStep;
}
