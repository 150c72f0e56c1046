#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

// Fixed sets of ray directions for the bake, the same on every run: each comes from a seeded
// sequence, jittered within equal cells so that the directions cover their range evenly.

// `side` x `side` points on the unit disc (z = 0), one in each cell of an even grid laid over it.
// The points of every other row and column come first (probeCount of them): a coarser grid that
// already spans the disc, so a bake may stop after those when they all agree.
std::vector<glm::vec3> discPoints(int side, uint64_t seed);
int probeCount(int side);

// The disc's points lifted straight up onto the hemisphere around +z: as many directions in each
// direction as its cosine with +z asks, so the share of them that a surface facing +z sees open
// weighs every direction as diffuse light does. In the disc's order.
std::vector<glm::vec3> cosineHemisphere(int side, uint64_t seed);

// Turns a vector given around +z into the same around the unit vector `axis`.
glm::vec3 aroundAxis(glm::vec3 direction, glm::vec3 axis);
