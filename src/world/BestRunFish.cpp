#include "world/BestRunFish.h"

#include "game/Player.h"
#include "render/GlStateGuard.h"
#include "render/Model.h"

#include "platform/Gl.h"

#include <utility>

BestRunFish::BestRunFish(Model& fish, const Texture& starTexture, std::shared_ptr<const RecordedRun> run)
    : shader("assets/shader/fish.vert", "assets/shader/ghost.frag"),
      fish(fish),
      burst(starTexture, 12.0f, 0.2f, 0.0f, 0.8f, 0.2f),
      replay(std::move(run))
{
}

void BestRunFish::raceNextGame(std::shared_ptr<const RecordedRun> newer)
{
    replay.raceNextGame(std::move(newer));
}

void BestRunFish::restart()
{
    replay.restart();
}

void BestRunFish::update(double time)
{
    // Hidden, it passes its starfish all the same, so that none bursts late once it is shown.
    const std::span<const RunPickup> reached = replay.update(time);
    if (!visible) {
        return;
    }
    for (const RunPickup& pickup : reached) {
        burst.generateParticles(pickup.place);
    }
}

void BestRunFish::draw()
{
    if (!replay.hasRun() || !visible) {
        return;
    }
    const GlStateGuard restored;
    glEnable(GL_BLEND);
    // The scene colour takes the ghost's by its alpha; the target's own alpha stays.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Seen through, it hides nothing drawn after it.
    glDepthMask(GL_FALSE);
    const glm::mat4 playersMatrix = fish.getModelMatrix();
    fish.setModelMatrix(Player::modelMatrixAt(replay.pose()));
    fish.draw(shader);
    fish.setModelMatrix(playersMatrix);
}
