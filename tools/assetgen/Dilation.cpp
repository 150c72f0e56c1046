/*
 * Grows the covered part of an image over its empty texels, then floods what is left with one
 * colour. dilate takes the texels to fill from nextRing and writes them with Image::set, which
 * also marks them covered. Those marks are what makes one pass's texels the sources of the next.
 */
#include "Dilation.h"

#include <vector>

namespace {

struct GrownTexel {
    int x;
    int y;
    glm::vec4 color;
};

// The uncovered texels next to covered ones, each with the mean of those neighbours.
std::vector<GrownTexel> nextRing(const Image& image)
{
    std::vector<GrownTexel> ring;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.covered(x, y)) {
                continue;
            }
            glm::vec4 sum(0.0f);
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    // The bounds tests come first because covered() has none of its own; a corner
                    // texel has just three neighbours to ask.
                    if (nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height() && image.covered(nx, ny)) {
                        sum += image.get(nx, ny);
                        ++count;
                    }
                }
            }
            if (count > 0) {
                ring.push_back({x, y, sum / static_cast<float>(count)});
            }
        }
    }
    return ring;
}

} // namespace

void dilate(Image& image, int rings)
{
    for (int pass = 0; pass < rings; ++pass) {
        // The ring is complete before the first write. Filling during the scan would let one
        // colour run along a whole row in a single pass.
        const std::vector<GrownTexel> ring = nextRing(image);
        if (ring.empty()) {
            break;
        }
        for (const GrownTexel& texel : ring) {
            image.set(texel.x, texel.y, texel.color);
        }
    }
    glm::dvec4 sum(0.0);
    size_t count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.covered(x, y)) {
                sum += glm::dvec4(image.get(x, y));
                ++count;
            }
        }
    }
    // The grown rings count in this mean too. With nothing covered it is opaque black, which
    // avoids dividing by zero.
    const glm::vec4 mean = count > 0 ? glm::vec4(sum / static_cast<double>(count)) : glm::vec4(0, 0, 0, 1);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!image.covered(x, y)) {
                image.set(x, y, mean);
            }
        }
    }
}
