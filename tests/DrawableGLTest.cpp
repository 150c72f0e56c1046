/*
 * Runs the same model-matrix tests on a Geometry and on a Model, seen only as a Drawable, so both
 * must treat placing, transforming and resetting alike. The fixture builds the one that the
 * parameter names after the base class has set up its context, and drawable() hands it out.
 * Matrices are compared exactly, without a tolerance.
 */
#include "render/Geometry.h"
#include "render/Model.h"

#include "support/CheckedGlTestContext.h"
#include "support/ScratchDirectory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

enum class Kind { Geometry, Model };

void PrintTo(Kind kind, std::ostream* out)
{
    *out << (kind == Kind::Geometry ? "Geometry" : "Model");
}

const glm::vec3 geometryPosition(1.0f, 2.0f, 3.0f);

// Both kinds of drawable, reached only through the interface the world uses.
class DrawableGLTest : public CheckedGlTestContext, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        CheckedGlTestContext::SetUp();
        // A fatal failure in the base set-up only returns from that function. Without this check
        // the objects would be built after a failed set-up.
        if (HasFatalFailure()) {
            return;
        }
        if (GetParam() == Kind::Geometry) {
            const GeometryData data = Geometry::makeSphere(8, 1.0f, 4);
            geometry.emplace(geometryPosition, &data, nullptr);
        } else {
            model.emplace(scratch.write("triangle.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
        }
    }

    Drawable& drawable()
    {
        // SetUp fills exactly one of the two optionals, so an empty geometry means that the model
        // is there.
        if (geometry) {
            return *geometry;
        }
        return *model;
    }

    glm::mat4 initialMatrix() const
    {
        return GetParam() == Kind::Geometry ? glm::translate(glm::mat4(1.0f), geometryPosition) : glm::mat4(1.0f);
    }

    // Members are destroyed in reverse order, so the model goes before the directory that holds
    // its file.
    ScratchDirectory scratch;
    std::optional<Geometry> geometry;
    std::optional<Model> model;
};

// These two do not commute: rotating first takes the origin to (5, 0, 0), moving first swings it
// to (0, 5, 0).
const glm::mat4 rotation = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 0, 1});
const glm::mat4 translation = glm::translate(glm::mat4(1.0f), {5.0f, 0.0f, 0.0f});

TEST_P(DrawableGLTest, StartsWhereItWasPlaced)
{
    EXPECT_EQ(drawable().getModelMatrix(), initialMatrix());
}

TEST_P(DrawableGLTest, TransformAppliesAfterTheCurrentMatrix)
{
    // Replaces the starting matrix, which differs between the two kinds, so the products below
    // hold for both.
    drawable().setModelMatrix(rotation);
    drawable().transform(translation);
    EXPECT_EQ(drawable().getModelMatrix(), translation * rotation) << "rotated first, then moved";
    EXPECT_NE(drawable().getModelMatrix(), rotation * translation);
    // The origin ends up moved, not swung round.
    EXPECT_EQ(glm::vec3(drawable().getModelMatrix() * glm::vec4(0, 0, 0, 1)), glm::vec3(5, 0, 0));
}

TEST_P(DrawableGLTest, ResetReturnsExactlyToTheIdentity)
{
    drawable().transform(glm::scale(glm::mat4(1.0f), {3.0f, 0.1f, 7.0f}));
    drawable().setModelMatrix(rotation * translation);
    drawable().transform(glm::rotate(glm::mat4(1.0f), 0.3f, {1, 1, 0}));
    // Reset means the identity, not the starting place: a geometry placed at (1, 2, 3) does not
    // return there. Undoing the steps by inverse matrices could leave rounding errors that the
    // exact comparison would catch.
    drawable().resetModelMatrix();
    EXPECT_EQ(drawable().getModelMatrix(), glm::mat4(1.0f));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, DrawableGLTest, ::testing::Values(Kind::Geometry, Kind::Model),
                         [](const auto& info) { return info.param == Kind::Geometry ? "Geometry" : "Model"; });

} // namespace
