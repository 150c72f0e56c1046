#pragma once

#include "Image.h"

// Fills the texels no surface covered from their neighbours: the covered area grows ring by ring,
// `rings` texels deep, each new texel the mean of its covered neighbours; whatever is still
// uncovered then gets the mean covered colour. Bilinear filtering and mipmaps at chart borders
// then blend with the chart's own colours instead of the empty background.
void dilate(Image& image, int rings);
