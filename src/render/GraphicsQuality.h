#pragma once

#include <optional>
#include <string>

// How much of the picture's cost a machine pays: `Full` is the whole picture; the others trade the
// costly passes (samples, the glow's resolution and blur, the scene's resolution) for frames.
enum class GraphicsQuality { Full, Balanced, Fast };

// "full", "balanced" or "fast", as the settings file and the menu name them.
const char* qualityName(GraphicsQuality quality);
// The quality of that name in any letter case; none for any other text.
std::optional<GraphicsQuality> qualityNamed(const std::string& name);
// The samples per pixel of the window's framebuffer at `quality`. A window gets them when it is made,
// so a quality chosen while the game runs changes them only at the next start.
int windowSamples(GraphicsQuality quality);
