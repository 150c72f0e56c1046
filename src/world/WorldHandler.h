#pragma once

#include "effects/ParticleSystem.h"
#include "render/Geometry.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelTextures.h"
#include "render/Shader.h"
#include "render/Texture.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Drawable;
class PhysicsHandler;
class Player;
class btCollisionObject;
class btRigidBody;

// Everything the aquarium draws apart from particles and the HUD, the shaders that draw it, the
// particle systems of the two game events and the state of the game.
class WorldHandler {
public:
    explicit WorldHandler(PhysicsHandler& physics);

    void attachPlayer();
    // The shaders that light what they draw and take the camera, the lights and the shading
    // settings: texture, lightmap, fish and collision, in that order.
    std::array<const Shader*, 4> litShaders() const;
    // Steps the physics, then applies the rules to what the fish touched. Returns the physics steps
    // taken: at most one a frame, none while less than a step's time has gathered.
    int update(float deltaTime);
    void draw();
    void handleContacts();
    void advanceGameState(float deltaTime);
    // A new game: every mine and starfish touched drawn again, the game undecided, its countdown full.
    void restart();

    // Takes ownership of what the factories create; the lists and maps only refer to it.
    template <class T>
    T* keep(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        owned.push_back(std::shared_ptr<void>(std::move(object)));
        return raw;
    }

    std::string name = "WorldHandler";
    PhysicsHandler& physics;
    // Built in this order, each with its own settings right after it, so that a broken program's
    // message comes right after its build's.
    Shader textureShader;     // textured models
    Shader proceduralShader;  // models drawn in one flat colour
    Shader fishShader;        // the player's fish
    Shader collisionShader;   // collision views
    Shader lightmapShader;    // lightmapped models
    Player* player = nullptr;
    Material characterMaterial;
    Geometry characterView;   // collision view of the fish's cylinder
    std::vector<btRigidBody*> dynamicBodies;    // index-parallel to dynamicModels
    std::vector<Drawable*> dynamicModels;
    std::vector<Drawable*> collisionViews;
    std::vector<Drawable*> texturedModels;
    std::vector<Drawable*> proceduralModels;
    std::vector<Drawable*> lightmappedModels;
    ModelTextures modelTextures;  // the material textures of the models the factories place
    bool showCollisionShapes = false;
    std::map<const btCollisionObject*, Model*> modelsByObject;       // mines and starfish
    std::map<const btCollisionObject*, Geometry*> geometriesByObject;
    Texture fireAtlas;
    ParticleSystem fireSystem;
    Texture starTexture;
    ParticleSystem starSystem;
    std::vector<glm::vec3> minesTouched;     // where mines went off in the latest update
    std::vector<glm::vec3> starfishTouched;  // where starfish were collected in the latest update
    bool won = false;
    bool lost = false;
    bool finished = false;         // the end countdown has run out
    static constexpr float endCountdownLength = 5.0f;  // seconds from the decision to the end
    float endCountdown = endCountdownLength;           // seconds left of it

private:
    std::vector<std::shared_ptr<void>> owned;  // models, geometries and materials of the scene
    std::vector<const btCollisionObject*> collected;  // mines and starfish touched in this game
};
