// The scene's baked lightmaps, read back from the generated files: the furnishings shade the sand,
// chart borders carry the light of their charts, and the tank's lightmap is the largest.
#include "app/SceneLayout.h"
#include "support/GeneratedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const tankPath = "assets/models/fishtank/fishtank.obj";

// Bilinear sample of an RGB picture at a texture coordinate (from the top-left corner), as the
// game's GL_LINEAR sampling with GL_REPEAT reads it; the brightest channel, 0 to 1.
float sampleBrightness(const Picture& picture, glm::vec2 uv)
{
    const glm::vec2 texel = uv * glm::vec2(picture.width, picture.height) - 0.5f;
    const glm::ivec2 base(glm::floor(texel));
    const glm::vec2 f = texel - glm::vec2(base);
    const auto at = [&](int x, int y) {
        x = (x % picture.width + picture.width) % picture.width;
        y = (y % picture.height + picture.height) % picture.height;
        return static_cast<float>(std::max({picture.at(x, y, 0), picture.at(x, y, 1), picture.at(x, y, 2)})) / 255.0f;
    };
    const float top = glm::mix(at(base.x, base.y), at(base.x + 1, base.y), f.x);
    const float bottom = glm::mix(at(base.x, base.y + 1), at(base.x + 1, base.y + 1), f.x);
    return glm::mix(top, bottom, f.y);
}

const ScenePlacement& tankRow()
{
    return sceneLayout()[0];
}

// The tank's sand seen from above: the lightmap's brightness at a point (x, z) of the floor.
class Sand {
public:
    Sand() : mesh(loadObj(tankPath)), lightmap(readPicture(tankRow().lightmap))
    {
        for (const glm::uvec3& t : mesh.triangles) {
            const glm::vec3 normal = glm::normalize(glm::cross(mesh.positions[t.y] - mesh.positions[t.x],
                                                               mesh.positions[t.z] - mesh.positions[t.x]));
            if (normal.y > 0.5f && mesh.positions[t.x].y < -45.0f) {
                floor.push_back(t);
            }
        }
    }

    float brightnessAt(float x, float z) const
    {
        const glm::vec2 p(x, z);
        for (const glm::uvec3& t : floor) {
            const glm::vec2 a(mesh.positions[t.x].x, mesh.positions[t.x].z);
            const glm::vec2 b(mesh.positions[t.y].x, mesh.positions[t.y].z);
            const glm::vec2 c(mesh.positions[t.z].x, mesh.positions[t.z].z);
            const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
            const float wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
            const float wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
            if (wb >= 0.0f && wc >= 0.0f && wb + wc <= 1.0f) {
                const glm::vec2 uv = (1.0f - wb - wc) * mesh.uvs[t.x] + wb * mesh.uvs[t.y] + wc * mesh.uvs[t.z];
                return sampleBrightness(lightmap, uv);
            }
        }
        ADD_FAILURE() << "no sand at " << x << ", " << z;
        return 0.0f;
    }

    // The median over the whole floor: most of the sand lies open.
    float openSand() const
    {
        std::vector<float> samples;
        for (float x = -46.0f; x <= 46.0f; x += 2.0f) {
            for (float z = -46.0f; z <= 46.0f; z += 2.0f) {
                samples.push_back(brightnessAt(x, z));
            }
        }
        std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2),
                         samples.end());
        return samples[samples.size() / 2];
    }

private:
    LoadedMesh mesh;
    Picture lightmap;
    std::vector<glm::uvec3> floor;
};

TEST(BakedLightmapsTest, SandUnderEveryFurnishingIsDarkerThanOpenSand)
{
    const Sand sand;
    const float open = sand.openSand();
    EXPECT_GT(open, 0.5f) << "open sand gets the sun, the lamp and the water's light";
    int furnishings = 0;
    for (const ScenePlacement& row : sceneLayout()) {
        const ModelPlacement where = modelPlacementOf(row);
        const bool standing = row.placement == Placement::LightmappedModel || row.flag == VisualFlag::Procedural;
        if (where.model == nullptr || std::string(where.model) == tankPath || !standing) {
            continue;
        }
        // The middle of the model's outline seen from above, a quarter of its width across, where
        // the sun's shadow falls.
        const LoadedMesh model = loadObj(where.model);
        const glm::vec3 low = where.origin + where.scale * model.low;
        const glm::vec3 high = where.origin + where.scale * model.high;
        const glm::vec3 middle = 0.5f * (low + high);
        const glm::vec3 eighth = 0.125f * (high - low);
        float sum = 0.0f;
        int count = 0;
        for (int i = 0; i <= 8; ++i) {
            for (int j = 0; j <= 8; ++j) {
                const float x = middle.x + eighth.x * (static_cast<float>(i) / 4.0f - 1.0f);
                const float z = middle.z + eighth.z * (static_cast<float>(j) / 4.0f - 1.0f);
                sum += sand.brightnessAt(x, z);
                ++count;
            }
        }
        EXPECT_LT(sum / static_cast<float>(count), 0.9f * open) << where.model << " at " << where.origin.x << ", "
                                                                << where.origin.z;
        ++furnishings;
    }
    EXPECT_EQ(furnishings, 9) << "eight lightmapped furnishings and the second coral table";
}

// The edges of a mesh's texture layout that only one triangle has: the borders of its charts,
// each as its two texture coordinates and a third inside the chart.
struct BorderEdge {
    glm::vec2 from;
    glm::vec2 to;
    glm::vec2 inside;
};

std::vector<BorderEdge> chartBorders(const LoadedMesh& mesh)
{
    const auto key = [&](uint32_t a, uint32_t b) {
        const glm::vec2 p = glm::min(mesh.uvs[a], mesh.uvs[b]);
        const glm::vec2 q = glm::max(mesh.uvs[a], mesh.uvs[b]);
        return std::to_string(std::lround(p.x * 1e6)) + "," + std::to_string(std::lround(p.y * 1e6)) + "," +
               std::to_string(std::lround(q.x * 1e6)) + "," + std::to_string(std::lround(q.y * 1e6));
    };
    std::map<std::string, int> uses;
    for (const glm::uvec3& t : mesh.triangles) {
        for (int edge = 0; edge < 3; ++edge) {
            ++uses[key(t[edge], t[(edge + 1) % 3])];
        }
    }
    std::vector<BorderEdge> borders;
    for (const glm::uvec3& t : mesh.triangles) {
        for (int edge = 0; edge < 3; ++edge) {
            if (uses[key(t[edge], t[(edge + 1) % 3])] == 1) {
                borders.push_back({mesh.uvs[t[edge]], mesh.uvs[t[(edge + 1) % 3]], mesh.uvs[t[(edge + 2) % 3]]});
            }
        }
    }
    return borders;
}

// Bilinear filtering on a chart's border reads texels outside the chart: they must carry on the
// chart's light rather than fall back to black, or every border shows as a dark seam. Half a
// texel outside a lit border the lightmap is never black, and about as bright as on the border
// but for a few places where two charts' fills meet in a gutter: borders of surfaces buried in
// the sand or inside other parts, whose texels take their light from their neighbours.
TEST(BakedLightmapsTest, LightCarriesOnPastEveryChartBorder)
{
    for (const ScenePlacement& row : sceneLayout()) {
        if (row.placement != Placement::LightmappedModel) {
            continue;
        }
        const LoadedMesh mesh = loadObj(row.model);
        const Picture lightmap = readPicture(row.lightmap);
        const glm::vec2 texel(1.0f / static_cast<float>(lightmap.width), 1.0f / static_cast<float>(lightmap.height));
        int samples = 0;
        int darker = 0;
        int black = 0;
        for (const BorderEdge& border : chartBorders(mesh)) {
            // The unit normal of the edge in texels, pointing out of the chart.
            const glm::vec2 along = (border.to - border.from) / texel;
            glm::vec2 outward = glm::normalize(glm::vec2(along.y, -along.x));
            if (glm::dot(outward, (border.inside - border.from) / texel) > 0.0f) {
                outward = -outward;
            }
            for (const float share : {0.25f, 0.5f, 0.75f}) {
                const glm::vec2 onBorder = glm::mix(border.from, border.to, share);
                const float light = sampleBrightness(lightmap, onBorder);
                if (light > 0.1f) {
                    const float outside = sampleBrightness(lightmap, onBorder + 0.5f * outward * texel);
                    ++samples;
                    darker += outside < 0.6f * light ? 1 : 0;
                    black += outside < 0.02f ? 1 : 0;
                }
            }
        }
        EXPECT_GT(samples, 500) << row.lightmap;
        EXPECT_EQ(black, 0) << row.lightmap;
        EXPECT_LT(darker, samples / 100) << row.lightmap << ": samples just outside a chart much darker than on its border";
    }
}

TEST(BakedLightmapsTest, TheTanksLightmapIsTheLargest)
{
    const int tank = readPicture(tankRow().lightmap).width;
    for (const ScenePlacement& row : sceneLayout()) {
        if (row.placement == Placement::LightmappedModel && row.lightmap != tankRow().lightmap) {
            EXPECT_LT(readPicture(row.lightmap).width, tank) << row.lightmap;
        }
    }
}

} // namespace
