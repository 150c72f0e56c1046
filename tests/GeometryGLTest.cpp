/*
 * Uploads shapes as Geometry, draws them with a tiny shader into a 64 by 64 picture, and reads
 * back buffers, uniforms and pixels. GeometryGLTest builds the shader anew for each test once the
 * GL context stands; materials and draw calls then share that one program, so its uniforms hold
 * whatever was set last. The outline tests build on the same fixture and run a table of shapes
 * with culling on, comparing each pixel with a distance formula.
 */
#include "render/Geometry.h"

#include "support/CheckedGlTestContext.h"
#include "support/ScratchDirectory.h"
#include "support/TestShader.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Draws in normalised device coordinates, coloured by the material.
const char* const vertexSource = R"(#version 430 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 modelMatrix;
uniform mat3 normalMatrix;
out vec3 shade;
void main() {
    shade = 1e-6 * (normalMatrix * normal + vec3(uv, 0.0));
    gl_Position = modelMatrix * vec4(position, 1.0);
}
)";

// The colour is the material's own numbers, so a pixel tells which material was applied. The shade
// term keeps the normal, the uv and normalMatrix in use, as the linker may drop unused ones, but
// at about a millionth it is far below one step of an 8-bit channel.
const char* const fragmentSource = R"(#version 430 core
in vec3 shade;
uniform vec3 materialCoefficients;
uniform float specularAlpha;
out vec4 fragColor;
void main() {
    fragColor = vec4(materialCoefficients + shade, specularAlpha);
}
)";

// What a pixel holds where nothing was drawn.
const glm::u8vec4 transparent(0, 0, 0, 0);
const glm::u8vec4 white(255, 255, 255, 255);

class GeometryGLTest : public CheckedGlTestContext {
protected:
    void SetUp() override
    {
        CheckedGlTestContext::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is asked for
        // here before the shader is built.
        if (HasFatalFailure()) {
            return;
        }
        program.emplace(makeTestShader(scratch, vertexSource, fragmentSource));
    }

    glm::vec3 uniformVec3(const char* uniform) const
    {
        // GL writes nothing when the query fails, so a missing uniform shows up as -1.
        glm::vec3 value(-1.0f);
        glGetUniformfv(shader().id, glGetUniformLocation(shader().id, uniform), glm::value_ptr(value));
        return value;
    }

    float uniformFloat(const char* uniform) const
    {
        float value = -1.0f;
        glGetUniformfv(shader().id, glGetUniformLocation(shader().id, uniform), &value);
        return value;
    }

    // Valid only after SetUp has filled the optional.
    const Shader& shader() const { return *program; }

    ScratchDirectory scratch;
    // Optional because a shader needs the GL context, which is not there yet when the fixture is
    // constructed.
    std::optional<Shader> program;
};

TEST_F(GeometryGLTest, BuffersFollowTheAttributeLayout)
{
    const GeometryData data = Geometry::makeCylinder(2.0f, 1.0f);
    const Geometry geometry({0, 0, 0}, &data, nullptr);
    EXPECT_EQ(geometry.indexCount, 384);

    glBindVertexArray(geometry.vao);
    // The place in both arrays is the attribute location, and must match the layout numbers in the
    // vertex shader.
    const GLuint buffers[] = {geometry.positionVbo, geometry.normalVbo, geometry.uvVbo};
    const GLint components[] = {3, 3, 2};
    for (GLuint location = 0; location < 3; ++location) {
        GLint value = -1;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
        EXPECT_EQ(value, GL_TRUE) << "location " << location;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &value);
        EXPECT_EQ(static_cast<GLuint>(value), buffers[location]) << "location " << location;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &value);
        EXPECT_EQ(value, components[location]) << "location " << location;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &value);
        EXPECT_EQ(value, GL_FLOAT) << "location " << location;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &value);
        // Zero means tightly packed: each attribute has a buffer to itself.
        EXPECT_EQ(value, 0) << "location " << location;
        glBindBuffer(GL_ARRAY_BUFFER, buffers[location]);
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &value);
        // 130 vertices of 4-byte floats: 1560 bytes each for positions and normals, 1040 for uvs.
        EXPECT_EQ(value, 130 * 4 * components[location]) << "location " << location;
    }
    GLint elements = -1;
    // The index buffer binding is part of the vertex array, so it has to be read before the array
    // is unbound below.
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elements);
    EXPECT_EQ(static_cast<GLuint>(elements), geometry.ebo) << "the vertex array keeps its index buffer";
    GLint indexBytes = -1;
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
    EXPECT_EQ(indexBytes, 384 * 4);
    glBindVertexArray(0);
}

TEST_F(GeometryGLTest, DrawSetsTheTransformAndAppliesTheMaterial)
{
    const GeometryData data = Geometry::makePlane(1.0f, 1.0f, {0, 0, 1});
    Material material(&shader(), {0.25f, 0.5f, 0.75f}, 8.0f);
    Geometry geometry({0, 0, 0}, &data, &material);
    const glm::mat4 rotation = glm::rotate(glm::mat4(1.0f), 0.7f, glm::normalize(glm::vec3(1, 2, 3)));
    // The scale is uneven on purpose: with an even one, a normal matrix merely copied from the
    // model matrix would still point normals the right way.
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), {0.1f, 0.2f, 0.3f}) * rotation
        * glm::scale(glm::mat4(1.0f), {2.0f, 1.0f, 0.5f});
    geometry.setModelMatrix(model);
    geometry.draw(shader());

    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), shader().id) << "draw activates the shader";
    glm::mat4 readModel(0.0f);
    glGetUniformfv(shader().id, glGetUniformLocation(shader().id, "modelMatrix"), glm::value_ptr(readModel));
    EXPECT_EQ(readModel, model);
    // Rotation times inverse scale: what keeps normals perpendicular to the scaled surface.
    const glm::mat3 expectedNormal = glm::mat3(rotation) * glm::mat3(glm::scale(glm::mat4(1.0f), {0.5f, 1.0f, 2.0f}));
    glm::mat3 readNormal(0.0f);
    glGetUniformfv(shader().id, glGetUniformLocation(shader().id, "normalMatrix"), glm::value_ptr(readNormal));
    // Compared with a tolerance because inverting rounds, whereas the model matrix is passed on
    // unchanged and must match exactly.
    for (int column = 0; column < 3; ++column) {
        EXPECT_TRUE(glm::all(glm::epsilonEqual(readNormal[column], expectedNormal[column], 1e-5f)))
            << "column " << column;
    }
    EXPECT_EQ(uniformVec3("materialCoefficients"), glm::vec3(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(uniformFloat("specularAlpha"), 8.0f);
}

TEST_F(GeometryGLTest, WithoutMaterialTheProgramKeepsItsValues)
{
    const GeometryData data = Geometry::makePlane(2.0f, 2.0f, {0, 0, 1});
    Geometry geometry({0, 0, 0}, &data, nullptr);
    // Uniforms are set on the active program, so this comes first. The draw must then leave both
    // values as they are.
    shader().activate();
    shader().setUniformVec3("materialCoefficients", {0.1f, 0.2f, 0.3f});
    shader().setUniformFloat("specularAlpha", 1.0f);
    geometry.draw(shader());
    EXPECT_EQ(uniformVec3("materialCoefficients"), glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(uniformFloat("specularAlpha"), 1.0f);
    const glm::u8vec4 drawn = pixel(32, 32);
    // 0.1 * 255 is 25.5 and 0.3 * 255 is 76.5, so either rounding has to pass.
    EXPECT_NEAR(drawn.r, 26, 1);
    EXPECT_NEAR(drawn.b, 77, 1);
}

TEST_F(GeometryGLTest, TwoMaterialsOnOneShaderEachShowTheirOwnColour)
{
    const GeometryData data = Geometry::makePlane(1.0f, 2.0f, {0, 0, 1});
    Material red(&shader(), {1, 0, 0}, 1.0f);
    Material green(&shader(), {0, 1, 0}, 1.0f);
    Geometry left({-0.5f, 0, 0}, &data, &red);
    Geometry right({0.5f, 0, 0}, &data, &green);
    // Both planes are drawn before a pixel is read. If a material set its uniforms only when it
    // was built, both would come out green.
    left.draw(shader());
    right.draw(shader());
    // The left plane spans x from -1 to 0, pixels 0 to 31, and the right one the rest, so columns
    // 16 and 48 lie in their middles.
    EXPECT_EQ(pixel(16, 32), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pixel(48, 32), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(GeometryGLTest, EmptyShapeDrawsNothing)
{
    // A first argument of 2 yields no triangles at all. Such a shape must still upload and draw
    // without a GL error or a mark on the picture.
    const GeometryData data = Geometry::makeSphere(2, 1.0f, 8);
    Material material(&shader(), {1, 1, 1}, 1.0f);
    Geometry geometry({0, 0, 0}, &data, &material);
    EXPECT_EQ(geometry.indexCount, 0);
    geometry.draw(shader());
    EXPECT_EQ(pixel(32, 32), transparent);
}

// ---- outlines with back-face culling on ---------------------------------------------------------

struct OutlineCase {
    std::string label;
    std::function<GeometryData()> make;
    // Turns the side under test towards the viewer.
    glm::mat4 modelMatrix;
    std::function<float(glm::vec2)> outside;  // signed distance of an NDC point from the outline
};

void PrintTo(const OutlineCase& outline, std::ostream* out)
{
    *out << outline.label;
}

float outsideDisc(glm::vec2 point)
{
    // -0.5 at the centre, 0 on the rim, positive beyond it.
    return glm::length(point) - 0.5f;
}

float outsideSquare(glm::vec2 point)
{
    // The larger coordinate decides: (0.2, -0.6) gives 0.1, outside. Past a corner this is less
    // than the true distance, but the sign is right.
    return glm::max(glm::abs(point.x), glm::abs(point.y)) - 0.5f;
}

// The shader has no camera, so the faces that survive culling are those whose normals point to +z.
// Turning by 90 degrees brings +y there and shows the top; -90 shows the bottom.
glm::mat4 turnedAboutX(float degrees)
{
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {1, 0, 0});
}

class GeometryOutlineGLTest : public GeometryGLTest, public ::testing::WithParamInterface<OutlineCase> {};

// Only faces wound counter-clockwise from outside survive culling, so a hole anywhere in the
// outline means a triangle faces the wrong way or points at the wrong vertex.
TEST_P(GeometryOutlineGLTest, FrontFacesCoverTheOutline)
{
    const GeometryData data = GetParam().make();
    Material material(&shader(), {1, 1, 1}, 1.0f);
    Geometry geometry({0, 0, 0}, &data, &material);
    geometry.setModelMatrix(GetParam().modelMatrix);
    // Without culling, the far side of a closed shape would fill the hole left by a wrongly wound
    // triangle.
    glEnable(GL_CULL_FACE);
    geometry.draw(shader());

    const std::vector<glm::u8vec4> drawn = pixels();
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The pixel's centre in device coordinates: column 0 is at 0.5 / 32 - 1 = -0.984,
            // column 32 at 0.016.
            const glm::vec2 point((x + 0.5f) / 32.0f - 1.0f, (y + 0.5f) / 32.0f - 1.0f);
            const float distance = GetParam().outside(point);
            const glm::u8vec4 colour = drawn[static_cast<size_t>(y) * width + x];
            // A band of 0.04, a little over one pixel, is ignored on both sides of the outline,
            // since flat facets cut slightly inside a true circle and edges fall between pixel
            // centres.
            if ((distance < -0.04f && colour != white) || (distance > 0.04f && colour != transparent)) {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Every shape reaches 0.5 from the centre, so two distance formulas serve them all. PlaneBack
// faces -z and would be culled whole without its half turn. The labels become test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GeometryOutlineGLTest,
    ::testing::Values(
        OutlineCase{"PlaneFront", [] { return Geometry::makePlane(1, 1, {0, 0, 1}); }, glm::mat4(1.0f), outsideSquare},
        OutlineCase{"PlaneBack", [] { return Geometry::makePlane(1, 1, {0, 0, -1}); },
                    glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), {0, 1, 0}), outsideSquare},
        OutlineCase{"CylinderSide", [] { return Geometry::makeCylinder(1, 0.5f); }, glm::mat4(1.0f), outsideSquare},
        OutlineCase{"CylinderTop", [] { return Geometry::makeCylinder(1, 0.5f); }, turnedAboutX(90), outsideDisc},
        OutlineCase{"CylinderBottom", [] { return Geometry::makeCylinder(1, 0.5f); }, turnedAboutX(-90), outsideDisc},
        OutlineCase{"SphereSide", [] { return Geometry::makeSphere(32, 0.5f, 16); }, glm::mat4(1.0f), outsideDisc},
        OutlineCase{"SphereNorth", [] { return Geometry::makeSphere(32, 0.5f, 16); }, turnedAboutX(90), outsideDisc},
        OutlineCase{"SphereSouth", [] { return Geometry::makeSphere(32, 0.5f, 16); }, turnedAboutX(-90), outsideDisc}),
    [](const auto& info) { return info.param.label; });

} // namespace
