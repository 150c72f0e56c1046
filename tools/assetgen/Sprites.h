#pragma once

#include "Image.h"

#include <filesystem>
#include <functional>

// The flat images: particle atlases and the head-up display's pictures.

// "assets/textures/particles/fireAtlas.png" (4 x 4 stages of a fire burst) and "star.png".
bool writeParticleImages(const std::filesystem::path& root);

// The four health bars and the starfish icon under "assets/textures/gui/".
bool writeHudImages(const std::filesystem::path& root);

// Paints an RGBA picture from a function of the pixel position (x right, y down, in pixels),
// averaging `samples` x `samples` points per pixel so that edges come out smooth.
Image paintSmooth(int width, int height, int samples, const std::function<glm::vec4(glm::vec2 position)>& paint);
