/*
 * Holds the level as one constant table and answers questions about it. Small row builders fill in
 * the fields their kind of placement uses and leave the rest at ScenePlacement's defaults.
 * modelPlacementOf turns a row into what is drawn and where, and sceneModelFiles runs the table
 * through it to collect the files. sceneLayoutFingerprint reads the raw rows instead, so moving an
 * object changes the text it hashes, while changing the mine and starfish drawing constants does
 * not.
 */
#include "app/SceneLayout.h"

#include "save/Fingerprint.h"

#include <algorithm>
#include <sstream>

namespace {

using P = Placement;

constexpr float gameObjectModelScale = 0.01f;
constexpr float mineModelDrop = 8.0f;   // world units from the sphere's centre down to the model's origin

ScenePlacement lightmapped(const char* model, const char* lightmap, glm::vec3 position, glm::vec3 scale,
                           int withPhysics)
{
    ScenePlacement row{P::LightmappedModel};
    row.model = model;
    row.lightmap = lightmap;
    row.position = position;
    row.scale = scale;
    row.withPhysics = withPhysics;
    return row;
}

ScenePlacement model(const char* path, glm::vec3 position, glm::vec3 scale, VisualFlag flag, int withPhysics)
{
    ScenePlacement row{P::Model};
    row.model = path;
    row.position = position;
    row.scale = scale;
    row.flag = flag;
    row.withPhysics = withPhysics;
    return row;
}

// Sets `hasCoefficients` as well as the values, because the values alone cannot tell the two forms
// apart: the lamp panel passes {1, 1, 1}, which is also the default.
ScenePlacement modelWithCoefficients(const char* path, glm::vec3 position, glm::vec3 scale, VisualFlag flag,
                                     int withPhysics, glm::vec3 coefficients)
{
    ScenePlacement row = model(path, position, scale, flag, withPhysics);
    row.hasCoefficients = true;
    row.coefficients = coefficients;
    return row;
}

// The normal points into the tank: the floor at y = -50 has {0, 1, 0}, the water surface at y = 30
// has {0, -1, 0}.
ScenePlacement plane(glm::vec3 normal, glm::vec3 position, float mass)
{
    ScenePlacement row{P::Plane};
    row.normal = normal;
    row.position = position;
    row.mass = mass;
    return row;
}

ScenePlacement bomb(glm::vec3 position, float radius)
{
    ScenePlacement row{P::Bomb};
    row.position = position;
    row.radius = radius;
    return row;
}

ScenePlacement star(glm::vec3 position, float radius)
{
    ScenePlacement row{P::Star};
    row.position = position;
    row.radius = radius;
    return row;
}

// Height comes before radius, and both are plain floats, so swapped arguments still compile: `2,
// 6` is a flat disc 2 high with radius 6.
ScenePlacement cylinder(glm::vec3 position, float height, float radius, float mass)
{
    ScenePlacement row{P::Cylinder};
    row.position = position;
    row.height = height;
    row.radius = radius;
    row.mass = mass;
    return row;
}

ScenePlacement sphere(glm::vec3 position, float radius, float mass)
{
    ScenePlacement row{P::Sphere};
    row.position = position;
    row.radius = radius;
    row.mass = mass;
    return row;
}

const char* const coralTable = "assets/models/coralTable/coralTable.obj";
const char* const seagrass = "assets/models/seagrass/seagrass.obj";
const char* const stoneL = "assets/models/smallstoneL/smallstone.obj";
const char* const stoneM = "assets/models/smallstoneM/smallstone.obj";
const char* const stoneS = "assets/models/smallstoneS/smallstone.obj";
const char* const stoneXS = "assets/models/smallstoneXS/smallstone.obj";

// The two rows ahead of the planes pass 0 for `withPhysics`, so they get no body and the planes
// keep their place as the first bodies of the level. A row that makes a body must go after the
// planes. They bound the tank to -50..50 in x and z and -50..30 in y.
const ScenePlacement layout[] = {
    // The tank, the lamp panel and the six invisible walls.
    lightmapped("assets/models/fishtank/fishtank.obj", "assets/models/lightmaps/fishtankcombined.jpg",
                {0, 0, 0}, {1, 1, 1}, 0),
    modelWithCoefficients("assets/models/lightcube/lightcube.obj", {0, 39.2f, 0}, {1, 0.1f, 1}, VisualFlag::Textured, 0,
                          {1, 1, 1}),
    plane({0, 1, 0}, {0, -50, 0}, 0),   // floor
    plane({0, -1, 0}, {0, 30, 0}, 0),   // water surface
    plane({0, 0, 1}, {0, 0, -50}, 0),   // back wall
    plane({0, 0, -1}, {0, 0, 50}, 0),   // front wall
    plane({1, 0, 0}, {-50, 0, 0}, 0),   // left wall
    plane({-1, 0, 0}, {50, 0, 0}, 0),   // right wall

    // Nine sea mines and five starfish.
    bomb({10, -25, 10}, 2.0f),
    bomb({0, -5, -36}, 2.0f),
    bomb({-44, -35, 13}, 2.0f),
    bomb({45, -22, 17}, 2.0f),
    bomb({20, -32, 47}, 2.0f),
    bomb({23, -39, -38}, 2.0f),
    bomb({33, -41, -25}, 2.0f),
    bomb({24, -8, -5}, 2.0f),
    bomb({-41, -39, -41}, 2.0f),
    star({36, -38, -41.5f}, 0.35f),
    star({43, -29, 43}, 0.35f),
    star({-4, -1, 0}, 0.35f),
    star({-30, -46, -25}, 0.35f),
    star({-6.5f, -35.5f, -30}, 0.35f),

    // Corals, each with invisible colliders.
    lightmapped(coralTable, "assets/models/lightmaps/coralTableLightmap.jpg", {-41, -52, -41}, {1.4f, 1.4f, 1.4f}, 0),
    cylinder({-41, -44, -41}, 2, 6, 0),
    cylinder({-41, -46, -41}, 2, 4, 0),
    cylinder({-41, -48.5f, -41}, 3, 2, 0),
    model(coralTable, {-15, -52, 35}, {2, 2, 2}, VisualFlag::Procedural, 0),
    cylinder({-15, -41, 35}, 3, 9, 0),
    cylinder({-15, -44, 35}, 3, 6, 0),
    cylinder({-15, -47.25f, 35}, 4.5f, 3, 0),
    lightmapped("assets/models/coralSpider/coralSpider.obj", "assets/models/lightmaps/coralSpiderLightmap.jpg",
                {-30, -51, -25}, {0.05f, 0.05f, 0.05f}, 0),
    sphere({-30, -51, -25}, 4.5f, 0),
    lightmapped("assets/models/coralHorn/coralHorn.obj", "assets/models/lightmaps/coralHornLightmap.jpg",
                {-15, -5, 3}, {0.3f, 0.3f, 0.3f}, 0),
    sphere({-15, -6, 3}, 4.5f, 0),
    lightmapped("assets/models/coralSpikey/coralSpikey.obj", "assets/models/lightmaps/coralSpikeyLightmap.jpg",
                {10, -4, -4}, {0.2f, 0.2f, 0.2f}, 0),
    sphere({10, -2, -4}, 4.0f, 0),

    // Furnishings with static triangle-mesh bodies.
    lightmapped("assets/models/woodthing/woodthing.obj", "assets/models/lightmaps/woodthingLightmap.jpg",
                {-27, -10, 7}, {0.25f, 0.4f, 0.25f}, 1),
    lightmapped("assets/models/bigstone/bigstone.obj", "assets/models/lightmaps/bigstoneLightmap.jpg",
                {33, -29, 30}, {0.06f, 0.08f, 0.06f}, 1),
    lightmapped("assets/models/castle/castle.obj", "assets/models/lightmaps/castleLightmap.jpg", {0, -47, -35},
                {0.08f, 0.1f, 0.08f}, 1),
    lightmapped("assets/models/chest/chest.obj", "assets/models/lightmaps/chestLightmap.jpg", {-42, -44, 32},
                {0.06f, 0.06f, 0.06f}, 1),

    // Seagrass.
    model(seagrass, {8, -51, 34}, {0.03f, 0.03f, 0.03f}, VisualFlag::Textured, 0),
    model(seagrass, {36, -51, 8}, {0.03f, 0.03f, 0.025f}, VisualFlag::Textured, 0),
    model(seagrass, {33, -51, -27}, {0.03f, 0.03f, 0.03f}, VisualFlag::Textured, 0),
    model(seagrass, {23, -51, -40}, {0.03f, 0.03f, 0.03f}, VisualFlag::Textured, 0),
    model(seagrass, {37, -51, -40}, {0.03f, 0.03f, 0.03f}, VisualFlag::Textured, 0),

    // Thirteen small stones that fall and settle: five mid-tank, four onto the driftwood, four onto the big stone.
    model(stoneL, {0, 0, 2}, {1, 1, 1}, VisualFlag::TexturedDynamic, 1),
    model(stoneM, {-1, 0, 1.5f}, {1, 1, 1}, VisualFlag::TexturedDynamic, 1),
    model(stoneS, {-1, 0, 0}, {1, 1, 1}, VisualFlag::TexturedDynamic, 1),
    model(stoneL, {1, -1, 2}, {1, 1, 1}, VisualFlag::TexturedDynamic, 1),
    model(stoneXS, {2, 0, 2.5f}, {1, 1, 1}, VisualFlag::TexturedDynamic, 1),
    model(stoneM, {-29, -10, 7}, {1, 1, 1}, VisualFlag::TexturedDynamic, 1),
    model(stoneS, {-27, -10, 7}, {1, 1, 1}, VisualFlag::TexturedDynamic, 1),
    model(stoneL, {-26, -10, 7}, {1, 1, 1}, VisualFlag::TexturedDynamic, 1),
    model(stoneXS, {-27, -10, 7}, {1, 1, 1}, VisualFlag::TexturedDynamic, 1),
    model(stoneS, {33, 0, 30}, {1, 1, 1}, VisualFlag::TexturedDynamic, 1),
    model(stoneXS, {33, 0, 29}, {1, 1, 1}, VisualFlag::TexturedDynamic, 1),
    model(stoneM, {32, 0, 30}, {1, 1, 1}, VisualFlag::TexturedDynamic, 1),
    model(stoneL, {31, 0, 30}, {1, 1, 1}, VisualFlag::TexturedDynamic, 1),
};

} // namespace

// The span views the static table, so it stays valid for as long as the program runs and the
// caller frees nothing.
std::span<const ScenePlacement> sceneLayout()
{
    return layout;
}

// A mine centred at {10, -25, 10} gets its model's origin at {10, -33, 10}.
ModelPlacement mineModelPlacement(const glm::vec3& centre)
{
    return {"assets/models/seaMine/seaMine.obj", centre - glm::vec3(0.0f, mineModelDrop, 0.0f),
            glm::vec3(gameObjectModelScale)};
}

ModelPlacement starfishModelPlacement(const glm::vec3& centre)
{
    return {"assets/models/starfish/starfish.obj", centre, glm::vec3(gameObjectModelScale)};
}

// Mine and starfish rows carry no path or scale of their own; both come from the shared functions
// above, and the row gives only the centre. A new kind of placement that draws a model needs a
// case here, or sceneModelFiles will leave its file out.
ModelPlacement modelPlacementOf(const ScenePlacement& row)
{
    switch (row.placement) {
    case P::LightmappedModel:
    case P::Model: return {row.model, row.position, row.scale};
    case P::Bomb: return mineModelPlacement(row.position);
    case P::Star: return starfishModelPlacement(row.position);
    default: return {};
    }
}

std::vector<std::string> sceneModelFiles()
{
    std::vector<std::string> files;
    for (const ScenePlacement& row : layout) {
        const char* model = modelPlacementOf(row).model;
        // The search compares the text of the paths, not the pointers, because `files` holds
        // strings. The nine mine rows therefore give one entry, and so do the two rows of the
        // coral table. Colliders and planes drop out on the null check.
        if (model != nullptr && std::find(files.begin(), files.end(), model) == files.end()) {
            files.emplace_back(model);
        }
    }
    return files;
}

std::uint64_t sceneLayoutFingerprint()
{
    std::ostringstream text;
    // Hexadecimal floats write each value exactly. The default six digits would print 39.2f and
    // the next float above it both as 39.2, and so small a move would go unnoticed.
    text << std::hexfloat;
    const auto vec3 = [&text](const glm::vec3& v) { text << ' ' << v.x << ' ' << v.y << ' ' << v.z; };
    for (const ScenePlacement& row : layout) {
        // A null path is written as "-", since streaming a null `const char*` is undefined; it
        // also keeps the columns in place. The enums go in as numbers, so reordering Placement or
        // VisualFlag can change the fingerprint of an unchanged tank.
        text << static_cast<int>(row.placement) << ' ' << (row.model ? row.model : "-") << ' '
             << (row.lightmap ? row.lightmap : "-");
        vec3(row.position);
        vec3(row.scale);
        vec3(row.normal);
        vec3(row.coefficients);
        // Fields a row does not use are written too, with their defaults, so every line has the
        // same columns. A field added to ScenePlacement counts towards the fingerprint only once
        // it is written here.
        text << ' ' << static_cast<int>(row.flag) << ' ' << row.withPhysics << ' ' << row.hasCoefficients << ' '
             << row.height << ' ' << row.radius << ' ' << row.mass << '\n';
    }
    // The hash covers the text itself, so altering its format, even a separator, makes earlier
    // fingerprints stop matching.
    return fingerprintOf(text.str());
}
