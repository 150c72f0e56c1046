#pragma once

#include "MeshBuilder.h"

// Lays every chart of a mesh side by side into a square atlas of `atlasSize` texels, with `gutter`
// free texels around each, as large as they fit with one texel density for all charts (times each
// chart's own density). Afterwards every charted vertex holds its atlas coordinate in [0, 1],
// measured from the image's top-left corner, and no two charts share a texel.
void packCharts(MeshBuilder& mesh, int atlasSize, int gutter);
