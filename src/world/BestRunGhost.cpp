/*
 * Replays a recorded run by drawing the player's fish model a second time. update stores the game
 * time and sets off a burst for pickups that time has reached; pose and draw work from the stored
 * time, so they show the moment of the last update. raceNextGame only queues a run; restart makes
 * it current and rewinds the time and the pickup index with it.
 */
#include "world/BestRunGhost.h"

#include "game/Player.h"
#include "render/Model.h"

#include <GL/glew.h>

namespace {

// The blending and depth-write state a ghost's draw changes, put back when it is done.
class BlendStateGuard {
public:
    BlendStateGuard()
    {
        blend = glIsEnabled(GL_BLEND);
        glGetIntegerv(GL_BLEND_SRC_RGB, &sourceRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &destinationRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &sourceAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &destinationAlpha);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    }
    ~BlendStateGuard()
    {
        if (blend == GL_TRUE) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        glBlendFuncSeparate(static_cast<GLenum>(sourceRgb), static_cast<GLenum>(destinationRgb),
                            static_cast<GLenum>(sourceAlpha), static_cast<GLenum>(destinationAlpha));
        glDepthMask(depthWrite);
    }
    BlendStateGuard(const BlendStateGuard&) = delete;
    BlendStateGuard& operator=(const BlendStateGuard&) = delete;

private:
    GLboolean blend = GL_FALSE;
    GLint sourceRgb = GL_ONE;
    GLint destinationRgb = GL_ZERO;
    GLint sourceAlpha = GL_ONE;
    GLint destinationAlpha = GL_ZERO;
    GLboolean depthWrite = GL_TRUE;
};

} // namespace

// Members initialise in the order the class declares them, so run must be declared before nextRun:
// the copy has to be taken before the parameter is moved from.
BestRunGhost::BestRunGhost(Model& fish, const Texture& starTexture, std::shared_ptr<const RecordedRun> run)
    : shader("assets/shader/fish.vert", "assets/shader/ghost.frag"),
      fish(fish),
      burst(starTexture, 12.0f, 0.2f, 0.0f, 0.8f, 0.2f),
      run(run),
      nextRun(std::move(run))
{
}

void BestRunGhost::raceNextGame(std::shared_ptr<const RecordedRun> newer)
{
    nextRun = std::move(newer);
}

void BestRunGhost::restart()
{
    // Copied, not moved, so a further restart without a newer run races the same one again.
    run = nextRun;
    time = 0.0;
    nextPickup = 0;
}

void BestRunGhost::update(double now)
{
    time = now;
    if (!run) {
        return;
    }
    // Relies on pickups sorted by time. With pickups at 2.0, 2.5 and 4.0, update(3.0) bursts the
    // first two and leaves the index at 2. The index advances while hidden too, so showing the
    // ghost later releases no backlog.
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
    const BlendStateGuard restored;
    glEnable(GL_BLEND);
    // The scene colour takes the ghost's by its alpha; the target's own alpha stays.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Seen through, it hides nothing drawn after it.
    glDepthMask(GL_FALSE);
    // The model is the player's own, so its matrix is kept and put back after the ghost's draw.
    const glm::mat4 playersMatrix = fish.getModelMatrix();
    fish.setModelMatrix(Player::modelMatrixAt(pose()));
    fish.draw(shader);
    fish.setModelMatrix(playersMatrix);
}
