/*
 * Checks on a live GL context that a mesh hands its vertices, triangles and textures on to the
 * shader. A small shader pair writes either the first diffuse texture or one raw vertex attribute
 * into the framebuffer, as the uniform `shown` picks, so a test can read the result back as
 * pixels. The fixture builds and activates that program once the base context is up. The tests
 * share one quad over the whole viewport; the layout test only queries GL state, the others draw
 * it. The parameterised test maps lists of texture types to sampler names and texture units.
 */
#include "render/Mesh.h"
#include "render/Texture.h"

#include "support/CheckedGlTestContext.h"
#include "support/ScratchDirectory.h"
#include "support/TestShader.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// `picked` is flat, so a pixel holds the attribute of one vertex exactly as it was uploaded, with
// no interpolation. With `shown` at 0 it carries the bitangent, which the fragment shader then
// ignores.
const char* const vertexSource = R"(#version 430 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoords;
layout(location = 3) in vec3 tangent;
layout(location = 4) in vec3 bitangent;
uniform int shown;  // 0 texture, 1 normal, 2 tangent, 3 bitangent
out vec2 uv;
flat out vec3 picked;
void main() {
    uv = texCoords;
    picked = shown == 1 ? normal : shown == 2 ? tangent : bitangent;
    gl_Position = vec4(position, 1.0);
}
)";

// A sampler that cannot affect the output may be dropped by the GLSL compiler, and its location
// would then be -1. Adding the other six at a weight of 1e-6 keeps them active; together they add
// at most 6e-6, far below the 1/255 step of an 8-bit channel.
const char* const fragmentSource = R"(#version 430 core
in vec2 uv;
flat in vec3 picked;
uniform int shown;
uniform sampler2D texture_diffuse1;
uniform sampler2D texture_diffuse2;
uniform sampler2D texture_specular1;
uniform sampler2D texture_specular2;
uniform sampler2D texture_normal1;
uniform sampler2D texture_normal2;
uniform sampler2D texture_height1;
out vec4 fragColor;
void main() {
    vec4 others = texture(texture_diffuse2, uv) + texture(texture_specular1, uv) + texture(texture_specular2, uv)
        + texture(texture_normal1, uv) + texture(texture_normal2, uv) + texture(texture_height1, uv);
    fragColor = shown == 0 ? texture(texture_diffuse1, uv) + 1e-6 * others : vec4(picked, 1.0);
}
)";

const char* const samplerNames[] = {"texture_diffuse1",  "texture_diffuse2", "texture_specular1",
                                    "texture_specular2", "texture_normal1",  "texture_normal2",
                                    "texture_height1"};
// No case lists more than four textures, so a draw hands out units 0 to 3 at most. A sampler that
// still reads 15 afterwards was not set.
constexpr GLint untouchedUnit = 15;

// A quad over the whole viewport, t = 0 at the bottom.
Mesh makeQuad(std::vector<MeshTexture> textures)
{
    // The nine components all differ, so two swapped attributes or a wrong offset change the
    // colour read back. The four corners share them, so it does not matter which vertex the flat
    // output comes from.
    const glm::vec3 normal(0.2f, 0.4f, 0.6f);
    const glm::vec3 tangent(0.1f, 0.3f, 0.5f);
    const glm::vec3 bitangent(0.7f, 0.8f, 0.9f);
    std::vector<MeshVertex> vertices = {
        {{-1, -1, 0}, normal, {0, 0}, tangent, bitangent},
        {{1, -1, 0}, normal, {1, 0}, tangent, bitangent},
        {{1, 1, 0}, normal, {1, 1}, tangent, bitangent},
        {{-1, 1, 0}, normal, {0, 1}, tangent, bitangent},
    };
    // Both triangles run counter-clockwise and share the diagonal from corner 0 to corner 2.
    return Mesh(std::move(vertices), {0, 1, 2, 2, 3, 0}, std::move(textures));
}

// Leaves the new texture bound on whichever unit is active at the call.
GLuint makeOnePixelTexture()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const unsigned char pixel[] = {9, 9, 9, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The default minifying filter reads mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return texture;
}

class MeshGLTest : public CheckedGlTestContext {
protected:
    // A fatal failure in the base only leaves the base's own SetUp, so it has to be checked here
    // before any GL call is made without a context.
    void SetUp() override
    {
        CheckedGlTestContext::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        program.emplace(makeTestShader(scratch, vertexSource, fragmentSource));
        program->activate();
    }

    // Returns -1 when the program has no such active sampler, since the failed query leaves `unit`
    // as it was. That matches neither a real unit nor untouchedUnit.
    GLint samplerUnit(const char* sampler) const
    {
        GLint unit = -1;
        glGetUniformiv(program->id, glGetUniformLocation(program->id, sampler), &unit);
        return unit;
    }

    ScratchDirectory scratch;
    // Optional because the shader can only be built once SetUp has a context. Declared after
    // `scratch`, it is destroyed first.
    std::optional<Shader> program;
};

TEST_F(MeshGLTest, VertexRecordsFollowTheAttributeLayout)
{
    const Mesh mesh = makeQuad({});
    EXPECT_EQ(mesh.name, "Mesh");
    EXPECT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.indices, (std::vector<unsigned int>{0, 1, 2, 2, 3, 0}));
    // Starts at -1 so that a query that writes nothing cannot pass for the expected 0.
    GLint binding = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &binding);
    EXPECT_EQ(binding, 0) << "the vertex array is unbound afterwards";

    // The attribute settings and the element buffer binding belong to the vertex array, so it must
    // be bound for the queries below.
    glBindVertexArray(mesh.vao);
    const GLint components[] = {3, 3, 2, 3, 3};
    // Running sums of the sizes at 4 bytes a float: 3 floats end at 12, 3 more at 24, 2 more at
    // 32, 3 more at 44. The last 3 end at 56, which is the stride.
    const size_t offsets[] = {0, 12, 24, 32, 44};
    for (GLuint location = 0; location < 5; ++location) {
        GLint value = -1;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
        EXPECT_EQ(value, GL_TRUE) << "location " << location;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &value);
        EXPECT_EQ(static_cast<GLuint>(value), mesh.vbo) << "location " << location;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &value);
        EXPECT_EQ(value, components[location]) << "location " << location;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &value);
        EXPECT_EQ(value, 56) << "location " << location;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &value);
        EXPECT_EQ(value, GL_FALSE) << "location " << location;
        void* offset = nullptr;
        glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
        EXPECT_EQ(reinterpret_cast<size_t>(offset), offsets[location]) << "location " << location;
    }
    GLint elements = -1;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elements);
    EXPECT_EQ(static_cast<GLuint>(elements), mesh.ebo);
    GLint bytes = -1;
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    EXPECT_EQ(bytes, 6 * 4);
    // Unlike the element buffer, the array buffer binding is not part of the vertex array, so it
    // has to be bound by hand before its size can be asked.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    EXPECT_EQ(bytes, 4 * 56);
    glBindVertexArray(0);
}

TEST_F(MeshGLTest, EveryAttributeReachesTheShader)
{
    const Mesh mesh = makeQuad({});
    // The attributes times 255: 0.2, 0.4 and 0.6 give 51, 102 and 153. Others land on a half, such
    // as 0.1 at 25.5 or 0.7 at 178.5, and may round either way, hence the tolerance of 1 below.
    const glm::u8vec4 expected[] = {{51, 102, 153, 255}, {26, 77, 128, 255}, {179, 204, 230, 255}};
    for (int shown = 1; shown <= 3; ++shown) {
        program->setUniformInt("shown", shown);
        mesh.draw(*program);
        const glm::u8vec4 colour = pixel(32, 32);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(colour[channel], expected[shown - 1][channel], 1) << "attribute " << shown;
        }
    }
}

// The material image shows with its first row at the bottom (t = 0), odd-width rows unskewed.
TEST_F(MeshGLTest, TexturedQuadShowsTheImageUnflipped)
{
    // A row is 3 texels of 3 bytes, 9 in all. Under GL's default unpack alignment of 4 the second
    // row would be read from byte 12 instead of 9, and the colours would come out skewed.
    const std::vector<unsigned char> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 200, 100, 50, 255, 255, 255};
    scratch.writePng("skin.png", 3, 2, 3, rgb);
    const Mesh mesh = makeQuad({{createTextureFromFile("skin.png", scratch.path().string()), "texture_diffuse",
                                 "skin.png"}});
    program->setUniformInt("shown", 0);
    // One pixel per texel: the pixel centres fall on the texel centres, the first at uv (1/6,
    // 1/4), so the colours can be compared exactly even under linear filtering.
    glViewport(0, 0, 3, 2);
    mesh.draw(*program);
    std::vector<glm::u8vec4> drawn(6);
    // Rows are read from the bottom up, so `drawn` has the order of `rgb` if the image's first row
    // lies at t = 0.
    glReadPixels(0, 0, 3, 2, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
    for (size_t texel = 0; texel < 6; ++texel) {
        EXPECT_EQ(drawn[texel], glm::u8vec4(rgb[3 * texel], rgb[3 * texel + 1], rgb[3 * texel + 2], 255))
            << "texel " << texel;
    }
}

struct SamplerCase {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    std::string label;
    std::vector<std::string> types;              // texture types in list order
    std::map<std::string, GLint> expectedUnits;  // samplers the draw sets; every other stays untouched
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SamplerCase; otherwise a failure would print the struct's raw bytes.
void PrintTo(const SamplerCase& samplers, std::ostream* out)
{
    *out << samplers.label;
}

// The fixture is a test class already, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MeshSamplerGLTest : public MeshGLTest, public ::testing::WithParamInterface<SamplerCase> {};

TEST_P(MeshSamplerGLTest, SamplersCountPerTypeAndTexturesBindOnTheirUnits)
{
    std::vector<MeshTexture> textures;
    for (const std::string& type : GetParam().types) {
        // A new texture for each entry, even for a repeated type, so that two entries bound in the
        // wrong order show up by id.
        textures.push_back({makeOnePixelTexture(), type, type + ".png"});
    }
    const Mesh mesh = makeQuad(textures);
    for (const char* sampler : samplerNames) {
        program->setUniformInt(sampler, untouchedUnit);
    }
    // Any unit but 0 will do: with unit 0 already active, the check after the draw would pass even
    // if the draw never selected it.
    glActiveTexture(GL_TEXTURE3);
    mesh.draw(*program);

    for (const char* sampler : samplerNames) {
        const auto expected = GetParam().expectedUnits.find(sampler);
        EXPECT_EQ(samplerUnit(sampler), expected == GetParam().expectedUnits.end() ? untouchedUnit : expected->second)
            << sampler;
    }
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0) << "unit 0 is selected after the draw";
    // The unit follows the place in the whole list, whatever the type: entry 2 must be on unit 2.
    for (size_t unit = 0; unit < textures.size(); ++unit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), textures[unit].id) << "unit " << unit;
    }
}

// The number in a sampler's name counts within its type, while the unit counts through the list.
// In TwoDiffuseOneSpecular the specular entry is the first of its type but third in the list, so
// texture_specular1 gets unit 2.
INSTANTIATE_TEST_SUITE_P(
    TextureLists, MeshSamplerGLTest,
    ::testing::Values(
        SamplerCase{"None", {}, {}},
        SamplerCase{"TwoDiffuseOneSpecular",
                    {"texture_diffuse", "texture_diffuse", "texture_specular"},
                    {{"texture_diffuse1", 0}, {"texture_diffuse2", 1}, {"texture_specular1", 2}}},
        SamplerCase{"SpecularOnly", {"texture_specular"}, {{"texture_specular1", 0}}},
        SamplerCase{"OneOfEach",
                    {"texture_diffuse", "texture_specular", "texture_normal", "texture_height"},
                    {{"texture_diffuse1", 0},
                     {"texture_specular1", 1},
                     {"texture_normal1", 2},
                     {"texture_height1", 3}}},
        SamplerCase{"TwoNormalMaps", {"texture_normal", "texture_normal"},
                    {{"texture_normal1", 0}, {"texture_normal2", 1}}}),
    [](const auto& info) { return info.param.label; });

} // namespace
