/*
 * Places the layout's models in world space, gathers their opaque triangles as occluders and bakes
 * a lightmap for each lightmapped row against them. Models are matched to layout rows by path. The
 * occluder set is complete before the first bake, so the order of the rows does not change what
 * shades a model.
 */
#include "SceneBake.h"

#include "LightmapBaker.h"

#include "app/SceneLayout.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

namespace {

const ModelAsset* assetAt(const std::vector<ModelAsset>& models, const std::string& path)
{
    const auto found =
        std::find_if(models.begin(), models.end(), [&](const ModelAsset& asset) { return modelPath(asset) == path; });
    // Points into the caller's vector, so it holds only while that vector is neither resized nor
    // destroyed.
    return found != models.end() ? &*found : nullptr;
}

bool isTranslucent(const ModelAsset& asset, const glm::uvec3& triangle)
{
    const int part = asset.mesh.partOf(triangle);
    return std::find(asset.translucentParts.begin(), asset.translucentParts.end(), part) != asset.translucentParts.end();
}

void addPlaced(const ModelAsset& asset, const ModelPlacement& where, std::vector<Occluder>& occluders)
{
    // The lamp shines from within such a model, whose own triangles would cut off its light, so
    // they stop only sun and ambient rays.
    const uint8_t blocks = asset.housesLamp ? BlocksSun | BlocksAmbient : BlocksAll;
    const auto& vertices = asset.mesh.vertices();
    const auto place = [&](uint32_t k) { return where.origin + where.scale * vertices[k].position; };
    for (const glm::uvec3& triangle : asset.mesh.triangles()) {
        if (!isTranslucent(asset, triangle)) {
            occluders.push_back({place(triangle.x), place(triangle.y), place(triangle.z), blocks});
        }
    }
}

} // namespace

std::vector<Occluder> sceneOccluders(const std::vector<ModelAsset>& models)
{
    std::vector<Occluder> occluders;
    for (const ScenePlacement& row : sceneLayout()) {
        const ModelPlacement where = modelPlacementOf(row);
        // Both the placement and the flag must match for a row to be skipped as movable; under
        // another placement the same flag still leaves it blocking light.
        if (where.model == nullptr || (row.placement == Placement::Model && row.flag == VisualFlag::TexturedDynamic)) {
            continue;
        }
        if (const ModelAsset* asset = assetAt(models, where.model)) {
            addPlaced(*asset, where, occluders);
        }
    }
    return occluders;
}

bool bakeSceneLightmaps(const std::vector<ModelAsset>& models, const std::filesystem::path& root)
{
    const auto start = std::chrono::steady_clock::now();
    const Bvh scene(sceneOccluders(models));
    const LightmapBaker baker(scene);
    // hardware_concurrency may return 0 when the count is unknown, and the bake needs at least one
    // thread.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    bool written = true;
    for (const ScenePlacement& row : sceneLayout()) {
        if (row.placement != Placement::LightmappedModel) {
            continue;
        }
        const ModelAsset* asset = assetAt(models, row.model);
        if (asset == nullptr) {
            std::cout << "No model to bake " << row.lightmap << " for" << std::endl;
            // A failed row only clears the result and the loop goes on, so later rows still get
            // their lightmaps.
            written = false;
            continue;
        }
        const int size = lightmapSizeFor(asset->mesh, row.scale);
        const Image lightmap = baker.bake(asset->mesh, {row.position, row.scale}, size, asset->translucentParts, threads);
        const std::filesystem::path path = root / row.lightmap;
        // Throws if the folder cannot be made, whereas a failed image write is reported through
        // the result.
        std::filesystem::create_directories(path.parent_path());
        if (!lightmap.writeJpeg(path, 92)) {
            std::cout << "Could not write " << row.lightmap << " under " << root.string() << std::endl;
            written = false;
        }
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::cout << "Baked the lightmaps against " << scene.triangleCount() << " triangles in " << seconds.count()
              << " s on " << threads << " threads" << std::endl;
    return written;
}
