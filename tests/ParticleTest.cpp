/*
 * Emits particles and ages them with the game's own code, then reads the results from the global
 * list liveParticles. Bursts draw from the global particleRandom, so the sequence test copies its
 * state first and replays the draws with a generator of its own, while the ageing tests skip the
 * emitter and spawn single particles with chosen values. The fixture empties the shared list
 * around each test; the generator is not reset and runs on from test to test.
 */
#include "effects/Particle.h"
#include "effects/ParticleRandom.h"
#include "effects/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

// Read before any test runs: the state every run of the game starts its bursts from.
const std::uint32_t generatorStateAtStart = particleRandom.state;

// The generator written out independently of the game's: s = s * 214013 + 2531011, n = bits 16..30.
struct ReferenceRandom {
    std::uint32_t s;
    float next()
    {
        s = s * 214013u + 2531011u;
        const std::uint32_t n = (s >> 16) & 0x7fffu;
        // Maps 0 to -1 and 32767 to +1, both ends included. From state 1 the new state is 2745024,
        // n is 41 and the result about -0.9975.
        return static_cast<float>(n) / 16383.5f - 1.0f;
    }
};

Texture atlasWithRows(int rows)
{
    Texture atlas;
    atlas.numberOfRows = rows;
    return atlas;
}

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { liveParticles.clear(); }
    // Particles hold the address of their texture, so the list is emptied again here, while the
    // fixture's atlas still exists.
    void TearDown() override { liveParticles.clear(); }

    // The fire burst of the sea mines.
    ParticleSystem fireSystem() const
    {
        // The system may be a temporary, since its particles refer to fireAtlas itself, which
        // lives as long as the fixture.
        ParticleSystem system(fireAtlas, 100.0f, 0.15f, -0.1f, 2.5f, 2.0f);
        // The errors are fractions of the averages: 0.1 of 0.15 gives a speed spread of 0.015
        // either way, while 1.0 lets life and scale fall to zero or double.
        system.setSpeedError(0.1f);
        system.setLifeError(1.0f);
        system.setScaleError(1.0f);
        return system;
    }

    Texture fireAtlas = atlasWithRows(4);
};

TEST_F(ParticleTest, EveryRunStartsTheGeneratorAtOne)
{
    EXPECT_EQ(generatorStateAtStart, 1u);
}

TEST_F(ParticleTest, TheFirstParticlesFollowTheGeneratorsSequence)
{
    // Copied before the burst, so the expected values fit whatever state earlier tests left
    // behind.
    ReferenceRandom reference{particleRandom.state};
    const glm::vec3 center(1.0f, -2.0f, 3.0f);
    fireSystem().generateParticles(center);
    ASSERT_EQ(liveParticles.size(), 100u);

    for (size_t i = 0; i < 2; ++i) {
        // Six draws per particle: direction x, y, z, then speed, scale and life.
        glm::vec3 raw;
        // Separate statements fix the order x, y, z; as arguments of one function call the draws
        // could be evaluated in any order.
        raw.x = reference.next();
        raw.y = reference.next();
        raw.z = reference.next();
        const float speed = reference.next() * 0.015f + 0.15f;
        const float scale = reference.next() * 2.0f + 2.0f;
        const float life = reference.next() * 2.5f + 2.5f;
        const glm::vec3 velocity = raw / std::sqrt(raw.x * raw.x + raw.y * raw.y + raw.z * raw.z) * speed;

        const Particle& particle = *liveParticles[i];
        SCOPED_TRACE(i);
        EXPECT_NEAR(particle.velocity.x, velocity.x, 1e-6f);
        EXPECT_NEAR(particle.velocity.y, velocity.y, 1e-6f);
        EXPECT_NEAR(particle.velocity.z, velocity.z, 1e-6f);
        EXPECT_FLOAT_EQ(particle.scale, scale);
        EXPECT_FLOAT_EQ(particle.lifeLength, life);
        EXPECT_EQ(particle.position, center);
        EXPECT_EQ(particle.gravityEffect, -0.1f);
        EXPECT_EQ(particle.texture, &fireAtlas);
        EXPECT_EQ(particle.elapsedTime, 0.0f);
        EXPECT_TRUE(particle.alive);
    }
    // The burst used exactly six draws for each of its 100 particles.
    for (int draw = 12; draw < 600; ++draw) {
        // Two particles were replayed above, 12 draws; the remaining 98 take 588 more, which
        // brings the reference to draw 600.
        reference.next();
    }
    EXPECT_EQ(particleRandom.state, reference.s);
}

TEST_F(ParticleTest, FireParticlesStayWithinTheirSpreads)
{
    fireSystem().generateParticles(glm::vec3(0.0f));
    for (const auto& particle : liveParticles) {
        const float speed = glm::length(particle->velocity);
        EXPECT_GE(speed, 0.135f - 1e-6f);
        EXPECT_LE(speed, 0.165f + 1e-6f);
        EXPECT_GE(particle->lifeLength, 0.0f);
        EXPECT_LE(particle->lifeLength, 5.0f);
        EXPECT_GE(particle->scale, 0.0f);
        EXPECT_LE(particle->scale, 4.0f);
    }
}

TEST_F(ParticleTest, StarParticlesHaveExactSpeedAndLife)
{
    const Texture star = atlasWithRows(1);
    ParticleSystem system(star, 50.0f, 0.3f, 0.0f, 1.0f, 0.3f);
    system.setSpeedError(0.0f);
    system.setLifeError(0.0f);
    system.setScaleError(0.25f);
    system.generateParticles(glm::vec3(0.0f));
    ASSERT_EQ(liveParticles.size(), 50u);
    for (const auto& particle : liveParticles) {
        EXPECT_NEAR(glm::length(particle->velocity), 0.3f, 1e-6f);
        EXPECT_EQ(particle->lifeLength, 1.0f);
        EXPECT_GE(particle->scale, 0.225f - 1e-6f);
        EXPECT_LE(particle->scale, 0.375f + 1e-6f);
    }
}

struct BurstCase {
    const char* label;
    float particlesPerEmission;
    size_t expected;
};

std::ostream& operator<<(std::ostream& out, const BurstCase& burst)
{
    return out << burst.label;
}

class ParticleBurstTest : public ParticleTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ParticleBurstTest, CreatesTheCountRoundedUp)
{
    const ParticleSystem system(fireAtlas, GetParam().particlesPerEmission, 0.15f, -0.1f, 2.5f, 2.0f);
    system.generateParticles(glm::vec3(0.0f));
    EXPECT_EQ(liveParticles.size(), GetParam().expected);
    // A second burst appends behind the first.
    system.generateParticles(glm::vec3(0.0f));
    // Each burst rounds up by itself and carries no fraction over: 2.5 gives 3 and then 6, not the
    // 5 of two unrounded bursts.
    EXPECT_EQ(liveParticles.size(), 2 * GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, ParticleBurstTest,
                         ::testing::Values(BurstCase{"hundred", 100.0f, 100}, BurstCase{"twoAndAHalf", 2.5f, 3},
                                           BurstCase{"one", 1.0f, 1}, BurstCase{"zero", 0.0f, 0},
                                           BurstCase{"negative", -3.0f, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

struct StageCase {
    const char* label;
    int rows;
    float elapsedTime;              // age before the update, life length 2 s
    glm::vec2 offset1;
    glm::vec2 offset2;
    float blend;
};

std::ostream& operator<<(std::ostream& out, const StageCase& stage)
{
    return out << stage.label;
}

class ParticleStageTest : public ParticleTest, public ::testing::WithParamInterface<StageCase> {};

// The stage is age / life * rows^2; its whole part chooses the first picture and its fraction the
// blend towards the next. An age of 0.6875 of 2 s on 4 rows gives 5.5: picture 5 in column 1, row
// 1 is (0.25, 0.25), picture 6 is (0.5, 0.25), blend 0.5. Ageing by 0.01 s first would make the
// blend 0.58.
TEST_P(ParticleStageTest, ShowsTheStagesOfItsAgeBeforeAgeing)
{
    const StageCase& stage = GetParam();
    const Texture atlas = atlasWithRows(stage.rows);
    Particle& particle = Particle::spawn(atlas, glm::vec3(0.0f), glm::vec3(0.0f), 0.0f, 2.0f, 1.0f);
    particle.elapsedTime = stage.elapsedTime;
    // The frame's ageing must not move the stage: it comes after the stage is chosen.
    particle.update(0.01f);
    EXPECT_EQ(particle.texOffset1, stage.offset1);
    EXPECT_EQ(particle.texOffset2, stage.offset2);
    EXPECT_NEAR(particle.blend, stage.blend, 1e-5f);
}

// endOfFirstRow is stage 3.5, so the next picture wraps to the start of row 1. lastSixteenth is
// 15.5, where no picture follows and both offsets stay on 15. With one row both offsets show the
// same picture, whatever the blend.
INSTANTIATE_TEST_SUITE_P(
    Atlases, ParticleStageTest,
    ::testing::Values(StageCase{"birth", 4, 0.0f, {0.0f, 0.0f}, {0.25f, 0.0f}, 0.0f},
                      StageCase{"halfLife", 4, 1.0f, {0.0f, 0.5f}, {0.25f, 0.5f}, 0.0f},
                      StageCase{"betweenFiveAndSix", 4, 0.6875f, {0.25f, 0.25f}, {0.5f, 0.25f}, 0.5f},
                      StageCase{"endOfFirstRow", 4, 0.4375f, {0.75f, 0.0f}, {0.0f, 0.25f}, 0.5f},
                      StageCase{"lastSixteenth", 4, 1.9375f, {0.75f, 0.75f}, {0.75f, 0.75f}, 0.5f},
                      StageCase{"oneRowAtBirth", 1, 0.0f, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f},
                      StageCase{"oneRowLate", 1, 1.5f, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.75f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ParticleTest, UpdateRemovesTheDeadAndKeepsTheOrder)
{
    // The dying ones stand between survivors and at the end, so removal has to handle gaps and the
    // last place without disturbing the order.
    const float lives[] = {1.0f, 0.25f, 1.0f, 0.5f, 1.0f, 0.1f};
    std::vector<const Particle*> survivors;
    for (const float life : lives) {
        // The address stays valid while the list grows and shrinks, because the list holds
        // pointers to the particles.
        const Particle& particle = Particle::spawn(fireAtlas, glm::vec3(0.0f), glm::vec3(0.0f), 0.0f, life, 1.0f);
        if (life > 0.5f) {
            survivors.push_back(&particle);
        }
    }
    // A particle whose age reaches its life length exactly dies in that pass.
    updateParticles(0.5f);
    ASSERT_EQ(liveParticles.size(), survivors.size());
    for (size_t i = 0; i < survivors.size(); ++i) {
        EXPECT_EQ(liveParticles[i].get(), survivors[i]);
        EXPECT_EQ(liveParticles[i]->elapsedTime, 0.5f);
    }
    updateParticles(0.5f);
    EXPECT_TRUE(liveParticles.empty());
}

TEST_F(ParticleTest, VelocityIsPerFrameAndGravityPerSecond)
{
    Particle& particle =
        Particle::spawn(fireAtlas, glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(0.1f, 0.0f, -0.2f), -0.5f, 10.0f, 1.0f);
    particle.update(0.1f);
    // Gravity comes first and is scaled by time: -0.5 * 0.1 = -0.05. The new velocity is then
    // added to the position unscaled, so y falls from 2 to 1.95.
    EXPECT_FLOAT_EQ(particle.velocity.y, -0.05f);
    EXPECT_FLOAT_EQ(particle.position.x, 1.1f);
    EXPECT_FLOAT_EQ(particle.position.y, 1.95f);
    EXPECT_FLOAT_EQ(particle.position.z, 2.8f);
}

TEST_F(ParticleTest, HalfTheFrameRateHalvesTheDistanceButNotTheFall)
{
    const auto runOneSecond = [this](int framesPerSecond) {
        liveParticles.clear();
        // A life of 10 s outlasts the run, so updateParticles keeps the particle and the reference
        // stays valid.
        Particle& particle =
            Particle::spawn(fireAtlas, glm::vec3(0.0f), glm::vec3(0.1f, 0.0f, 0.0f), -0.5f, 10.0f, 1.0f);
        for (int frame = 0; frame < framesPerSecond; ++frame) {
            updateParticles(1.0f / static_cast<float>(framesPerSecond));
        }
        return std::pair{particle.position.x, particle.velocity.y};
    };
    const auto [distanceAt30, fallAt30] = runOneSecond(30);
    const auto [distanceAt60, fallAt60] = runOneSecond(60);
    EXPECT_NEAR(distanceAt30, 3.0f, 1e-4f);
    EXPECT_NEAR(distanceAt60, 6.0f, 1e-4f);
    EXPECT_NEAR(fallAt30, -0.5f, 1e-5f);
    EXPECT_NEAR(fallAt60, -0.5f, 1e-5f);
}

TEST_F(ParticleTest, AParticleWithoutLifeDiesInItsFirstUpdateWithoutAStage)
{
    for (const float life : {0.0f, -0.5f}) {
        SCOPED_TRACE(life);
        Particle& particle = Particle::spawn(fireAtlas, glm::vec3(0.0f), glm::vec3(0.0f), 0.0f, life, 1.0f);
        // An age of 0 already reaches a life of 0 or less, so the particle dies even when no time
        // passes. Offsets and blend keep their zeros, as age / life has no usable value here.
        EXPECT_FALSE(particle.update(0.0f));
        EXPECT_FALSE(particle.alive);
        EXPECT_EQ(particle.texOffset1, glm::vec2(0.0f));
        EXPECT_EQ(particle.texOffset2, glm::vec2(0.0f));
        EXPECT_EQ(particle.blend, 0.0f);
    }
    // update marks a particle dead but leaves it in the list; updateParticles takes it out.
    updateParticles(0.016f);
    EXPECT_TRUE(liveParticles.empty());
}

} // namespace
