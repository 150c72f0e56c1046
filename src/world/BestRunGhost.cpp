#include "world/BestRunGhost.h"

#include "game/Player.h"
#include "render/GlStateGuard.h"
#include "render/Model.h"

#include <GL/glew.h>

BestRunGhost::BestRunGhost(Model& fish, const Texture& starTexture, std::optional<RecordedRun> run)
    : shader("assets/shader/fish.vert", "assets/shader/ghost.frag"),
      fish(fish),
      burst(starTexture, 12.0f, 0.2f, 0.0f, 0.8f, 0.2f),
      run(std::move(run))
{
}

void BestRunGhost::raceNextGame(RecordedRun newer)
{
    nextRun = std::move(newer);
}

void BestRunGhost::restart()
{
    if (nextRun) {
        run = std::move(nextRun);
        nextRun.reset();
    }
    time = 0.0;
    nextPickup = 0;
}

void BestRunGhost::update(double now)
{
    time = now;
    if (!run) {
        return;
    }
    for (; nextPickup < run->pickups.size() && run->pickups[nextPickup].time <= time; ++nextPickup) {
        if (visible) {
            burst.generateParticles(run->pickups[nextPickup].place);
        }
    }
}

FishPose BestRunGhost::pose() const
{
    return run ? run->poseAt(time) : FishPose{};
}

void BestRunGhost::draw()
{
    if (!run || !visible) {
        return;
    }
    const GlStateGuard restored;
    glEnable(GL_BLEND);
    // The scene colour takes the ghost's by its alpha; the target's own alpha stays.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Seen through, it hides nothing drawn after it.
    glDepthMask(GL_FALSE);
    const glm::mat4 playersMatrix = fish.getModelMatrix();
    fish.setModelMatrix(Player::modelMatrixAt(pose()));
    fish.draw(shader);
    fish.setModelMatrix(playersMatrix);
}
