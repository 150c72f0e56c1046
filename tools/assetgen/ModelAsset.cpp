#include "ModelAsset.h"

#include "ChartPacker.h"
#include "Dilation.h"
#include "Image.h"
#include "Lightmap.h"
#include "MeshSimplifier.h"
#include "ObjWriter.h"

#include "app/SceneLayout.h"

#include <algorithm>

namespace {

const ScenePlacement* lightmappedRow(const std::string& path)
{
    for (const ScenePlacement& row : sceneLayout()) {
        if (row.placement == Placement::LightmappedModel && path == row.model) {
            return &row;
        }
    }
    return nullptr;
}

Image paintTexture(const ModelAsset& asset)
{
    Image texture(asset.textureSize.x, asset.textureSize.y);
    const auto store = [&](int x, int y, const SurfaceLook& look) {
        texture.set(x, y, glm::vec4(look.albedo, 1.0f - look.glow));
    };
    if (asset.paintLayout) {
        const glm::vec2 size(asset.textureSize);
        for (int y = 0; y < asset.textureSize.y; ++y) {
            for (int x = 0; x < asset.textureSize.x; ++x) {
                store(x, y, asset.paintLayout((glm::vec2(x, y) + 0.5f) / size));
            }
        }
        return texture;
    }
    forEachTexel(asset.mesh, asset.textureSize.x, asset.textureSize.y,
                 [&](int x, int y, const SurfacePoint& point) { store(x, y, asset.paintSurface(point)); });
    dilate(texture, 8);
    return texture;
}

} // namespace

std::string modelPath(const ModelAsset& asset)
{
    return "assets/models/" + asset.directory + "/" + asset.fileName + ".obj";
}

bool writeModelAsset(ModelAsset& asset, const std::filesystem::path& root)
{
    const ScenePlacement* row = lightmappedRow(modelPath(asset));
    // A hand-laid texture and layout stay as they were laid; a charted mesh is painted over the
    // thinned surface. A model that is its own collision body keeps every triangle: stones land and
    // roll on it, and the fish slips past it, as the scene was laid out.
    if (!asset.paintLayout) {
        if (row == nullptr || row->withPhysics == 0) {
            simplifyMesh(asset.mesh, asset.simplifyError);
        }
        // Both images share the atlas layout; the gutters must be wide enough for the coarser one.
        const int packSize =
            row != nullptr ? std::min(asset.textureSize.x, lightmapSizeFor(asset.mesh, row->scale)) : asset.textureSize.x;
        packCharts(asset.mesh, packSize, row != nullptr ? 2 : 3);
    }

    const std::filesystem::path directory = root / "assets/models" / asset.directory;
    std::filesystem::create_directories(directory);
    const std::string textureFile = asset.fileName + (asset.glows ? ".png" : ".jpg");
    const Image texture = paintTexture(asset);
    bool written = asset.glows ? texture.writePng(directory / textureFile, 4)
                               : texture.writeJpeg(directory / textureFile, 92);
    return writeObj(directory / (asset.fileName + ".obj"), asset.mesh, textureFile) && written;
}
