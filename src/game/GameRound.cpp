#include "game/GameRound.h"

#include "app/Game.h"
#include "audio/GameSounds.h"
#include "effects/Particle.h"
#include "game/Player.h"
#include "hud/Hud.h"
#include "input/Input.h"
#include "physics/PhysicsHandler.h"
#include "save/BestRecord.h"
#include "save/WinTime.h"
#include "world/BestRunFish.h"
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
    game.bestRunFish->update(time);
    if (latest.decided && world.won) {
        recordWin();
    }
}

// The won game's time against the best, shown at once and saved off the frame with its run; a new
// best's run is raced by the ghost from the next game on (none when the game was too long to keep).
void GameRound::recordWin()
{
    std::optional<RecordedRun> finished = recorder.finish();
    const auto run = finished ? std::make_shared<const RecordedRun>(std::move(*finished)) : nullptr;
    const WinTime winTime = game.bestRecord->recordWin(simulatedTime(), run);
    game.hud->showWinTime(winTime);
    if (winTime.newBest) {
        game.bestRunFish->raceNextGame(run);
    }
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
    ++gameNumber;
    latest = {};
    recorder.begin(game.player->pose());
    game.bestRunFish->restart();
}

double GameRound::simulatedTime() const
{
    return static_cast<double>(steps) * PhysicsHandler::fixedStep;
}
