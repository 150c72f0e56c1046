// The object shaders under assets/shader, built with the game's Shader class and drawn for real:
// their interfaces, the glow output, cel bands, hidden collision views and the fish's swimming.
#include "render/Shader.h"

#include "support/GlTestContext.h"
#include "support/StdoutCapture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

std::string shaderPath(const char* name)
{
    return std::string(BRINE_SOURCE_DIR) + "/assets/shader/" + name;
}

// Plain floats, 32 bytes in glm's default layout: position at 0, normal at 12, uv at 24. draw
// takes its stride and offsets from this struct, so an added field reaches a shader once draw also
// sets up an attribute for it.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// A test calls setScene, then overrides single uniforms, then calls draw, and reads the result
// through pixels or glowPixels; texture can be called at any point before draw. draw selects
// neither a program nor a texture, so it uses whatever those earlier calls left current.
class ObjectShadersGLTest : public GlTestContext {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the calls below need a current context, and the glow
        // texture is attached to whichever framebuffer is bound at that moment.
        GlTestContext::SetUp();
        // A second colour target for the glow output, as the bloom framebuffer has.
        glGenTextures(1, &glowTexture);
        glBindTexture(GL_TEXTURE_2D, glowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, glowTexture, 0);
        const GLenum targets[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        // Sends fragment output 0 to the first target and output 1 to the second. A framebuffer
        // object starts with attachment 0 as its one draw buffer, so without this call the glow
        // output would be dropped. It also makes a colour glClear cover both targets.
        glDrawBuffers(2, targets);
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
    }

    std::unique_ptr<Shader> build(const char* vertex, const char* fragment)
    {
        // The two temporary strings live until the end of this expression, so the pointers are
        // valid throughout the constructor but not afterwards.
        return std::make_unique<Shader>(shaderPath(vertex).c_str(), shaderPath(fragment).c_str());
    }

    // The game's lights and a camera one unit in front of the z = 0 plane; drawing happens in
    // clip space through identity matrices unless a test says otherwise.
    void setScene(const Shader& shader)
    {
        // Leaves the shader in use for the draw that follows. The values below are written again
        // on each call, so a test's own settings must come after it: celShadingActivated set to 1
        // beforehand would be back at 0.
        shader.activate();
        shader.setUniformMat4("modelMatrix", glm::mat4(1.0f));
        shader.setUniformMat3("normalMatrix", glm::mat3(1.0f));
        shader.setUniformMat4("viewProjMatrix", glm::mat4(1.0f));
        shader.setUniformVec3("camera_world", {0.0f, 0.0f, 1.0f});
        shader.setUniformVec3("dirL.color", glm::vec3(0.8f));
        // The light points straight down, so a normal of (0, 1, 0) faces it fully, while the (0,
        // 0, 1) of a flat rectangle is at a right angle to it.
        shader.setUniformVec3("dirL.direction", {0.0f, -1.0f, 0.0f});
        shader.setUniformVec3("pointL.color", glm::vec3(1.0f));
        shader.setUniformVec3("pointL.position", {0.0f, 45.0f, 0.0f});
        shader.setUniformVec3("pointL.attenuation", {1.0f, 0.4f, 0.1f});
        shader.setUniformVec3("materialCoefficients", glm::vec3(0.5f));
        shader.setUniformFloat("specularAlpha", 0.5f);
        shader.setUniformFloat("brightness_factor", 1.0f);
        shader.setUniformFloat("celLevels", 5.0f);
        shader.setUniformInt("celShadingActivated", 0);
        shader.setUniformFloat("time", 0.0f);
        shader.setUniformInt("texture_diffuse1", 0);
    }

    // A texture of the given RGBA texels in one row, sampled without filtering.
    GLuint texture(const std::vector<glm::u8vec4>& texels)
    {
        // The new texture is still bound on return. The tests ignore the id and rely on that
        // binding, together with the sampler value 0 from setScene.
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(texels.size()), 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texels.data());
        // The default minifying filter expects mipmaps; with level 0 alone the texture would be
        // incomplete and could not be sampled properly. Nearest filtering also keeps neighbours
        // apart: of two texels, u below 0.5 gives the first and u above it the second, with no
        // mixture between.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return id;
    }

    void draw(const std::vector<Vertex>& vertices)
    {
        glBindVertexArray(vao);
        // glVertexAttribPointer records the buffer bound at the time of the call, so the vbo must
        // be bound before the pointers are set. Respecifying the storage on each draw lets vertex
        // lists of different lengths share the one buffer.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        glBindVertexArray(0);
    }

    // A rectangle in the z = 0 plane facing +z; `normal` at its left edge turning to `rightNormal`.
    static std::vector<Vertex> rectangle(glm::vec2 low, glm::vec2 high, glm::vec3 normal, glm::vec3 rightNormal)
    {
        const Vertex a{{low.x, low.y, 0}, normal, {0, 0}};
        const Vertex b{{high.x, low.y, 0}, rightNormal, {1, 0}};
        const Vertex c{{high.x, high.y, 0}, rightNormal, {1, 1}};
        const Vertex d{{low.x, high.y, 0}, normal, {0, 1}};
        // Both triangles run counter-clockwise as seen from +z and share the diagonal from a to c.
        // Under identity matrices the corners (-1, -1) and (1, 1) fill the whole viewport.
        return {a, b, c, a, c, d};
    }

    std::vector<glm::u8vec4> glowPixels() const
    {
        // The read buffer is switched for one call and then put back; otherwise a later pixels()
        // would return the glow image in place of the scene.
        glReadBuffer(GL_COLOR_ATTACHMENT1);
        std::vector<glm::u8vec4> values = pixels();
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        return values;
    }

    GLuint glowTexture = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
};

struct ProgramCase {
    const char* vertex;
    const char* fragment;
    std::vector<const char*> uniforms;   // each must be an active uniform of the program
};

TEST_F(ObjectShadersGLTest, EveryObjectProgramBuildsWithItsInterface)
{
    const std::vector<const char*> lit = {"modelMatrix", "normalMatrix", "viewProjMatrix", "camera_world",
                                          "dirL.color", "dirL.direction", "materialCoefficients", "specularAlpha",
                                          "brightness_factor", "celLevels", "celShadingActivated"};
    // Works on a copy, so lit stays unchanged as the common base for the programs that share it.
    const auto with = [&](std::vector<const char*> more) {
        std::vector<const char*> all = lit;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const std::vector<const char*> lamp = {"pointL.color", "pointL.position", "pointL.attenuation", "time",
                                           "texture_diffuse1"};
    std::vector<const char*> fishUniforms = with(lamp);
    fishUniforms.push_back("speedDelta");
    const std::vector<ProgramCase> programs = {
        {"texture.vert", "texture.frag", with(lamp)},
        {"fish.vert", "texture.frag", fishUniforms},
        {"lightmap.vert", "lightmap.frag", with({"time", "texture_diffuse1", "lightmap_texture"})},
        {"collision.vert", "collision.frag", with({"visible"})},
        {"procedural.vert", "procedural.frag", {"modelMatrix", "viewProjMatrix", "time", "color"}},
    };
    for (const ProgramCase& program : programs) {
        // Declared inside the loop, so text printed by one build is reported against that pair of
        // shaders and not against the next.
        StdoutCapture capture;
        const auto shader = build(program.vertex, program.fragment);
        EXPECT_EQ(capture.text(), "") << program.vertex << " + " << program.fragment;
        for (const char* uniform : program.uniforms) {
            // glGetUniformLocation gives -1 for a name that is absent or that the linker removed
            // as unused, so declaring a uniform without using it is not enough to pass.
            EXPECT_GE(glGetUniformLocation(shader->id, uniform), 0) << program.vertex << ": " << uniform;
        }
        // These locations must agree with the target order given to glDrawBuffers in SetUp;
        // swapped, the glow would land in the scene image.
        EXPECT_EQ(glGetFragDataLocation(shader->id, "sceneColor"), 0) << program.fragment;
        EXPECT_EQ(glGetFragDataLocation(shader->id, "glowColor"), 1) << program.fragment;
    }
}

TEST_F(ObjectShadersGLTest, SelfLitTexelsGlowWhileLitOnesStayOffTheGlowOutput)
{
    const auto shader = build("texture.vert", "texture.frag");
    setScene(*shader);
    // Left texel: self-lit (alpha 0); right texel: an ordinary white surface.
    texture({{255, 255, 255, 0}, {255, 255, 255, 255}});
    draw(rectangle({-1, -1}, {1, 1}, {0, 0, 1}, {0, 0, 1}));

    const std::vector<glm::u8vec4> glow = glowPixels();
    const std::vector<glm::u8vec4> scene = pixels();
    // Start of a row near the middle. At 64 pixels across, column 8 has u = 8.5 / 64 = 0.13 and
    // hits the left texel, column 56 has u = 0.88 and hits the right one, both well away from the
    // seam.
    const size_t row = 32 * width;
    EXPECT_GT(glow[row + 8].r, 200) << "the self-lit half glows";
    EXPECT_LT(glow[row + 56].r, 10) << "the lit half does not";
    EXPECT_GT(scene[row + 8].r, scene[row + 56].r) << "self-lit is brighter than ambient-lit";
    EXPECT_GT(scene[row + 56].g, 40) << "the lit half is lit";
}

TEST_F(ObjectShadersGLTest, CelShadingBandsTheLight)
{
    const auto shader = build("texture.vert", "texture.frag");
    const auto distinctShades = [&](int cel) {
        // The lambda runs twice on one framebuffer with rectangles at the same depth. If depth
        // testing is on with the default comparison, the second would be rejected unless depth is
        // cleared too.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        setScene(*shader);
        shader->setUniformInt("celShadingActivated", cel);
        shader->setUniformVec3("materialCoefficients", {0.0f, 1.0f, 0.0f});
        texture({{255, 255, 255, 255}});
        // The normal turns from facing the sun on the left to facing sideways on the right.
        draw(rectangle({-1, -1}, {1, 1}, {0, 1, 0.05f}, {1, 0.05f, 0.05f}));
        const std::vector<glm::u8vec4> scene = pixels();
        std::set<int> shades;
        for (int x = 0; x < width; ++x) {
            // The set keeps one entry per red value, so flat bands collapse to a few entries while
            // a smooth gradient adds a new one every few pixels.
            shades.insert(scene[static_cast<size_t>(32 * width + x)].r);
        }
        return shades.size();
    };
    EXPECT_GT(distinctShades(0), 20u) << "smooth shading";
    // Five levels from dark to full light, each at most two shades apart from the faint fog
    // difference across the rectangle.
    EXPECT_LE(distinctShades(1), 12u) << "cel bands";
}

TEST_F(ObjectShadersGLTest, CollisionViewsDrawOnlyWhenVisible)
{
    const auto shader = build("collision.vert", "collision.frag");
    for (const int visible : {0, 1}) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        setScene(*shader);
        shader->setUniformInt("visible", visible);
        draw(rectangle({-1, -1}, {1, 1}, {0, 0, 1}, {0, 0, 1}));
        const std::vector<glm::u8vec4> scene = pixels();
        // Cleared pixels have alpha 0, so a higher alpha marks a drawn one. The rectangle fills
        // the viewport, which makes the expected count all or nothing; a partly drawn view fails
        // either way.
        const auto drawn = std::count_if(scene.begin(), scene.end(), [](glm::u8vec4 p) { return p.a > 0; });
        EXPECT_EQ(drawn, visible == 1 ? width * height : 0) << "visible " << visible;
    }
}

// Vertical pixel centre of what was drawn in the columns [x0, x1).
float drawnRowCentre(const std::vector<glm::u8vec4>& scene, int width, int x0, int x1)
{
    float sum = 0.0f;
    int count = 0;
    for (size_t k = 0; k < scene.size(); ++k) {
        // The index splits into column k % width and row k / width: at width 64, index 2056 is
        // column 8 of row 32.
        const int x = static_cast<int>(k) % width;
        if (x >= x0 && x < x1 && scene[k].a > 0) {
            sum += static_cast<float>(static_cast<int>(k) / width);
            ++count;
        }
    }
    // -1 stands for columns where nothing was drawn; no real row has that number.
    return count > 0 ? sum / static_cast<float>(count) : -1.0f;
}

TEST_F(ObjectShadersGLTest, FishTailSwaysWiderAndFasterWhileBoosting)
{
    const auto shader = build("fish.vert", "texture.frag");
    texture({{255, 128, 0, 255}});
    // Seen from above: model x across the screen (20 units per half width), model z up the screen
    // (5 units per half height), so the sideways sway shows as vertical movement.
    const glm::mat4 topView(glm::vec4(0.05f, 0, 0, 0), glm::vec4(0, 0, -0.1f, 0), glm::vec4(0, 0.2f, 0, 0),
                            glm::vec4(0, 0, 0, 1));
    // Under topView at 64 by 64 pixels, the 1.2 by 0.8 unit quad is about 1.9 by 5.1 pixels, small
    // enough for its mean row to stand for the sway at one x.
    const auto marker = [](float x) {
        // A small quad lying in the fish's xz plane at model x.
        const Vertex a{{x - 0.6f, 0, -0.4f}, {0, 1, 0}, {0.5f, 0.5f}};
        const Vertex b{{x + 0.6f, 0, -0.4f}, {0, 1, 0}, {0.5f, 0.5f}};
        const Vertex c{{x + 0.6f, 0, 0.4f}, {0, 1, 0}, {0.5f, 0.5f}};
        const Vertex d{{x - 0.6f, 0, 0.4f}, {0, 1, 0}, {0.5f, 0.5f}};
        return std::vector<Vertex>{a, c, b, a, d, c};
    };
    struct Swing {
        float range = 0.0f;    // pixels between the extreme positions
        int reversals = 0;     // changes of direction
    };
    const auto swing = [&](float x, float speedDelta) {
        // topView turns the quad's triangles clockwise on screen, so back-face culling would
        // remove them.
        glDisable(GL_CULL_FACE);
        std::vector<float> centres;
        // The 41 frames, 0.025 apart, run from time 100 to 101. Each swing covers the same span,
        // which is what lets a higher reversal count mean a faster beat.
        for (int step = 0; step <= 40; ++step) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            setScene(*shader);
            // These follow setScene because it resets viewProjMatrix to identity and time to 0.
            // speedDelta is not among its values and has to be given here.
            shader->setUniformMat4("viewProjMatrix", topView);
            shader->setUniformFloat("speedDelta", speedDelta);
            shader->setUniformFloat("time", 100.0f + 0.025f * static_cast<float>(step));
            draw(marker(x));
            // Maps model x to clip space and then to a pixel column: -15 gives -0.75, then 0.125
            // of 64, so column 8; 14 gives column 54. The strip of three columns around it takes
            // in the quad's width.
            const int column = static_cast<int>((x * 0.05f * 0.5f + 0.5f) * width);
            centres.push_back(drawnRowCentre(pixels(), width, column - 1, column + 2));
        }
        Swing result;
        result.range = *std::max_element(centres.begin(), centres.end()) - *std::min_element(centres.begin(), centres.end());
        // A reversal needs two successive steps of opposite sign, hence the start at the third
        // centre. Rows 30, 31, 30 count as one; a step of zero makes the product zero and counts
        // as none.
        for (size_t k = 2; k < centres.size(); ++k) {
            const float before = centres[k - 1] - centres[k - 2];
            const float after = centres[k] - centres[k - 1];
            result.reversals += before * after < 0.0f ? 1 : 0;
        }
        return result;
    };
    const Swing tail = swing(-15.0f, 0.0f);
    const Swing head = swing(14.0f, 0.0f);
    const Swing boostedTail = swing(-15.0f, 60.0f);
    // The screen shows 10 units of z over 64 pixels, or 6.4 pixels per unit, so 8 pixels means a
    // swing of more than 1.25 units.
    EXPECT_GT(tail.range, 8.0f);
    EXPECT_LT(head.range, tail.range * 0.25f) << "the head holds nearly still";
    EXPECT_GT(boostedTail.range, tail.range * 1.2f) << "a boost beats wider";
    EXPECT_GT(boostedTail.reversals, tail.reversals) << "and faster";
}

} // namespace
