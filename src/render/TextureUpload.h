#pragma once

#include "platform/Gl.h"

class DecodedImage;

// How a texture is sampled. Mipmap levels cost memory and upload time, so they are built only for
// textures that are minified through them.
struct TextureSampling {
    GLint wrap = GL_REPEAT;   // in s and t
    bool mipmapped = false;   // minified trilinearly through mipmaps; otherwise linearly from level 0
};

// The one way the game's images become textures, for the texture bound to GL_TEXTURE_2D.
//
// Sets the wrapping and the filters `sampling` asks for.
void applySampling(const TextureSampling& sampling);
// Applies `sampling`, then uploads `image` (not empty) in the format of its channels: red, grey and
// alpha (read as grey in every colour and alpha), RGB or RGBA, each as both internal and pixel
// format; with its mipmap levels when `sampling` minifies through them, built on the CPU rather
// than by glGenerateMipmap, which on a software renderer draws each level through shaders compiled
// anew for every kind of image.
void uploadImage(const DecodedImage& image, const TextureSampling& sampling);
