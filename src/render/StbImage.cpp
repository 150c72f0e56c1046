// The one translation unit that compiles stb_image. The game reads only PNG and JPEG files, so the
// other decoders stay out, and absurd image sizes are refused before any allocation.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>
