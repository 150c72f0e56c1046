/*
 * Adds single objects to a running game through the world factories and checks where they ended
 * up. The usual path is a census of draw lists and bodies, one factory call, a second census, and
 * a comparison that allows exactly the expected growth. The new object is then found at the end of
 * its draw list or of the physics world's object array, and the body serves as the key to its
 * model and collision view. Final matrices and materials are read back from the shader's uniforms
 * after a draw.
 */
#include "app/Game.h"
#include "render/Model.h"
#include "support/GameTestContext.h"
#include "support/StdoutCapture.h"
#include "world/WorldFactories.h"
#include "world/WorldHandler.h"

#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// The world factories placing one more object in the running game, judged by what they filed: which
// draw list the model went into, which body the physics made, and what was printed.

namespace {

const char* const stone = "assets/models/smallstoneS/smallstone.obj";
const glm::vec3 somewhere(20.0f, 10.0f, -20.0f);

// None stands for a model that is filed in no list; the census has no entry for it.
enum class DrawList { None, Textured, Dynamic, Procedural, Lightmapped };

// How many entries each draw list and each kind of body has.
struct Census {
    std::map<DrawList, size_t> lists;
    std::map<std::string, int> bodies;
    size_t dynamicBodies = 0;
};

// Counts only, so two censuses can be compared after the lists themselves have changed. A body
// kind appears in the map only once at least one body has it.
Census takeCensus(const PhysicsHandler& physics)
{
    const WorldHandler& world = *game.world;
    Census census;
    census.lists = {{DrawList::Textured, world.texturedModels.size()},
                    {DrawList::Dynamic, world.dynamicModels.size()},
                    {DrawList::Procedural, world.proceduralModels.size()},
                    {DrawList::Lightmapped, world.lightmappedModels.size()}};
    for (const auto& [object, kind] : physics.bodyKinds) {
        ++census.bodies[kind];
    }
    census.dynamicBodies = world.dynamicBodies.size();
    return census;
}

// None would fall through to the lightmapped list, so callers have to rule it out first.
const std::vector<Drawable*>& listOf(DrawList list)
{
    const WorldHandler& world = *game.world;
    switch (list) {
    case DrawList::Textured: return world.texturedModels;
    case DrawList::Dynamic: return world.dynamicModels;
    case DrawList::Procedural: return world.proceduralModels;
    default: return world.lightmappedModels;
    }
}

// Each list grew by one where `grown` names it, the others not at all; the bodies by one of `kind`
// if it is given.
void expectGrowth(const Census& before, const Census& after, DrawList grown, const char* kind)
{
    for (const auto& [list, size] : after.lists) {
        // With None no list matches, so every one of them must have kept its size.
        EXPECT_EQ(size, before.lists.at(list) + (list == grown ? 1 : 0)) << "list " << static_cast<int>(list);
    }
    std::map<std::string, int> expectedBodies = before.bodies;
    if (kind != nullptr) {
        // A kind not seen before starts at 0 and becomes 1, just as the census counts it.
        // Comparing whole maps also catches an extra body of another kind.
        ++expectedBodies[kind];
    }
    EXPECT_EQ(after.bodies, expectedBodies);
}

// The model's matrix and material as its draw hands them to the texture shader.
struct Drawn {
    // The starting values are ones no test expects, so a uniform that could not be read makes the
    // comparison fail.
    glm::mat4 modelMatrix{0.0f};
    glm::vec3 materialCoefficients{-1.0f};
};

// Uniforms keep their values in the program after the draw, so they can be queried afterwards.
// They describe the last object drawn with this shader, which is why the draw and the queries
// belong together.
Drawn drawnWithTheTextureShader(Drawable& model)
{
    const Shader& shader = game.world->textureShader;
    model.draw(shader);
    Drawn drawn;
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, "modelMatrix"), glm::value_ptr(drawn.modelMatrix));
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, "materialCoefficients"),
                   glm::value_ptr(drawn.materialCoefficients));
    return drawn;
}

glm::vec3 originOf(const btCollisionObject& object)
{
    const btVector3& origin = object.getWorldTransform().getOrigin();
    return {origin.x(), origin.y(), origin.z()};
}

struct FlagCase {
    const char* label;
    VisualFlag flag;
    // A number rather than a bool, because values other than 0 and 1 are tried as well.
    int withPhysics;
    DrawList drawnIn;
    const char* bodyKind;   // the body made for it, or null
    const char* printed;
};

void PrintTo(const FlagCase& flagCase, std::ostream* out)
{
    *out << flagCase.label;
}

class VisualFlagGLTest : public GameTestContext, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(VisualFlagGLTest, FilesTheModelAndMakesTheBodyOfItsFlag)
{
    const FlagCase& c = GetParam();
    const Census before = takeCensus(physics());
    StdoutCapture capture;
    addModel(modelFiles, stone, somewhere, glm::vec3(2.0f), c.flag, c.withPhysics);
    EXPECT_EQ(capture.text(), c.printed);
    const Census after = takeCensus(physics());
    expectGrowth(before, after, c.drawnIn, c.bodyKind);

    // Skipped for None, for which there is no list to look in.
    if (c.drawnIn != DrawList::None) {
        // Drawn where it was placed, at its scale.
        ASSERT_EQ(listOf(c.drawnIn).size(), before.lists.at(c.drawnIn) + 1);
        const glm::mat4 placed = listOf(c.drawnIn).back()->getModelMatrix();
        // In a glm matrix the fourth column holds the translation. The first element of the first
        // column is the x scale, as the model is not rotated.
        EXPECT_EQ(glm::vec3(placed[3]), somewhere);
        EXPECT_EQ(placed[0].x, 2.0f);
    }
    if (c.bodyKind != nullptr) {
        // Bullet appends a new object to this array, so the last entry is the body just made.
        const btCollisionObjectArray& objects = physics().dynamicsWorld->getCollisionObjectArray();
        EXPECT_EQ(originOf(*objects[objects.size() - 1]), somewhere);
    }
    // A dynamic model's body joins the list that runs index-parallel to the dynamic models.
    EXPECT_EQ(after.dynamicBodies, before.dynamicBodies + (c.drawnIn == DrawList::Dynamic ? 1 : 0));
}

// A body is made only for static and dynamic models, and only when physics is exactly 1: a static
// model given 2 is drawn but gets none. A dynamic model without physics ends up in no list at all.
// The flags 1 and 5 are cast from numbers to reach the error message, which must appear with or
// without physics and leave the world unchanged.
const FlagCase flagCases[] = {
    {"texturedWithoutPhysics", VisualFlag::Textured, 0, DrawList::Textured, nullptr, ""},
    {"texturedNeverGetsABody", VisualFlag::Textured, 1, DrawList::Textured, nullptr, ""},
    {"staticWithoutPhysicsIsPlainTextured", VisualFlag::TexturedStatic, 0, DrawList::Textured, nullptr, ""},
    {"staticWithPhysics", VisualFlag::TexturedStatic, 1, DrawList::Textured, "Complex Static Model", ""},
    {"staticWithPhysicsOtherThanOne", VisualFlag::TexturedStatic, 2, DrawList::Textured, nullptr, ""},
    {"dynamicWithoutPhysicsIsNeverDrawn", VisualFlag::TexturedDynamic, 0, DrawList::None, nullptr, ""},
    {"dynamicWithPhysics", VisualFlag::TexturedDynamic, 1, DrawList::Dynamic, "Complex Dynamic Model", ""},
    {"proceduralWithoutPhysics", VisualFlag::Procedural, 0, DrawList::Procedural, nullptr, ""},
    {"proceduralNeverGetsABody", VisualFlag::Procedural, 1, DrawList::Procedural, nullptr, ""},
    {"lightmappedWithoutPhysics", VisualFlag::Lightmapped, 0, DrawList::Lightmapped, nullptr, ""},
    {"lightmappedNeverGetsABody", VisualFlag::Lightmapped, 1, DrawList::Lightmapped, nullptr, ""},
    {"flagOne", static_cast<VisualFlag>(1), 0, DrawList::None, nullptr,
     "(WorldHandler) Error adding Model. No such visual Flag: 1\n"},
    {"flagFiveWithPhysics", static_cast<VisualFlag>(5), 1, DrawList::None, nullptr,
     "(WorldHandler) Error adding Model. No such visual Flag: 5\n"},
};

INSTANTIATE_TEST_SUITE_P(Flags, VisualFlagGLTest, ::testing::ValuesIn(flagCases),
                         [](const auto& info) { return std::string(info.param.label); });

struct LightmappedCase {
    const char* label;
    int withPhysics;
    const char* bodyKind;
};

void PrintTo(const LightmappedCase& lightmapped, std::ostream* out)
{
    *out << lightmapped.label;
}

// Unlike the flag test above, this covers the factory that takes a lightmap image of its own and
// does make a static body when physics is asked for.
class LightmappedModelGLTest : public GameTestContext, public ::testing::WithParamInterface<LightmappedCase> {};

TEST_P(LightmappedModelGLTest, IsAlwaysLightmappedAndGetsABodyOnlyWithPhysics)
{
    const Census before = takeCensus(physics());
    StdoutCapture capture;
    addLightmappedModel(modelFiles, stone, "assets/models/lightmaps/bigstoneLightmap.jpg", somewhere,
                        glm::vec3(2.0f), GetParam().withPhysics);
    EXPECT_EQ(capture.text(), "");
    expectGrowth(before, takeCensus(physics()), DrawList::Lightmapped, GetParam().bodyKind);
    // The list holds Drawable pointers, so a cast is needed to reach the lightmap members. The
    // assertions that follow stop the test before a null pointer is used.
    const auto* model = dynamic_cast<const Model*>(game.world->lightmappedModels.back());
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->hasLightmap);
    EXPECT_GT(model->lightmap->width, 0) << "the lightmap image is loaded";
}

INSTANTIATE_TEST_SUITE_P(Physics, LightmappedModelGLTest,
                         ::testing::Values(LightmappedCase{"withoutPhysics", 0, nullptr},
                                           LightmappedCase{"withPhysics", 1, "Complex Static Model"}),
                         [](const auto& info) { return std::string(info.param.label); });

using GameObjectFactoriesGLTest = GameTestContext;

TEST_F(GameObjectFactoriesGLTest, AMineHangsItsModelEightUnitsBelowTheSphereAtAHundredthOfItsSize)
{
    addBomb(modelFiles, {10.0f, -25.0f, 10.0f}, 2.0f);
    const btCollisionObjectArray& objects = physics().dynamicsWorld->getCollisionObjectArray();
    const btCollisionObject* mine = objects[objects.size() - 1];
    // The lookup throws if the last body was never registered with a kind, which fails the test.
    EXPECT_EQ(physics().bodyKinds.at(mine), "Bomb");
    EXPECT_EQ(originOf(*mine), glm::vec3(10.0f, -25.0f, 10.0f));
    EXPECT_EQ(glm::vec3(game.world->geometriesByObject.at(mine)->getModelMatrix()[3]), glm::vec3(10.0f, -25.0f, 10.0f))
        << "its collision view is the sphere";

    const Drawn drawn = drawnWithTheTextureShader(*game.world->modelsByObject.at(mine));
    // glm takes its values column by column, so the last line written is the translation: y is -25
    // - 8 = -33, while x and z stay those of the sphere.
    const glm::mat4 expected(0.01f, 0.0f, 0.0f, 0.0f,   //
                             0.0f, 0.01f, 0.0f, 0.0f,   //
                             0.0f, 0.0f, 0.01f, 0.0f,   //
                             10.0f, -33.0f, 10.0f, 1.0f);
    EXPECT_EQ(drawn.modelMatrix, expected);
    EXPECT_EQ(drawn.materialCoefficients, glm::vec3(0.5f)) << "the model's own default";
}

TEST_F(GameObjectFactoriesGLTest, AStarfishLiesAtItsSphereAtAHundredthOfItsSizeInFullMaterial)
{
    // The radius does not enter the model's scale: 0.35 here and 2 for the mine both go with a
    // scale of 0.01.
    addStar(modelFiles, {36.0f, -38.0f, -41.5f}, 0.35f);
    const btCollisionObjectArray& objects = physics().dynamicsWorld->getCollisionObjectArray();
    const btCollisionObject* starfish = objects[objects.size() - 1];
    EXPECT_EQ(physics().bodyKinds.at(starfish), "Star");

    const Drawn drawn = drawnWithTheTextureShader(*game.world->modelsByObject.at(starfish));
    // Unlike the mine's, this translation equals the sphere's centre, with no offset.
    const glm::mat4 expected(0.01f, 0.0f, 0.0f, 0.0f,   //
                             0.0f, 0.01f, 0.0f, 0.0f,   //
                             0.0f, 0.0f, 0.01f, 0.0f,   //
                             36.0f, -38.0f, -41.5f, 1.0f);
    EXPECT_EQ(drawn.modelMatrix, expected);
    EXPECT_EQ(drawn.materialCoefficients, glm::vec3(1.0f));
}

TEST_F(GameObjectFactoriesGLTest, TheSecondFormOfAddModelSetsTheMaterial)
{
    // Three different values, so that swapped components would show. None of them matches the
    // default material on all three channels.
    addModel(modelFiles, stone, somewhere, glm::vec3(1.0f), VisualFlag::Textured, 0, glm::vec3(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(drawnWithTheTextureShader(*game.world->texturedModels.back()).materialCoefficients,
              glm::vec3(0.25f, 0.5f, 0.75f));
}

} // namespace
