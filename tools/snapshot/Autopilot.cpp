/*
 * Converts a direction to yaw and pitch and hands turn the differences.
 */
#include "Autopilot.h"

#include "game/Player.h"

#include <cmath>

void aimAt(Player& player, const glm::vec3& direction)
{
    const glm::vec3 d = glm::normalize(direction);
    const float wantedYaw = glm::degrees(std::atan2(d.z, d.x));
    const float wantedPitch = glm::degrees(std::asin(glm::clamp(d.y, -1.0f, 1.0f)));
    // Picks the shorter way round: from 350 to 10 degrees gives +20.
    const float yawChange = std::remainder(wantedYaw - player.yaw, 360.0f);
    player.turn(yawChange / player.mouseSensitivity, (wantedPitch - player.pitch) / player.mouseSensitivity);
}
