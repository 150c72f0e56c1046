#include "app/Camera.h"
#include "game/Player.h"

#include "support/PhysicsScene.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr float frameTime = 1.0f / 60.0f;
constexpr float cruiseStep = 20.0f / 60.0f;  // world units per physics step at the base speed

// The fish in the empty tank. Its model file is absent here: the player still steers, and nothing
// needs a GL context.
class PlayerTest : public ::testing::Test {
protected:
    PlayerTest()
    {
        addTankPlanes(physics);
        StdoutCapture capture;
        player = std::make_unique<Player>("no-such-fish.obj", physics);
        loaderOutput = capture.text();
    }

    // One frame as the main loop runs it: the player's update (no window: nothing here holds
    // Escape), the world's step, the model placed (which clears the walk direction for the next frame).
    glm::vec3 frame(const HeldKeys& keys, float deltaTime = frameTime)
    {
        const glm::vec3 before = player->position();
        player->update(nullptr, keys, deltaTime);
        physics.dynamicsWorld->stepSimulation(deltaTime, 1, 1.0f / 60.0f);
        player->updateModelMatrix();
        return player->position() - before;
    }

    PhysicsHandler physics;
    std::unique_ptr<Player> player;
    std::string loaderOutput;
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

TEST_F(PlayerTest, StartsAtTheGhostFacingIntoTheTank)
{
    EXPECT_EQ(loaderOutput.rfind("ERROR::ASSIMP:: ", 0), 0u) << loaderOutput;
    expectNear(player->position(), {0.0f, -40.0f, 45.0f}, 0.0f);
    expectNear(player->front, {0.0f, 0.0f, -1.0f}, 1e-6f);
    expectNear(player->right, {1.0f, 0.0f, 0.0f}, 1e-6f);
    expectNear(player->up, {0.0f, 1.0f, 0.0f}, 1e-6f);
}

struct KeyCase {
    const char* held;
    HeldKeys keys;
    glm::vec3 direction;  // of the step, in the start orientation
};

void PrintTo(const KeyCase& keyCase, std::ostream* out)
{
    *out << keyCase.held;
}

class PlayerKeyTest : public PlayerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PlayerKeyTest, FirstHeldKeyInWSADOrderMovesOneStep)
{
    const glm::vec3 moved = frame(GetParam().keys);
    expectNear(moved, cruiseStep * GetParam().direction, 1e-3f);
    EXPECT_EQ(player->moving, GetParam().direction != glm::vec3(0.0f));
}

const KeyCase keyCases[] = {
    {"W", {.forward = true}, {0, 0, -1}},
    {"S", {.back = true}, {0, 0, 1}},
    {"A", {.left = true}, {-1, 0, 0}},
    {"D", {.right = true}, {1, 0, 0}},
    {"W and S", {.forward = true, .back = true}, {0, 0, -1}},
    {"A and D", {.left = true, .right = true}, {-1, 0, 0}},
    {"W and A", {.forward = true, .left = true}, {0, 0, -1}},
    {"S and D", {.back = true, .right = true}, {0, 0, 1}},
    {"nothing", {}, {0, 0, 0}},
    {"Space alone", {.boost = true}, {0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Keys, PlayerKeyTest, ::testing::ValuesIn(keyCases));

TEST_F(PlayerTest, StopsFromTheNextStepWhenKeysAreReleased)
{
    frame({.forward = true});
    expectNear(frame({}), glm::vec3(0.0f));
}

TEST_F(PlayerTest, SwimsAlongFrontAfterTurning)
{
    player->turn(900.0f, 300.0f);  // yaw -90 + 90 = 0, pitch 30
    expectNear(player->front, glm::normalize(glm::vec3(std::cos(glm::radians(30.0f)), std::sin(glm::radians(30.0f)), 0.0f)),
               1e-5f);
    expectNear(frame({.forward = true}), cruiseStep * player->front, 1e-3f);
}

TEST_F(PlayerTest, PitchStopsAtEightyNineDegreesWhileYawGrowsWithoutBound)
{
    player->turn(0.0f, 5000.0f);
    EXPECT_EQ(player->pitch, 89.0f);
    player->turn(0.0f, -50000.0f);
    EXPECT_EQ(player->pitch, -89.0f);
    player->turn(36000.0f, 0.0f);
    EXPECT_FLOAT_EQ(player->yaw, -90.0f + 3600.0f);
    EXPECT_GT(glm::length(glm::cross(player->front, player->worldUp)), 0.0f) << "front never meets up";
}

struct TurnSettingCase {
    const char* label;
    float turnScale;
    bool invertVertical;
    float yaw;    // degrees after a turn of (300, 200) cursor units from the start
    float pitch;
};

void PrintTo(const TurnSettingCase& turnSetting, std::ostream* out)
{
    *out << turnSetting.label;
}

class PlayerTurnSettingTest : public PlayerTest, public ::testing::WithParamInterface<TurnSettingCase> {};

// The player's sensitivity multiplies both turns; inverting takes the vertical one the other way
// and leaves the horizontal one.
TEST_P(PlayerTurnSettingTest, ScalesAndInvertsTheTurnOfTheMouse)
{
    player->turnScale = GetParam().turnScale;
    player->invertVertical = GetParam().invertVertical;
    player->turn(300.0f, 200.0f);
    EXPECT_FLOAT_EQ(player->yaw, GetParam().yaw);
    EXPECT_FLOAT_EQ(player->pitch, GetParam().pitch);
    expectNear(player->front, glm::normalize(glm::vec3(std::cos(glm::radians(GetParam().yaw)) * std::cos(glm::radians(GetParam().pitch)),
                                                       std::sin(glm::radians(GetParam().pitch)),
                                                       std::sin(glm::radians(GetParam().yaw)) * std::cos(glm::radians(GetParam().pitch)))),
               1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PlayerTurnSettingTest,
    ::testing::Values(TurnSettingCase{"Defaults", 1.0f, false, -60.0f, 20.0f},
                      TurnSettingCase{"TwiceAsSensitive", 2.0f, false, -30.0f, 40.0f},
                      TurnSettingCase{"ATenthAsSensitive", 0.1f, false, -87.0f, 2.0f},
                      TurnSettingCase{"InvertedVertical", 1.0f, true, -60.0f, -20.0f},
                      TurnSettingCase{"BothAtOnce", 2.5f, true, -15.0f, -50.0f},
                      // The pitch still stops short of straight up, and down.
                      TurnSettingCase{"FiveTimesStopsAtTheLimit", 5.0f, true, 60.0f, -89.0f}),
    [](const auto& info) { return std::string(info.param.label); });

struct BoostStep {
    float frame;   // seconds
    bool space;    // held in this frame
    float speed;   // world units per second after it
};

TEST_F(PlayerTest, BoostStartsAtFourTimesCruiseAndFallsBackAlongASquareWithinASecond)
{
    // A frame of no time shows the very start of the boost.
    player->update(nullptr, {.forward = true, .boost = true}, 0.0f);
    EXPECT_EQ(player->movementSpeed, 80.0f);
    // 20 + 60 t^2 with t the seconds left; Space held on does not restart a running boost.
    const BoostStep steps[] = {
        {0.1f, true, 68.6f}, {0.4f, true, 35.0f}, {0.25f, false, 23.75f}, {0.25f, true, 20.0f}, {0.5f, false, 20.0f},
    };
    for (const BoostStep& step : steps) {
        player->update(nullptr, {.forward = true, .boost = step.space}, step.frame);
        EXPECT_NEAR(player->movementSpeed, step.speed, 1e-4f) << "after a frame of " << step.frame << " s";
    }
    // A new boost once the last has run down.
    player->update(nullptr, {.forward = true, .boost = true}, 0.0f);
    EXPECT_EQ(player->movementSpeed, 80.0f);
}

TEST_F(PlayerTest, AFrameLongerThanTheRestOfABoostEndsItAtCruiseSpeed)
{
    player->update(nullptr, {.forward = true, .boost = true}, frameTime);
    player->update(nullptr, {.forward = true}, 30.0f);  // the machine stalled for half a minute
    EXPECT_LE(player->boostTimer, 0.0f);
    EXPECT_FLOAT_EQ(player->movementSpeed, 20.0f);
    expectNear(frame({.forward = true}), cruiseStep * player->front, 1e-3f);
}

TEST_F(PlayerTest, BoostReachesTheFishOneFrameLater)
{
    const glm::vec3 first = frame({.forward = true, .boost = true});
    expectNear(first, cruiseStep * player->front, 1e-3f);
    const float boosted = player->movementSpeed;
    EXPECT_GT(boosted, 70.0f);
    const glm::vec3 second = frame({.forward = true});
    expectNear(second, boosted / 60.0f * player->front, 2e-3f);
}

TEST_F(PlayerTest, CountersFollowTheKindsTouched)
{
    for (const char* kind : {"Bomb", "Star", "Star", "Rigid Cylinder", "Static Plane", "Complex Static Model", ""}) {
        player->onContact(kind);
    }
    EXPECT_EQ(player->health, 2);
    EXPECT_EQ(player->starfishCount, 2);
}

TEST_F(PlayerTest, FrozenFishIgnoresTurning)
{
    player->freeze();
    player->turn(100.0f, 100.0f);
    EXPECT_EQ(player->yaw, -90.0f);
    EXPECT_EQ(player->pitch, 0.0f);
}

TEST_F(PlayerTest, ModelSitsAtTheGhostWithItsNoseAlongFront)
{
    player->turn(450.0f, 200.0f);
    player->updateModelMatrix();
    const glm::mat4& m = player->modelMatrix;
    expectNear(glm::vec3(m[3]), player->position(), 0.0f);
    // Model +x (the nose) goes along front, model +y (the back) along up, with the fixed scale.
    expectNear(glm::vec3(m * glm::vec4(1, 0, 0, 0)), 0.05f * player->front, 1e-5f);
    expectNear(glm::vec3(m * glm::vec4(0, 1, 0, 0)), 0.05f * player->up, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(m * glm::vec4(0, 0, 1, 0))), 0.08f, 1e-6f);
    EXPECT_EQ(player->model.getModelMatrix(), m);
}

struct FollowCase {
    const char* label;
    glm::vec2 turn;       // mouse offsets from the start orientation
    glm::vec3 camera;     // where the camera then stands, the fish being at (0, -40, 45)
};

void PrintTo(const FollowCase& follow, std::ostream* out)
{
    *out << follow.label;
}

class PlayerFollowTest : public PlayerTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(PlayerFollowTest, CameraStandsTenUnitsBehindTheFishAlongItsView)
{
    Camera camera(60.0f, 1.0f, 0.1f, 10000.0f);
    player->turn(GetParam().turn.x, GetParam().turn.y);
    camera.follow(player->position(), player->front);
    expectNear(camera.position, GetParam().camera, 1e-4f);
    EXPECT_EQ(camera.front, player->front);
}

INSTANTIATE_TEST_SUITE_P(Turns, PlayerFollowTest,
                         ::testing::Values(FollowCase{"intoTheTank", {0.0f, 0.0f}, {0.0f, -40.0f, 55.0f}},
                                           FollowCase{"quarterTurnRight", {900.0f, 0.0f}, {-10.0f, -40.0f, 45.0f}},
                                           FollowCase{"backAndThirtyDegreesUp", {-900.0f, 300.0f},
                                                      {8.660254f, -45.0f, 45.0f}}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
