#pragma once

#include <glm/glm.hpp>

class Player;

// Steering by program, through the same turn the mouse uses: the mouse offsets that put the fish's
// front onto `direction`.
void aimAt(Player& player, const glm::vec3& direction);
