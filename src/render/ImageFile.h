#pragma once

#include <string>

// The one decoding step of every image the game shows (material textures, lightmaps, particle
// atlases, HUD images): a PNG or JPEG file decoded by stb_image into 8-bit channels, rows in the
// order stb's flip setting gives (the game keeps it off: first row first). GL-free.
// `desiredChannels` 0 keeps the file's own channel count, 1 to 4 converts to that many. Returns
// the pixels, to be freed with stbi_image_free, and sets the size and the file's channel count; or
// returns null and leaves them alone if the file is missing or not such an image.
unsigned char* decodeImageFile(const std::string& path, int& width, int& height, int& fileChannels,
                               int desiredChannels);
