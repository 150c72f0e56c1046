/*
 * Builds the level's objects in game.world, which must be set before the first call. Drawables are
 * handed to the world through keep, and the plain pointers it returns go into the list for the
 * shader that draws them. Where an object gets a collision view, the view is filed in a map under
 * its physics body, so that code holding only the body can find what to show or hide.
 */
#include "world/WorldFactories.h"

#include "app/Game.h"
#include "app/Log.h"
#include "app/SceneLayout.h"
#include "physics/PhysicsHandler.h"
#include "world/WorldHandler.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace {

constexpr float planeSize = 60.0f;        // edge of a wall's collision view, world units

// A shape drawn with the collision shader while collision shapes are shown, with a material of its own.
Geometry* addCollisionView(const glm::vec3& position, const GeometryData& shape)
{
    // Callers pass the shape as a temporary, which is gone once their call to this function ends.
    WorldHandler& world = *game.world;
    Material* material = world.keep(std::make_unique<Material>(&world.collisionShader, glm::vec3(1.0f), 1.0f));
    Geometry* view = world.keep(std::make_unique<Geometry>(position, &shape, material));
    world.collisionViews.push_back(view);
    return view;
}

Model* loadModel(ModelFileCache& files, const std::string& path, const glm::vec3& position, const glm::vec3& scale)
{
    WorldHandler& world = *game.world;
    Model* model = world.keep(std::make_unique<Model>(*files.get(path), world.modelTextures));
    // The scale applies to the vertex first, then the move: x = 1 with scale 2 and position 10
    // lands at 12. The other order would scale the position too and give 22.
    model->setModelMatrix(glm::scale(glm::translate(glm::mat4(1.0f), position), scale));
    return model;
}

using GameObjectMaker = btCollisionObject* (PhysicsHandler::*)(float, const glm::vec3&);

// Mines and starfish: a collision view, a model drawn with the texture shader and an object to touch.
Model* addGameObject(ModelFileCache& files, const ModelPlacement& drawn, const glm::vec3& position, float radius,
                     GameObjectMaker makeObject)
{
    WorldHandler& world = *game.world;
    Geometry* view = addCollisionView(position, Geometry::makeSphere(32, radius, 64));
    // The model takes its own origin and scale from the placement, while the view and the body
    // share position and radius.
    Model* model = loadModel(files, drawn.model, drawn.origin, drawn.scale);
    world.texturedModels.push_back(model);
    btCollisionObject* object = (world.physics.*makeObject)(radius, position);
    // WorldHandler looks up both maps by this object: on contact it takes the model and the view
    // out of their draw lists, and on restart it puts them back. Without these entries a collected
    // object would stay visible.
    world.modelsByObject[object] = model;
    world.geometriesByObject[object] = view;
    return model;
}

// Picks the draw list and, for two flags only, a body. Physics counts as asked for only when
// withPhysics is exactly 1; with Textured, Procedural or Lightmapped it is ignored.
void fileModel(Model* model, const glm::vec3& position, const glm::vec3& scale, VisualFlag visualFlag, int withPhysics)
{
    WorldHandler& world = *game.world;
    if (withPhysics == 1 && visualFlag == VisualFlag::TexturedStatic) {
        world.physics.addComplexStaticModel(*model, position, scale);
        world.texturedModels.push_back(model);
        return;
    }
    if (withPhysics == 1 && visualFlag == VisualFlag::TexturedDynamic) {
        // Body and model are appended together because WorldHandler::draw pairs the two lists by
        // index: model j takes the matrix of body j.
        world.dynamicBodies.push_back(world.physics.addComplexDynamicModel(*model, position, scale));
        world.dynamicModels.push_back(model);
        return;
    }
    switch (visualFlag) {
    case VisualFlag::Textured:
    case VisualFlag::TexturedStatic: world.texturedModels.push_back(model); break;
    case VisualFlag::TexturedDynamic: break;  // a dynamic model without a body has nothing to follow
    case VisualFlag::Procedural: world.proceduralModels.push_back(model); break;
    case VisualFlag::Lightmapped: world.lightmappedModels.push_back(model); break;
    // The enum has int beneath it, so a number cast from level data, such as 5, can arrive here.
    // The model then stays in the world but in no draw list.
    default:
        logMessage(world.name,
                   "Error adding Model. No such visual Flag: " + std::to_string(static_cast<int>(visualFlag)));
    }
}

} // namespace

void addPlane(const glm::vec3& normal, const glm::vec3& position, float mass)
{
    // The view is a square patch of planeSize, but the body is given only a normal and a position,
    // no extent.
    Geometry* view = addCollisionView(position, Geometry::makePlane(planeSize, planeSize, normal));
    game.world->geometriesByObject[game.world->physics.addStaticPlane(normal, position, mass)] = view;
}

void addCylinder(const glm::vec3& position, float height, float radius, float mass)
{
    Geometry* view = addCollisionView(position, Geometry::makeCylinder(height, radius));
    game.world->geometriesByObject[game.world->physics.addRigidCylinder(height, radius, position, mass)] = view;
}

void addSphere(const glm::vec3& position, float radius, float mass)
{
    Geometry* view = addCollisionView(position, Geometry::makeSphere(64, radius, 32));
    game.world->geometriesByObject[game.world->physics.addRigidSphere(radius, position, mass)] = view;
}

void addBomb(ModelFileCache& files, const glm::vec3& position, float radius)
{
    addGameObject(files, mineModelPlacement(position), position, radius, &PhysicsHandler::addBomb);
}

void addStar(ModelFileCache& files, const glm::vec3& position, float radius)
{
    Model* model = addGameObject(files, starfishModelPlacement(position), position, radius, &PhysicsHandler::addStar);
    model->materialCoefficients = glm::vec3(1.0f);
}

void addModel(ModelFileCache& files, const std::string& path, const glm::vec3& position, const glm::vec3& scale,
              VisualFlag visualFlag, int withPhysics)
{
    fileModel(loadModel(files, path, position, scale), position, scale, visualFlag, withPhysics);
}

void addModel(ModelFileCache& files, const std::string& path, const glm::vec3& position, const glm::vec3& scale,
              VisualFlag visualFlag, int withPhysics, const glm::vec3& materialCoefficients)
{
    Model* model = loadModel(files, path, position, scale);
    // Set before filing, though the order is free: the lists hold pointers to this same model.
    model->materialCoefficients = materialCoefficients;
    fileModel(model, position, scale, visualFlag, withPhysics);
}

// Unlike addModel with the Lightmapped flag, which files into the same list, this gives the model
// its own lightmap texture and can add a static body. The model is drawn whether or not it gets
// one.
void addLightmappedModel(ModelFileCache& files, const std::string& path, const std::string& lightmapPath,
                         const glm::vec3& position, const glm::vec3& scale, int withPhysics)
{
    WorldHandler& world = *game.world;
    Model* model = loadModel(files, path, position, scale);
    model->lightmap = std::make_unique<Texture>(lightmapPath);
    model->hasLightmap = true;
    if (withPhysics == 1) {
        world.physics.addComplexStaticModel(*model, position, scale);
    }
    world.lightmappedModels.push_back(model);
}
