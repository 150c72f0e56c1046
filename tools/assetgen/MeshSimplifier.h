#pragma once

#include "MeshBuilder.h"

// Thins a mesh to the triangles its shape needs: edges collapse while the surface moves by at most
// `relativeError` of the mesh's extent (less where collapsing further would turn faces against their
// normals), open borders and chart seams stay where they are, slivers without texture area go, and
// the triangles are ordered so that a rasteriser draws the near ones first. Unused vertices are
// dropped.
void simplifyMesh(MeshBuilder& mesh, float relativeError);
