#include "ChartPacker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

struct ChartBounds {
    glm::vec2 low{std::numeric_limits<float>::max()};
    glm::vec2 high{std::numeric_limits<float>::lowest()};
};

struct Slot {
    glm::ivec2 corner{0};   // texels, top-left of the chart's rectangle including its gutter
    glm::ivec2 size{0};     // texels, including the gutter on both sides
};

std::vector<ChartBounds> boundsOf(const MeshBuilder& mesh)
{
    std::vector<ChartBounds> bounds(mesh.charts().size());
    for (const BuildVertex& vertex : mesh.vertices()) {
        if (vertex.chart >= 0) {
            ChartBounds& b = bounds[static_cast<size_t>(vertex.chart)];
            b.low = glm::min(b.low, vertex.uv);
            b.high = glm::max(b.high, vertex.uv);
        }
    }
    return bounds;
}

// One step of the skyline: the packed area's lowest free row over a run of columns.
struct Ledge {
    int x;
    int width;
    int y;
};

// Skyline packing, tallest charts first, each where its bottom ends up highest (nearest the top
// of the image); false when the charts do not fit at this density.
bool pack(const std::vector<ChartBounds>& bounds, const std::vector<Chart>& charts, float density, int atlasSize,
          int gutter, std::vector<Slot>& slots)
{
    slots.assign(bounds.size(), Slot{});
    for (size_t k = 0; k < bounds.size(); ++k) {
        const glm::vec2 extent = glm::max(bounds[k].high - bounds[k].low, glm::vec2(0.0f));
        const glm::vec2 texels = glm::ceil(extent * density * charts[k].density) + 1.0f;
        slots[k].size = glm::ivec2(texels) + 2 * gutter;
    }
    std::vector<size_t> order(bounds.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return slots[a].size.y > slots[b].size.y; });

    std::vector<Ledge> skyline{{0, atlasSize, 0}};
    for (const size_t k : order) {
        Slot& slot = slots[k];
        int bestLedge = -1;
        int bestBottom = std::numeric_limits<int>::max();
        int bestTop = 0;
        for (size_t start = 0; start < skyline.size(); ++start) {
            if (skyline[start].x + slot.size.x > atlasSize) {
                break;
            }
            int top = 0;
            int covered = 0;
            for (size_t l = start; l < skyline.size() && covered < slot.size.x; ++l) {
                top = std::max(top, skyline[l].y);
                covered = skyline[l].x + skyline[l].width - skyline[start].x;
            }
            if (top + slot.size.y < bestBottom) {
                bestBottom = top + slot.size.y;
                bestLedge = static_cast<int>(start);
                bestTop = top;
            }
        }
        if (bestLedge < 0 || bestBottom > atlasSize) {
            return false;
        }
        slot.corner = glm::ivec2(skyline[static_cast<size_t>(bestLedge)].x, bestTop);
        // Raise the skyline under the new chart: cut the ledges it covers, insert its own.
        const int left = slot.corner.x;
        const int right = left + slot.size.x;
        std::vector<Ledge> raised;
        for (const Ledge& ledge : skyline) {
            const int ledgeRight = ledge.x + ledge.width;
            if (ledgeRight <= left || ledge.x >= right) {
                raised.push_back(ledge);
                continue;
            }
            if (ledge.x < left) {
                raised.push_back({ledge.x, left - ledge.x, ledge.y});
            }
            if (ledge.x <= left) {
                raised.push_back({left, slot.size.x, bestBottom});
            }
            if (ledgeRight > right) {
                raised.push_back({right, ledgeRight - right, ledge.y});
            }
        }
        skyline = std::move(raised);
    }
    return true;
}

} // namespace

void packCharts(MeshBuilder& mesh, int atlasSize, int gutter)
{
    const std::vector<ChartBounds> bounds = boundsOf(mesh);
    std::vector<Slot> slots;
    // The largest density that still fits, by bisection.
    float fits = 0.0f;
    float fails = static_cast<float>(atlasSize);
    for (int step = 0; step < 24; ++step) {
        const float density = 0.5f * (fits + fails);
        (pack(bounds, mesh.charts(), density, atlasSize, gutter, slots) ? fits : fails) = density;
    }
    pack(bounds, mesh.charts(), fits, atlasSize, gutter, slots);

    const float size = static_cast<float>(atlasSize);
    for (BuildVertex& vertex : mesh.vertices()) {
        if (vertex.chart < 0) {
            continue;
        }
        const auto k = static_cast<size_t>(vertex.chart);
        const float scale = fits * mesh.charts()[k].density;
        // Texel centres sit at half-integers: the chart's first texel column is centred on its low edge.
        const glm::vec2 texel = glm::vec2(slots[k].corner + gutter) + 0.5f + (vertex.uv - bounds[k].low) * scale;
        vertex.uv = texel / size;
    }
}
