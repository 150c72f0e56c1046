/*
 * Checks the dead zone's arithmetic on plain numbers, and where the mappings file is looked for,
 * without running a game. A table of sticks goes through Gamepad::pastDeadZone, while the file
 * test builds a small directory tree and moves the working directory through it, since the lookup
 * depends on it.
 */
#include "input/Gamepad.h"
#include "input/GamepadMappings.h"

#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>

// A stick counts only past a round dead zone, and from there it leans from nothing to full tilt.

namespace {

namespace fs = std::filesystem;

struct StickCase {
    const char* name;
    glm::vec2 stick;
    float deadZone;
    glm::vec2 counted;
};

void PrintTo(const StickCase& stick, std::ostream* out)
{
    *out << stick.name;
}

class DeadZoneTest : public ::testing::TestWithParam<StickCase> {};

TEST_P(DeadZoneTest, CountsOnlyTheLeanPastIt)
{
    const glm::vec2 counted = Gamepad::pastDeadZone(GetParam().stick, GetParam().deadZone);
    EXPECT_NEAR(counted.x, GetParam().counted.x, 1e-5f);
    EXPECT_NEAR(counted.y, GetParam().counted.y, 1e-5f);
}

// Each component of a unit vector at 45 degrees: a corner lean of (1, 1) has length 1.41 and must
// be cut back to 1.
const float diagonal = std::sqrt(0.5f);

// Halfway is (0.6 - 0.2) / (1 - 0.2) = 0.5. A dead zone of 1 leaves no range to divide by, yet
// must still give zero or full tilt.
INSTANTIATE_TEST_SUITE_P(
    Sticks, DeadZoneTest,
    ::testing::Values(StickCase{"Centred", {0.0f, 0.0f}, 0.2f, {0.0f, 0.0f}},
                      StickCase{"RestingALittleOffCentre", {0.15f, -0.1f}, 0.2f, {0.0f, 0.0f}},
                      StickCase{"JustInside", {0.19f, 0.0f}, 0.2f, {0.0f, 0.0f}},
                      StickCase{"InsideARoundZoneNotASquare", {0.14f, 0.14f}, 0.2f, {0.0f, 0.0f}},  // 0.198
                      StickCase{"HalfwayPast", {0.6f, 0.0f}, 0.2f, {0.5f, 0.0f}},
                      StickCase{"FullTilt", {0.0f, -1.0f}, 0.2f, {0.0f, -1.0f}},
                      StickCase{"ASquareGatesCorner", {1.0f, 1.0f}, 0.2f, {diagonal, diagonal}},
                      StickCase{"NoDeadZone", {0.3f, 0.4f}, 0.0f, {0.3f, 0.4f}},
                      StickCase{"AllDead", {0.9f, 0.0f}, 1.0f, {0.0f, 0.0f}},
                      StickCase{"AllDeadButFullTilt", {1.0f, 1.0f}, 1.0f, {diagonal, diagonal}}),
    [](const ::testing::TestParamInfo<StickCase>& info) { return info.param.name; });

TEST(GamepadMappingsFileTest, LiesBesideTheSettingsFileItsLinkLeadsTo)
{
    ScratchDirectory scratch;
    // The working directory belongs to the whole process, so it is kept and put back at the end;
    // the checks are EXPECT, so a failure still reaches that line.
    const fs::path before = fs::current_path();
    scratch.write("config/brine-dart/settings.ini", "");
    fs::create_directories(scratch.path() / "play" / "assets");
    fs::create_symlink(scratch.path() / "config" / "brine-dart" / "settings.ini",
                       scratch.path() / "play" / "assets" / "settings.ini");
    fs::create_directories(scratch.path() / "repository" / "assets");
    fs::current_path(scratch.path() / "play");
    // Canonical, because the scratch path may itself lead through links.
    EXPECT_EQ(gamepadMappingsFile(), fs::canonical(scratch.path()) / "config" / "brine-dart" / "gamecontrollerdb.txt");
    fs::current_path(scratch.path() / "repository");
    EXPECT_EQ(gamepadMappingsFile(), fs::path("assets") / "gamecontrollerdb.txt") << "no settings file";
    fs::current_path(before);
}

} // namespace
