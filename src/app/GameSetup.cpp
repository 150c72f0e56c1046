/*
 * Builds the game in dependency order, publishing each object in the global game as it is made, so
 * that later steps can take what they need from earlier ones. The world with its shaders comes
 * first, then the bloom, the fish and the camera; next the rows of the scene layout become
 * objects, and the HUD, the round and the best run follow. Settings are copied into the objects
 * along the way.
 */
#include "app/GameSetup.h"

#include "app/QualityStepDown.h"
#include "platform/FrameLoop.h"

#include "app/Camera.h"
#include "app/GameClock.h"
#include "app/Game.h"
#include "app/SceneLayout.h"
#include "app/SlowFrameWatch.h"
#include "app/Settings.h"
#include "effects/ParticleRenderer.h"
#include "save/BestRecord.h"
#include "game/Player.h"
#include "game/GameRound.h"
#include "hud/Hud.h"
#include "input/Input.h"
#include "render/Bloom.h"
#include "world/BestRunFish.h"
#include "world/WorldFactories.h"
#include "world/WorldHandler.h"

#include <utility>

namespace {

void place(const ScenePlacement& row, ModelFileCache& files)
{
    switch (row.placement) {
    case Placement::LightmappedModel:
        addLightmappedModel(files, row.model, row.lightmap, row.position, row.scale, row.withPhysics);
        break;
    case Placement::Model:
        // A row without coefficients leaves the argument out altogether, so addModel decides what
        // applies; passing the row's unused field would override that.
        if (row.hasCoefficients) {
            addModel(files, row.model, row.position, row.scale, row.flag, row.withPhysics, row.coefficients);
        } else {
            addModel(files, row.model, row.position, row.scale, row.flag, row.withPhysics);
        }
        break;
    case Placement::Plane: addPlane(row.normal, row.position, row.mass); break;
    case Placement::Bomb: addBomb(files, row.position, row.radius); break;
    case Placement::Star: addStar(files, row.position, row.radius); break;
    case Placement::Cylinder: addCylinder(row.position, row.height, row.radius, row.mass); break;
    case Placement::Sphere: addSphere(row.position, row.radius, row.mass); break;
    }
}

} // namespace

void furnishScene(ModelFileCache modelFiles)
{
    for (const ScenePlacement& row : sceneLayout()) {
        place(row, modelFiles);
    }
}

SceneLights createGame(PhysicsHandler& physics)
{
    // The level's model files are imported on a second thread while the shaders compile and the
    // bloom and the fish are made; the placements take them in their order.
    ModelFileCache sceneFiles;
    sceneFiles.importAhead(sceneModelFiles());
    game.world = new WorldHandler(physics);
    WorldHandler& world = *game.world;
    // Has to precede the loop: applyShadingSettings takes the cel switch from input, not from
    // settings.
    input.celShadingActivated = settings.celShading;
    for (const Shader* shader : world.litShaders()) {
        applyShadingSettings(*shader);
    }
    const glm::ivec2 size = game.frameSize;
    game.bloom = new Bloom(size.x, size.y, settings.quality);
    game.bloom->enabled = settings.bloom;
    game.particleRenderer = new ParticleRenderer();
    game.player = new Player("assets/models/fish/fish.obj", physics);
    game.player->turnScale = settings.mouseSensitivity;
    game.player->invertVertical = settings.invertVertical;
    world.attachPlayer();
    const float width = static_cast<float>(size.x);
    const float height = static_cast<float>(size.y);
    // The size is converted to float before the division: as integers, 1280 / 720 would give 1
    // instead of about 1.78 and distort the picture.
    game.camera = new Camera(settings.fov, width / height, settings.near, settings.far);
    game.camera->followDistance = settings.cameraDistance;
    const SceneLights lights;
    // The cache is moved into the call, so sceneFiles must not be used for models after this line.
    furnishScene(std::move(sceneFiles));
    game.clock = new GameClock();
    game.hud = new Hud(width, height, world);
    game.hud->textRenderer.visible = settings.hudShown;
    game.hud->guiRenderer.visible = settings.hudShown;
    game.hud->frameRateShown = settings.frameRateShown;
    game.round = new GameRound();
    // The recording begins with the pose the fish has before any frame is played, so this must
    // come after the player is set up.
    game.round->recorder.begin(game.player->pose());
    game.bestRecord = new BestRecord(sceneLayoutFingerprint());
    // Takes the player's model, the world's star texture and the record's starting run, so all
    // three owners must exist by now.
    game.bestRunFish = new BestRunFish(game.player->model, world.starTexture, game.bestRecord->startingRun());
    game.bestRunFish->visible = settings.showBestRun;
    game.slowFrames = new SlowFrameWatch();
    // A player who has already chosen a quality needs no hint about it.
    if (settings.qualityChosen) {
        game.slowFrames->stop();
    }
    // Otherwise the pointer stays null, which the main loop reads as no automatic stepping,
    // leaving slow frames to slowFrames.
    if (picksQualityItself()) {
        game.qualityStepDown = new QualityStepDown(settings.quality);
    }
    return lights;
}
