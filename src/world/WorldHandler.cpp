#include "world/WorldHandler.h"

#include "app/Game.h"
#include "game/Player.h"
#include "physics/BodyKind.h"
#include "physics/BulletVectors.h"
#include "physics/PhysicsHandler.h"
#include "render/GlStateGuard.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include "platform/Gl.h"
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace {

// The flat colour of the procedural models, set once.
Shader makeProceduralShader()
{
    Shader shader("assets/shader/procedural.vert", "assets/shader/procedural.frag");
    shader.activate();
    shader.setUniformVec3("color", glm::vec3(0.5f, 0.1f, 0.5f));
    return shader;
}

// Collision views are drawn only while shown; the shader itself always lets them through.
Shader makeCollisionShader()
{
    Shader shader("assets/shader/collision.vert", "assets/shader/collision.frag");
    shader.activate();
    shader.setUniformInt("visible", 1);
    return shader;
}

// A burst's spreads, relative to its averages: speed, life, scale.
ParticleSystem withSpreads(ParticleSystem system, float speed, float life, float scale)
{
    system.setSpeedError(speed);
    system.setLifeError(life);
    system.setScaleError(scale);
    return system;
}

Geometry makeCharacterView(const PhysicsHandler& physics, Material* material)
{
    // Starts at the origin; draw moves it to the ghost object each frame.
    const GeometryData cylinder = Geometry::makeCylinder(physics.characterHeight, physics.characterWidth);
    return Geometry(glm::vec3(0.0f), &cylinder, material);
}

glm::vec3 originOf(const btCollisionObject& object)
{
    return toGlm(object.getWorldTransform().getOrigin());
}

void removeEvery(std::vector<Drawable*>& list, const Drawable* drawable)
{
    // remove shifts the other entries forward in their order and erase cuts the tail; a pointer
    // not in the list changes nothing, and the drawable itself is not destroyed.
    list.erase(std::remove(list.begin(), list.end(), drawable), list.end());
}

template <class Map>
void removeDrawableOf(std::vector<Drawable*>& list, const Map& byObject, const btCollisionObject* object)
{
    // Objects without an entry are skipped, so the caller may ask both maps without knowing which
    // holds the object.
    const auto found = byObject.find(object);
    if (found != byObject.end()) {
        removeEvery(list, found->second);
    }
}

template <class Map>
void addDrawableOf(std::vector<Drawable*>& list, const Map& byObject, const btCollisionObject* object)
{
    const auto found = byObject.find(object);
    if (found != byObject.end()) {
        // Goes to the end of the list, so restored drawables may be drawn in another order than
        // before.
        list.push_back(found->second);
    }
}

// The collision views are see-through glass: their colour takes the scene's by their alpha.
void blendSeeThrough()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

WorldHandler::WorldHandler(PhysicsHandler& physics)
    : physics(physics),
      textureShader("assets/shader/texture.vert", "assets/shader/texture.frag"),
      proceduralShader(makeProceduralShader()),
      fishShader("assets/shader/fish.vert", "assets/shader/texture.frag"),
      collisionShader(makeCollisionShader()),
      lightmapShader("assets/shader/lightmap.vert", "assets/shader/lightmap.frag"),
      characterMaterial(&collisionShader, glm::vec3(1.0f), 1.0f),
      characterView(makeCharacterView(physics, &characterMaterial)),
      fireAtlas("assets/textures/particles/fireAtlas.png", 4),
      fireSystem(withSpreads(ParticleSystem(fireAtlas, 100.0f, 0.15f, -0.1f, 2.5f, 2.0f), 0.1f, 1.0f, 1.0f)),
      starTexture("assets/textures/particles/star.png", 1),
      starSystem(withSpreads(ParticleSystem(starTexture, 50.0f, 0.3f, 0.0f, 1.0f, 0.3f), 0.0f, 0.0f, 0.25f))
{
    // Room for every mine and starfish of the level, so that touching them allocates nothing.
    minesTouched.reserve(16);
    starfishTouched.reserve(16);
}

std::array<const Shader*, 4> WorldHandler::litShaders() const
{
    // The pointers refer to members and last as long as this world; the flat-coloured procedural
    // shader is left out.
    return {&textureShader, &lightmapShader, &fishShader, &collisionShader};
}

void WorldHandler::attachPlayer()
{
    player = game.player;
    // The character's view is filed in the map but not in collisionViews, which is why draw
    // handles it separately.
    geometriesByObject[physics.ghostObject.get()] = &characterView;
}

int WorldHandler::update(float deltaTime)
{
    constexpr int mostSteps = 1;
    // Bullet reports the steps the frame time was worth, also those it left out for the limit.
    const int due = physics.dynamicsWorld->stepSimulation(deltaTime, mostSteps,
                                                          static_cast<float>(PhysicsHandler::fixedStep));
    fishShader.activate();
    fishShader.setUniformFloat("speedDelta", player->movementSpeed - player->baseSpeed);
    handleContacts();
    advanceGameState(deltaTime);
    return std::min(due, mostSteps);
}

void WorldHandler::handleContacts()
{
    minesTouched.clear();
    starfishTouched.clear();
    physics.collectContacts();
    // A copy, so the loop stays valid even if handling a contact changes physics.contacts.
    const std::vector<const btCollisionObject*> touched(physics.contacts.begin(), physics.contacts.end());
    for (const btCollisionObject* object : touched) {
        const auto kind = physics.bodyKinds.find(object);
        if (kind == physics.bodyKinds.end()) {
            continue;
        }
        // The player hears of every known kind; those other than bomb and star end here, without
        // burst or removal.
        player->onContact(kind->second);
        ParticleSystem* burst = kind->second == bodyKind::bomb ? &fireSystem
                                : kind->second == bodyKind::star ? &starSystem
                                                                 : nullptr;
        if (burst == nullptr) {
            continue;
        }
        const glm::vec3 place = originOf(*object);
        burst->generateParticles(place);
        (burst == &fireSystem ? minesTouched : starfishTouched).push_back(place);
        removeDrawableOf(texturedModels, modelsByObject, object);
        removeDrawableOf(collisionViews, geometriesByObject, object);
        collected.push_back(object);
    }
}

void WorldHandler::advanceGameState(float deltaTime)
{
    // Once the game is decided, starfish and health are no longer looked at. The deciding frame
    // takes nothing off the countdown; later, 0.01 left and a deltaTime of 0.016 give -0.006 and
    // finish the game.
    if (won || lost) {
        endCountdown -= deltaTime;
        if (endCountdown <= 0.0f) {
            finished = true;
        }
        return;
    }
    if (player->starfishCount >= 5) {
        won = true;
        player->freeze();
    }
    if (player->health <= 0) {
        lost = true;
        player->freeze();
    }
}

void WorldHandler::restart()
{
    for (const btCollisionObject* object : collected) {
        addDrawableOf(texturedModels, modelsByObject, object);
        addDrawableOf(collisionViews, geometriesByObject, object);
    }
    // Emptied so that a second restart does not add the same drawables twice.
    collected.clear();
    minesTouched.clear();
    starfishTouched.clear();
    won = false;
    lost = false;
    finished = false;
    endCountdown = endCountdownLength;
}

void WorldHandler::draw()
{
    // Every object shader writes opaque colour, for which blending only costs a read of the targets
    // per fragment, so it is off for them; the collision views blend.
    const GlStateGuard restored;
    glDisable(GL_BLEND);
    for (size_t j = 0; j < dynamicModels.size(); ++j) {
        dynamicModels[j]->setModelMatrix(bodyMatrix(*dynamicBodies[j]));
        dynamicModels[j]->draw(textureShader);
    }
    for (Drawable* model : proceduralModels) {
        model->draw(proceduralShader);
    }
    for (Drawable* model : texturedModels) {
        model->draw(textureShader);
    }
    if (showCollisionShapes) {
        // The walls' views lie in the tank's own walls: pulled a little towards the camera, they
        // stay in front of them instead of flickering with them in depth.
        blendSeeThrough();
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
        for (Drawable* view : collisionViews) {
            view->draw(collisionShader);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_BLEND);
    }
    for (Drawable* model : lightmappedModels) {
        model->draw(lightmapShader);
    }
    player->updateModelMatrix();
    player->model.draw(fishShader);
    characterView.setModelMatrix(transformMatrix(physics.ghostObject->getWorldTransform()));
    if (showCollisionShapes) {
        blendSeeThrough();
        characterView.draw(collisionShader);
    }
}
