/*
 * Builds Shader objects in a real GL context from source files that each test writes first, then
 * checks them from outside. What GL holds is read back through the public program id, and what the
 * constructor prints is caught with StdoutCapture. The two sources at the top are the good pair
 * that most tests share; the failure tests replace one of them with a bad, missing or empty file.
 * The fixture keeps the files in one directory and deletes it after each test.
 */
#include "render/Shader.h"

#include "support/GlTestContext.h"
#include "support/StdoutCapture.h"

#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Both matrices feed the outputs, and normal goes on to the fragment stage, because a linker may
// drop a uniform that has no effect. Its location would then be -1 and the readback in the setter
// test would fail.
const char* const vertexSource = R"(#version 430 core
layout(location = 0) in vec3 position;
uniform mat4 modelMatrix;
uniform mat3 normalMatrix;
out vec3 normal;
void main() {
    normal = normalMatrix * vec3(0.0, 0.0, 1.0);
    gl_Position = modelMatrix * vec4(position, 1.0);
}
)";

// Each uniform here takes part in fragColor for the same reason; the faint 0.001 * normal term is
// what keeps normalMatrix in use.
const char* const fragmentSource = R"(#version 430 core
in vec3 normal;
uniform vec3 color;
uniform float strength;
uniform int mode;
uniform bool enabled;
out vec4 fragColor;
void main() {
    fragColor = enabled ? vec4(color * strength + 0.001 * normal, float(mode)) : vec4(0.0);
}
)";

// Compared byte for byte with the printed line, so the spaces at both ends count.
const std::string dashedLine = " -- --------------------------------------------------- -- ";

class ShaderGLTest : public GlTestContext {
protected:
    void TearDown() override
    {
        // remove_all accepts a directory that was never created, so a test need not write a file.
        fs::remove_all(directory);
        GlTestContext::TearDown();
    }

    // Creates the directory on first use and returns the full path. A second write under the same
    // name replaces the first.
    std::string write(const std::string& name, const std::string& text)
    {
        fs::create_directories(directory);
        const fs::path file = directory / name;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is handed to Shader.
        std::ofstream(file) << text;
        return file.string();
    }

    // The process id keeps test processes that run at the same time out of each other's files:
    // process 4242 uses brine-shader-4242.
    fs::path directory = fs::temp_directory_path() / ("brine-shader-" + std::to_string(getpid()));
};

TEST_F(ShaderGLTest, AGoodPairBuildsSilently)
{
    const std::string vertex = write("a.vert", vertexSource);
    const std::string fragment = write("a.frag", fragmentSource);
    // Starts after the files are written, so it holds just what the constructor prints.
    StdoutCapture capture;
    const Shader shader(vertex.c_str(), fragment.c_str());
    EXPECT_EQ(capture.text(), "");
    GLint linked = 0;
    glGetProgramiv(shader.id, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
}

TEST_F(ShaderGLTest, TwoShadersFromOnePairAreTwoPrograms)
{
    const std::string vertex = write("a.vert", vertexSource);
    const std::string fragment = write("a.frag", fragmentSource);
    const Shader first(vertex.c_str(), fragment.c_str());
    const Shader second(vertex.c_str(), fragment.c_str());
    EXPECT_NE(first.id, second.id);
}

TEST_F(ShaderGLTest, SettersChangeWhatTheProgramHolds)
{
    const std::string vertex = write("a.vert", vertexSource);
    const std::string fragment = write("a.frag", fragmentSource);
    const Shader shader(vertex.c_str(), fragment.c_str());
    // The setters write to the current program, so this must come before them.
    shader.activate();
    // The sum has 2 on the diagonal and (1, 2, 3, 2) as its last column. As it is not symmetric,
    // an upload that swapped rows and columns would be noticed.
    const glm::mat4 model = glm::mat4(2.0f) + glm::mat4(glm::vec4(0.0f), glm::vec4(0.0f), glm::vec4(0.0f),
                                                        glm::vec4(1.0f, 2.0f, 3.0f, 0.0f));
    const glm::mat3 normal(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f);
    shader.setUniformMat4("modelMatrix", model);
    shader.setUniformMat3("normalMatrix", normal);
    shader.setUniformVec3("color", {0.25f, 0.5f, 0.75f});
    shader.setUniformFloat("strength", 1.5f);
    shader.setUniformInt("mode", 7);
    shader.setUniformBool("enabled", true);

    // Each readback starts from a value other than the one expected, so a query that writes
    // nothing fails. Floats can be compared exactly because 0.25, 0.5, 0.75 and 1.5 have exact
    // binary forms.
    glm::mat4 readModel(0.0f);
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, "modelMatrix"), glm::value_ptr(readModel));
    EXPECT_EQ(readModel, model);
    glm::mat3 readNormal(0.0f);
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, "normalMatrix"), glm::value_ptr(readNormal));
    EXPECT_EQ(readNormal, normal);
    glm::vec3 readColor(0.0f);
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, "color"), glm::value_ptr(readColor));
    EXPECT_EQ(readColor, glm::vec3(0.25f, 0.5f, 0.75f));
    float readStrength = 0.0f;
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, "strength"), &readStrength);
    EXPECT_EQ(readStrength, 1.5f);
    GLint readMode = 0;
    glGetUniformiv(shader.id, glGetUniformLocation(shader.id, "mode"), &readMode);
    EXPECT_EQ(readMode, 7);
    GLint readEnabled = 0;
    glGetUniformiv(shader.id, glGetUniformLocation(shader.id, "enabled"), &readEnabled);
    EXPECT_EQ(readEnabled, 1);
    // False is tested after true because a fresh uniform is already 0, and a setter that did
    // nothing would pass.
    shader.setUniformBool("enabled", false);
    glGetUniformiv(shader.id, glGetUniformLocation(shader.id, "enabled"), &readEnabled);
    EXPECT_EQ(readEnabled, 0);
}

TEST_F(ShaderGLTest, UnknownUniformIsIgnoredSilently)
{
    const std::string vertex = write("a.vert", vertexSource);
    const std::string fragment = write("a.frag", fragmentSource);
    const Shader shader(vertex.c_str(), fragment.c_str());
    // With no current program GL would raise an error for the setter calls themselves, and the
    // last check would fail.
    shader.activate();
    StdoutCapture capture;
    shader.setUniformFloat("misspelt", 1.0f);
    shader.setUniformMat4("notThere", glm::mat4(1.0f));
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderGLTest, SettingWithoutActivatingHitsTheCurrentProgram)
{
    const std::string vertex = write("a.vert", vertexSource);
    const std::string fragment = write("a.frag", fragmentSource);
    const Shader current(vertex.c_str(), fragment.c_str());
    const Shader other(vertex.c_str(), fragment.c_str());
    current.activate();
    // The value lands in `current` although the call is made on `other`: callers must activate a
    // shader before they set its uniforms.
    other.setUniformFloat("strength", 3.0f);  // same layout, so the location is valid in `current`
    float value = 0.0f;
    glGetUniformfv(current.id, glGetUniformLocation(current.id, "strength"), &value);
    EXPECT_EQ(value, 3.0f);
}

TEST_F(ShaderGLTest, CompileFailurePrintsHeadingKindLogAndDashedLine)
{
    const std::string vertex = write("a.vert", vertexSource);
    const std::string fragment = write("bad.frag", "#version 430 core\nvoid main() { this is not glsl; }\n");
    StdoutCapture capture;
    const Shader shader(vertex.c_str(), fragment.c_str());
    const std::string text = capture.text();
    const std::string heading = "ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT\n";
    const size_t at = text.find(heading);
    ASSERT_NE(at, std::string::npos) << text;
    // The search starts right after the heading. With an empty log the newline before the dashes
    // would sit exactly at that point, so the greater-than check below demands at least one
    // character of log.
    const size_t logEnd = text.find("\n" + dashedLine + "\n", at + heading.size());
    ASSERT_NE(logEnd, std::string::npos) << text;
    EXPECT_GT(logEnd, at + heading.size()) << "the driver's log stands between heading and dashes";
    // The constructor goes on to link after a failed compile, so both errors are expected, while
    // the good vertex shader must not be blamed.
    EXPECT_NE(text.find("ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("of type: VERTEX"), std::string::npos) << text;
}

TEST_F(ShaderGLTest, MissingFileIsReportedOnceAndTheEmptyBuildFails)
{
    const std::string fragment = write("a.frag", fragmentSource);
    StdoutCapture capture;
    const Shader shader((directory / "missing.vert").c_str(), fragment.c_str());
    const std::string text = capture.text();
    const std::string readFailure = "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ\n";
    // rfind with position 0 matches only at the very start, so the read failure must be printed
    // before anything else. The next search begins behind it and finds any repeat.
    ASSERT_EQ(text.rfind(readFailure, 0), 0u) << text;
    EXPECT_EQ(text.find(readFailure, readFailure.size()), std::string::npos) << "reported once";
    EXPECT_NE(text.find("ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n"), std::string::npos) << text;
    // Starts as GL_TRUE so that GL_FALSE can only come from the query.
    GLint linked = GL_TRUE;
    glGetProgramiv(shader.id, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_FALSE);
    // A failed link still leaves a program object with a valid id.
    EXPECT_NE(shader.id, 0u);
}

TEST_F(ShaderGLTest, EmptyFileIsNotAReadFailure)
{
    const std::string vertex = write("empty.vert", "");
    const std::string fragment = write("a.frag", fragmentSource);
    StdoutCapture capture;
    const Shader shader(vertex.c_str(), fragment.c_str());
    // Only the read message is ruled out; compile or link errors from the empty source are
    // allowed.
    EXPECT_EQ(capture.text().find("FILE_NOT_SUCCESFULLY_READ"), std::string::npos) << capture.text();
}

} // namespace
