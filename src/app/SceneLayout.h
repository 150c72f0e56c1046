#pragma once

#include "world/VisualFlag.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The level: every object placed in the tank, in placement order. The order matters: the six
// planes must be the first bodies after the fish's own, because contact collection skips the
// first six overlaps.
enum class Placement {
    LightmappedModel,  // addLightmappedModel(model, lightmap, position, scale, withPhysics)
    Model,             // addModel(model, position, scale, flag, withPhysics[, coefficients])
    Plane,             // addPlane(normal, position, mass)
    Bomb,              // addBomb(position, radius)
    Star,              // addStar(position, radius)
    Cylinder,          // addCylinder(position, height, radius, mass)
    Sphere,            // addSphere(position, radius, mass)
};

struct ScenePlacement {
    Placement placement;
    const char* model = nullptr;      // model path
    const char* lightmap = nullptr;   // lightmap image path
    glm::vec3 position{0.0f};         // world units
    glm::vec3 scale{1.0f};            // model scale
    glm::vec3 normal{0.0f};           // plane normal
    VisualFlag flag = VisualFlag::Textured;
    int withPhysics = 0;              // 1: the model gets a body
    bool hasCoefficients = false;     // addModel's second form
    glm::vec3 coefficients{1.0f};     // material coefficients of that form
    float height = 0.0f;              // cylinder height, world units
    float radius = 0.0f;              // sphere, cylinder, mine and starfish radius, world units
    float mass = 0.0f;                // 0: static
};

std::span<const ScenePlacement> sceneLayout();

// The model a row draws and where: a model point p lands at origin + scale * p. Rows that draw
// no model (planes, colliders) have a null `model`.
struct ModelPlacement {
    const char* model = nullptr;   // model path
    glm::vec3 origin{0.0f};        // world units
    glm::vec3 scale{1.0f};
};

ModelPlacement modelPlacementOf(const ScenePlacement& row);

// Every model file the level draws, each once, in the order the placements first name them.
std::vector<std::string> sceneModelFiles();

// Mines and starfish draw their models at a hundredth of the file size; a mine hangs on its chain,
// its model's origin below the centre of the sphere that is touched.
ModelPlacement mineModelPlacement(const glm::vec3& centre);
ModelPlacement starfishModelPlacement(const glm::vec3& centre);

// Tells this layout from any other: a run recorded in one tank is no ghost for another.
std::uint64_t sceneLayoutFingerprint();
