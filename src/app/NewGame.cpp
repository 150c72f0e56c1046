/*
 * Puts the running game back to its starting state in place, restarting the existing parts instead
 * of rebuilding them.
 */
#include "app/NewGame.h"

#include "app/Game.h"
#include "app/GameClock.h"
#include "input/Input.h"
#include "effects/Particle.h"
#include "game/Player.h"
#include "game/RunRecorder.h"
#include "hud/Hud.h"
#include "physics/PhysicsHandler.h"
#include "world/BestRunGhost.h"
#include "world/WorldHandler.h"

bool canPlayAgain()
{
    const WorldHandler& world = *game.world;
    return (world.won || world.lost) && !world.finished;
}

void startNewGame(GLFWwindow* window)
{
    setPaused(window, false);
    game.world->physics.restart();
    game.world->restart();
    game.player->restart();
    liveParticles.clear();
    *game.clock = GameClock();
    game.hud->restart();
    // Must follow the player's restart: the recording begins from the pose read here.
    game.recorder->begin(game.player->pose());
    game.ghost->restart();
}
