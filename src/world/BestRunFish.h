#pragma once

#include "effects/ParticleSystem.h"
#include "game/BestRunReplay.h"
#include "game/RecordedRun.h"
#include "render/Shader.h"

#include <memory>

class Model;
class Texture;

// The ghost of the best run: the player's own fish model, pale and see-through, where the fish of
// the best run was at the same game time (BestRunReplay). It is only drawn: it has no body, touches
// nothing and changes nothing in the game. Where that fish collected a starfish, the ghost leaves a
// faint burst as it gets there; after the run's win it stays where the run was won.
class BestRunFish {
public:
    // `fish`: the player's model, borrowed for the time of a draw. `starTexture`: the bursts'.
    // `run`: shared with whoever keeps it; none, no ghost.
    BestRunFish(Model& fish, const Texture& starTexture, std::shared_ptr<const RecordedRun> run);

    // The run the next game races (none: no ghost), once restart starts it; the current game keeps
    // its own.
    void raceNextGame(std::shared_ptr<const RecordedRun> run);
    // A new game: back to the start of the run, or of the run given since.
    void restart();
    // Game time has come to `time` seconds: the ghost moves there, and bursts where it collected a
    // starfish since the last update (not while hidden).
    void update(double time);
    // Blended over what is drawn already, after the opaque world; nothing while hidden or without a run.
    // Leaves the GL state (GlStateGuard) and the fish's model matrix as it found them.
    void draw();

    bool hasRun() const { return replay.hasRun(); }
    // Where the ghost is now; the run's start without a run.
    FishPose pose() const { return replay.pose(); }

    bool visible = true;   // the G key
    Shader shader;         // fish.vert's wave with ghost.frag's pale tint

private:
    Model& fish;
    ParticleSystem burst;  // fainter than the player's starfish burst
    BestRunReplay replay;
};
