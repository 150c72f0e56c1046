/*
 * Runs one test body over a table of OpenGL states, each row bringing the functions that set its
 * state two ways and read it back. Every reader returns a vector of floats, so switches, masks,
 * factors and offsets all compare through the same code. The calls act on the current context,
 * which must exist before any of them runs.
 */
#include "render/GlStateGuard.h"

#include "support/CheckedGlTestContext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Each state a pass may change under the guard, found one way and changed by the pass another:
// the guard takes nothing from it while it lives and puts it back as found when it goes.

namespace {

// The count must cover every value OpenGL writes for the name, since glGetIntegerv is not told the
// size. The enumerants read here are small enough for a float to hold exactly, so equality stays
// exact.
std::vector<float> integers(GLenum name, int count)
{
    std::vector<GLint> values(static_cast<size_t>(count));
    glGetIntegerv(name, values.data());
    return std::vector<float>(values.begin(), values.end());
}

std::vector<float> enabled(GLenum capability)
{
    return {glIsEnabled(capability) == GL_TRUE ? 1.0f : 0.0f};
}

// Colour and alpha factors are set separately, so all four are read; a guard that restored only
// the colour pair would otherwise pass.
std::vector<float> blendFactors()
{
    std::vector<float> factors;
    for (const GLenum name : {GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA}) {
        factors.push_back(integers(name, 1)[0]);
    }
    return factors;
}

std::vector<float> depthWrites()
{
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    return {mask == GL_TRUE ? 1.0f : 0.0f};
}

std::vector<float> polygonOffset()
{
    GLfloat factor = 0.0f;
    GLfloat units = 0.0f;
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
    return {factor, units};
}

// Plain function pointers, so the lambdas in the table cannot capture anything.
struct StateCase {
    const char* name;
    void (*found)();             // what the passes before left
    void (*pass)();              // what the pass under the guard sets
    std::vector<float> (*read)();
};

// GoogleTest finds this by overload and shows the row's name instead of the struct's raw bytes.
void PrintTo(const StateCase& state, std::ostream* stream)
{
    *stream << state.name;
}

// Switches appear in both directions, because a guard that simply forced one setting would pass
// one row and fail the other. The four blend factors found all differ, so restoring them in the
// wrong places shows.
const StateCase stateCases[] = {
    {"BlendOn", [] { glEnable(GL_BLEND); }, [] { glDisable(GL_BLEND); }, [] { return enabled(GL_BLEND); }},
    {"BlendOff", [] { glDisable(GL_BLEND); }, [] { glEnable(GL_BLEND); }, [] { return enabled(GL_BLEND); }},
    {"BlendFactors", [] { glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_DST_ALPHA, GL_CONSTANT_ALPHA, GL_ONE); },
     [] { glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE); }, blendFactors},
    {"DepthWritesOn", [] { glDepthMask(GL_TRUE); }, [] { glDepthMask(GL_FALSE); }, depthWrites},
    {"DepthWritesOff", [] { glDepthMask(GL_FALSE); }, [] { glDepthMask(GL_TRUE); }, depthWrites},
    {"PolygonModeLine", [] { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); },
     [] { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); }, [] { return integers(GL_POLYGON_MODE, 2); }},
    {"PolygonModeFill", [] { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); },
     [] { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); }, [] { return integers(GL_POLYGON_MODE, 2); }},
    {"PolygonOffsetFillOn", [] { glEnable(GL_POLYGON_OFFSET_FILL); }, [] { glDisable(GL_POLYGON_OFFSET_FILL); },
     [] { return enabled(GL_POLYGON_OFFSET_FILL); }},
    {"PolygonOffsetFillOff", [] { glDisable(GL_POLYGON_OFFSET_FILL); }, [] { glEnable(GL_POLYGON_OFFSET_FILL); },
     [] { return enabled(GL_POLYGON_OFFSET_FILL); }},
    {"PolygonOffset", [] { glPolygonOffset(1.5f, 3.0f); }, [] { glPolygonOffset(-1.0f, -2.0f); }, polygonOffset},
};

// Takes only the parameter interface, as TestWithParam would bring in a second Test base.
class GlStateGuardGLTest : public CheckedGlTestContext, public ::testing::WithParamInterface<StateCase> {};

TEST_P(GlStateGuardGLTest, PutsBackWhatThePassChanged)
{
    const StateCase& state = GetParam();
    state.found();
    const std::vector<float> found = state.read();
    state.pass();
    const std::vector<float> changed = state.read();
    ASSERT_NE(changed, found) << "the pass must change the state for the test to show anything";
    // The trial run above left the pass's setting behind; without this the guard would start from
    // that one.
    state.found();
    {
        // Needs a name: an unnamed temporary would be destroyed at the semicolon, before the pass
        // runs. The inner block ends its life ahead of the last read.
        const GlStateGuard restored;
        EXPECT_EQ(state.read(), found) << "taken as found";
        state.pass();
        EXPECT_EQ(state.read(), changed);
    }
    EXPECT_EQ(state.read(), found);
}

INSTANTIATE_TEST_SUITE_P(States, GlStateGuardGLTest, ::testing::ValuesIn(stateCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

} // namespace
