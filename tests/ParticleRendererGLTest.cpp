/*
 * Draws particles through ParticleRenderer into an off-screen target and checks the resulting
 * pixels, the vertex layout and the GL state left behind. A drawing test builds a small atlas,
 * spawns particles from it, aims the camera and renders a snapshot of the live particles before
 * reading the frame back. The live particle list is global, so the fixture empties it before and
 * after each test. Expected pixel positions are worked out from the camera distance, which ties
 * them to the 64-pixel frame and the 90 degree view.
 */
#include "effects/ParticleRenderer.h"

#include "app/Camera.h"
#include "support/AssetSandbox.h"
#include "support/GlTestContext.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <ostream>

namespace {

const glm::u8vec4 red(255, 0, 0, 255);
const glm::u8vec4 green(0, 255, 0, 255);
const glm::u8vec4 blue(0, 0, 255, 255);
const glm::u8vec4 white(255, 255, 255, 255);

class ParticleRendererGLTest : public GlTestContext {
protected:
    void SetUp() override
    {
        // The context must exist before the renderer is created, since its constructor builds GL
        // objects. That is also why the renderer is made here and not as a plain member.
        GlTestContext::SetUp();
        liveParticles.clear();
        StdoutCapture capture;
        renderer = std::make_unique<ParticleRenderer>();
        ASSERT_EQ(capture.text(), "");
    }

    void TearDown() override
    {
        liveParticles.clear();
        GlTestContext::TearDown();
    }

    // An atlas of rows x rows cells of 8 x 8 pixels, each cell one colour, cells in reading order.
    std::unique_ptr<Texture> atlas(int rows, const std::vector<glm::u8vec4>& cellColors)
    {
        // cellColors needs rows x rows entries. Integer division picks the cell: with rows = 2,
        // pixel (9, 3) gives 0 * 2 + 1, the second colour, and pixel (3, 9) gives 1 * 2 + 0, the
        // third.
        const int size = rows * 8;
        std::vector<glm::u8vec4> image(static_cast<size_t>(size) * size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                image[static_cast<size_t>(y) * size + x] = cellColors[static_cast<size_t>(y / 8 * rows + x / 8)];
            }
        }
        // The counter gives each atlas its own file, so a second one in the same test does not
        // overwrite the first.
        const std::string path = "assets/textures/particles/atlas" + std::to_string(atlasCount++) + ".png";
        sandbox.writePng(path, size, size, image);
        return std::make_unique<Texture>(path, rows);
    }

    // Looks along `front` at `target` from `distance` away; a 90 degree view shows 2 x distance units.
    void lookAt(const glm::vec3& target, const glm::vec3& front, float distance)
    {
        // Normalised first because the next line steps back along it; a front of any other length
        // would put the camera at the wrong distance. Target 0, front (0, 0, -1) and distance 4
        // place it at (0, 0, 4).
        camera.front = glm::normalize(front);
        camera.position = target - distance * camera.front;
    }

    // Renders the live particles and expects no GL message.
    void renderLiveParticles()
    {
        StdoutCapture capture;
        // The snapshot is taken at this call, so changes to particles must be made before it to
        // show in the frame.
        renderer->render(snapshotOfLiveParticles(), camera);
        EXPECT_EQ(capture.text(), "");
    }

    // Members are constructed before SetUp runs, so the sandbox is in place when the renderer is
    // created.
    AssetSandbox sandbox{"assets/shader"};
    int atlasCount = 0;
    std::unique_ptr<ParticleRenderer> renderer;
    Camera camera{90.0f, 1.0f, 0.1f, 100.0f};
};

TEST_F(ParticleRendererGLTest, ProgramHasTheBoundAttributeLocations)
{
    EXPECT_EQ(glGetAttribLocation(renderer->shader.id, "position"), 0);
    EXPECT_EQ(glGetAttribLocation(renderer->shader.id, "modelViewMatrix"), 1);
    // A mat4 attribute takes four consecutive locations, so modelViewMatrix fills 1 to 4 and the
    // next free one is 5. The names must match the shader letter for letter, or the query returns
    // -1.
    EXPECT_EQ(glGetAttribLocation(renderer->shader.id, "texOffsets"), 5);
    EXPECT_EQ(glGetAttribLocation(renderer->shader.id, "blendFacotr"), 6);
}

TEST_F(ParticleRendererGLTest, InstanceAttributesStepThroughEightyFourByteRecords)
{
    // Attribute state belongs to the vertex array object, so the queries below read whichever one
    // is bound.
    glBindVertexArray(renderer->vao);
    // One record is a matrix of four vec4 columns (64 bytes), a vec4 (16) and a float (4), 84
    // bytes in all. Locations 1 to 4 are the columns, 5 starts at 64 and 6 at 80.
    const GLint expectedOffsets[] = {0, 16, 32, 48, 64, 80};
    for (GLuint location = 1; location <= 6; ++location) {
        SCOPED_TRACE(location);
        GLint stride = 0;
        GLint divisor = 0;
        GLint size = 0;
        void* offset = nullptr;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &divisor);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
        EXPECT_EQ(stride, 84);
        EXPECT_EQ(divisor, 1);
        EXPECT_EQ(size, location == 6 ? 1 : 4);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(offset), static_cast<std::uintptr_t>(expectedOffsets[location - 1]));
    }
    glBindVertexArray(0);
}

struct ViewDirection {
    const char* label;
    glm::vec3 front;
};

// GoogleTest uses this operator to print the parameter, so a failure shows the label instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const ViewDirection& direction)
{
    return out << direction.label;
}

class ParticleFacingGLTest : public ParticleRendererGLTest, public ::testing::WithParamInterface<ViewDirection> {};

TEST_P(ParticleFacingGLTest, ScaleTwoCoversTwoByTwoUnitsUprightAroundItsPosition)
{
    // Top half red, bottom half green: shows which way is up on screen.
    const auto image = atlas(2, {red, red, green, green});
    // Treats the whole image as a single cell, so one particle shows both the red upper half and
    // the green lower half.
    image->numberOfRows = 1;
    const glm::vec3 position(3.0f, -2.0f, 5.0f);
    Particle::spawn(*image, position, glm::vec3(0.0f), 0.0f, 1.0f, 2.0f);
    // At distance 4 a 90 degree view spans 8 units over 64 pixels: the square is 16 pixels wide.
    lookAt(position, GetParam().front, 4.0f);
    renderLiveParticles();

    const std::vector<glm::u8vec4> frame = pixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The 16-pixel square is centred on 32, giving 24 to 39 in both directions. The bounds
            // are the same for each view direction, so a square that did not turn to face the
            // camera would fail.
            const bool inside = x >= 24 && x < 40 && y >= 24 && y < 40;
            // Row 0 is the bottom of the frame, so red belongs to the higher rows. Rows 31 and 32
            // are compared with themselves, because filtering may mix the colours where the halves
            // meet.
            const glm::u8vec4 expected = !inside ? glm::u8vec4(0) : y >= 33 ? red : y <= 30 ? green : frame[y * width + x];
            ASSERT_EQ(frame[static_cast<size_t>(y) * width + x], expected) << "pixel " << x << ", " << y;
        }
    }
}

// The labels become part of the test names, so they must be unique and hold just letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(CameraDirections, ParticleFacingGLTest,
                         ::testing::Values(ViewDirection{"alongMinusZ", {0.0f, 0.0f, -1.0f}},
                                           ViewDirection{"alongPlusX", {1.0f, 0.0f, 0.0f}},
                                           ViewDirection{"alongPlusZ", {0.0f, 0.0f, 1.0f}},
                                           ViewDirection{"fromBelowLeft", {0.6f, 0.5f, -0.7f}},
                                           ViewDirection{"fromAboveRight", {-0.3f, -0.8f, 0.2f}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ParticleRendererGLTest, BlendsTheTwoStagesOfItsCells)
{
    const auto image = atlas(2, {red, green, blue, white});
    Particle& particle = Particle::spawn(*image, glm::vec3(0.0f), glm::vec3(0.0f), 0.0f, 1.0f, 2.0f);
    particle.texOffset1 = {0.5f, 0.0f};     // stage 1, top right: green
    particle.texOffset2 = {0.0f, 0.5f};     // stage 2, bottom left: blue
    // The second stage gets weight 0.25 and the first the rest: green 0.75 * 255 = 191.25 and blue
    // 0.25 * 255 = 63.75, hence the tolerance of 1 below.
    particle.blend = 0.25f;
    lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), 4.0f);
    renderLiveParticles();

    const glm::u8vec4 center = pixel(32, 32);
    EXPECT_EQ(center.r, 0);
    EXPECT_NEAR(center.g, 191, 1);
    EXPECT_NEAR(center.b, 64, 1);
}

TEST_F(ParticleRendererGLTest, OverlappingParticlesAdd)
{
    const auto image = atlas(1, {glm::u8vec4(60, 40, 20, 255)});
    lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), 4.0f);
    Particle::spawn(*image, glm::vec3(0.0f), glm::vec3(0.0f), 0.0f, 1.0f, 2.0f);
    renderLiveParticles();
    EXPECT_EQ(pixel(32, 32), glm::u8vec4(60, 40, 20, 255));

    // The nearer particle, drawn first, does not hide the farther one.
    glClear(GL_COLOR_BUFFER_BIT);
    liveParticles.clear();
    // Depth testing is on for this pair. Had the nearer particle written depth, the farther would
    // be rejected and the centre would stay at (60, 40, 20) instead of doubling. The colours are
    // low enough that the sums do not clamp at 255.
    Particle::spawn(*image, glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f), 0.0f, 1.0f, 2.0f);
    Particle::spawn(*image, glm::vec3(0.0f), glm::vec3(0.0f), 0.0f, 1.0f, 2.0f);
    glEnable(GL_DEPTH_TEST);
    renderLiveParticles();
    EXPECT_EQ(pixel(32, 32), glm::u8vec4(120, 80, 40, 255));
    glDisable(GL_DEPTH_TEST);
}

TEST_F(ParticleRendererGLTest, LeavesBlendingOffDepthWritesOnAndTheDepthBufferUntouched)
{
    const auto image = atlas(1, {white});
    Particle::spawn(*image, glm::vec3(0.0f), glm::vec3(0.0f), 0.0f, 1.0f, 2.0f);
    Particle::spawn(*image, glm::vec3(0.5f), glm::vec3(0.0f), 0.0f, 1.0f, 2.0f);
    lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), 4.0f);
    // Blending and depth writes start opposite to the state expected afterwards, so the checks
    // pass only if the renderer sets both itself.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    renderLiveParticles();
    glDisable(GL_DEPTH_TEST);

    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);

    // The particles were drawn, but wrote no depth.
    EXPECT_EQ(pixel(32, 32), white);
    float depth = 0.0f;
    glReadPixels(32, 32, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    // 1.0 is the cleared depth, read at a pixel the particles cover.
    EXPECT_EQ(depth, 1.0f);

    // The instance buffer holds exactly this frame's two records.
    GLint bufferSize = 0;
    glBindBuffer(GL_ARRAY_BUFFER, renderer->instanceVbo);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bufferSize);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(bufferSize, 2 * 84);
    float rows = 0.0f;
    glGetUniformfv(renderer->shader.id, glGetUniformLocation(renderer->shader.id, "numberOfRows"), &rows);
    EXPECT_EQ(rows, 1.0f);
}

TEST_F(ParticleRendererGLTest, AnEmptyListDrawsNothingAndSetsNoAtlas)
{
    lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), 4.0f);
    // Turned on beforehand to show that blending is switched off even when there is nothing to
    // draw.
    glEnable(GL_BLEND);
    renderLiveParticles();

    for (const glm::u8vec4& value : pixels()) {
        ASSERT_EQ(value, glm::u8vec4(0));
    }
    // Starts at -1 so that the 0 checked below must come from the query. GL sets uniforms to 0 at
    // link time, so 0 means no atlas has set its row count.
    float rows = -1.0f;
    glGetUniformfv(renderer->shader.id, glGetUniformLocation(renderer->shader.id, "numberOfRows"), &rows);
    EXPECT_EQ(rows, 0.0f);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(ParticleRendererGLTest, DrawsFarMoreThanAThousandParticles)
{
    // At distance 32 a 90 degree view maps one world unit to one pixel: each particle lights one pixel.
    const auto image = atlas(1, {white});
    const int columns = 60;
    const int rows = 20;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Places each particle on a pixel centre: column 0 is at 2.5 - 32 = -29.5, the middle
            // of pixel 2. A side of 0.8 reaches 0.4 each way, which misses the neighbouring
            // centres one unit off. The grid holds 60 * 20 = 1200 particles.
            const glm::vec3 position(static_cast<float>(2 + column) + 0.5f - 32.0f,
                                     static_cast<float>(30 + row) + 0.5f - 32.0f, 0.0f);
            Particle::spawn(*image, position, glm::vec3(0.0f), 0.0f, 1.0f, 0.8f);
        }
    }
    lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), 32.0f);
    renderLiveParticles();

    const std::vector<glm::u8vec4> frame = pixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool covered = x >= 2 && x < 2 + columns && y >= 30 && y < 30 + rows;
            ASSERT_EQ(frame[static_cast<size_t>(y) * width + x], covered ? white : glm::u8vec4(0))
                << "pixel " << x << ", " << y;
        }
    }
}

} // namespace
