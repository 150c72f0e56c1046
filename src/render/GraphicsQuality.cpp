#include "render/GraphicsQuality.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr std::array<GraphicsQuality, 3> qualities = {GraphicsQuality::Full, GraphicsQuality::Balanced,
                                                      GraphicsQuality::Fast};

} // namespace

const char* qualityName(GraphicsQuality quality)
{
    switch (quality) {
    case GraphicsQuality::Full: return "full";
    case GraphicsQuality::Balanced: return "balanced";
    case GraphicsQuality::Fast: return "fast";
    }
    return "full";
}

std::optional<GraphicsQuality> qualityNamed(const std::string& name)
{
    std::string word = name;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const GraphicsQuality quality : qualities) {
        if (word == qualityName(quality)) {
            return quality;
        }
    }
    return std::nullopt;
}

int windowSamples(GraphicsQuality quality)
{
    // The samples smooth the world's edges only while bloom is off (with it the world is drawn into
    // the bloom's single-sampled target) and, on a software renderer, cost as much as the world.
    return quality == GraphicsQuality::Full ? 4 : 0;
}
