#pragma once

#include "world/VisualFlag.h"

#include "render/ModelFileCache.h"

#include <glm/glm.hpp>

#include <string>

// Place the aquarium's objects in the process-wide world: each creates the drawables, asks the
// physics for a body where the object has one, and files both in the world's lists and maps. The
// model files come from `files`, imported once for all the placements that name them.
void addPlane(const glm::vec3& normal, const glm::vec3& position, float mass);
void addBomb(ModelFileCache& files, const glm::vec3& position, float radius);
void addStar(ModelFileCache& files, const glm::vec3& position, float radius);
void addCylinder(const glm::vec3& position, float height, float radius, float mass);
void addSphere(const glm::vec3& position, float radius, float mass);
void addModel(ModelFileCache& files, const std::string& path, const glm::vec3& position, const glm::vec3& scale,
              VisualFlag visualFlag, int withPhysics);
void addModel(ModelFileCache& files, const std::string& path, const glm::vec3& position, const glm::vec3& scale,
              VisualFlag visualFlag, int withPhysics, const glm::vec3& materialCoefficients);
void addLightmappedModel(ModelFileCache& files, const std::string& path, const std::string& lightmapPath,
                         const glm::vec3& position, const glm::vec3& scale, int withPhysics);
