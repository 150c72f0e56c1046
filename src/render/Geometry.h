#pragma once

#include "render/GeometryData.h"
#include "render/Material.h"
#include "render/PlacedDrawable.h"

#include "platform/Gl.h"

#include <string>

// A procedural shape uploaded once: one buffer per attribute (location 0 positions, 1 normals,
// 2 uvs) and an index buffer. The world uses these to show its collision shapes.
class Geometry final : public PlacedDrawable {
public:
    // Placed at `position`; `material` may be null and is not owned.
    Geometry(const glm::vec3& position, const GeometryData* data, Material* material);

    void draw(const Shader& shader) override;

    // A quad in both windings, so it shows from both sides. Only the six axis directions are
    // supported as `normal`; any other gives empty data.
    static GeometryData makePlane(float width, float depth, const glm::vec3& normal);
    // Capped, axis along y, centred on the origin, 32 segments. A zero radius gives empty data.
    static GeometryData makeCylinder(float height, float radius);
    // UV sphere with its poles on the y axis. Fewer than 3 longitude or 2 latitude segments, or a
    // zero radius, give empty data.
    static GeometryData makeSphere(unsigned int longitudeSegments, float radius, unsigned int latitudeSegments);

    std::string name = "Geometry";
    GLuint vao = 0;
    GLuint positionVbo = 0;
    GLuint normalVbo = 0;
    GLuint uvVbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;  // indices, not triangles
    Material* material;      // may be null; not owned
};
