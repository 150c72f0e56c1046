/*
 * Builds a GL program from two source files and sets its uniforms by name. Construction runs
 * straight through reading, compiling and linking; a failure at any step is printed and the next
 * step still runs, so the constructor itself reports nothing to its caller. The setters act on
 * whichever program is current but look locations up in this one, which is why activate has to
 * come first.
 */
#include "render/Shader.h"

#include "platform/GlFeatures.h"

#include <glm/gtc/type_ptr.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

Shader::Shader(const char* vertexPath, const char* fragmentPath)
{
    std::string vertexSource;
    std::string fragmentSource;
    readSources(vertexPath, fragmentPath, vertexSource, fragmentSource);

    const GLuint vertex = compileStage(GL_VERTEX_SHADER, vertexSource, "VERTEX");
    const GLuint fragment = compileStage(GL_FRAGMENT_SHADER, fragmentSource, "FRAGMENT");
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    checkBuildStatus(id, "PROGRAM");
    // A shader attached to a program is only marked for deletion here; GL frees it once the
    // program lets go of it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

void Shader::readSources(const char* vertexPath, const char* fragmentPath,
                         std::string& vertexSource, std::string& fragmentSource)
{
    try {
        std::ifstream vertexFile;
        std::ifstream fragmentFile;
        // Streams do not throw by default; with these bits set, a file that cannot be opened lands
        // in the catch below.
        vertexFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
        fragmentFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
        vertexFile.open(vertexPath);
        fragmentFile.open(fragmentPath);
        std::stringstream vertexStream;
        std::stringstream fragmentStream;
        vertexStream << vertexFile.rdbuf();
        fragmentStream << fragmentFile.rdbuf();
        vertexFile.close();
        fragmentFile.close();
        // Assigned only after both files were read and closed, so a missing fragment file does not
        // leave a vertex source behind.
        vertexSource = vertexStream.str();
        fragmentSource = fragmentStream.str();
    } catch (const std::ios_base::failure&) {
        std::cout << "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ" << std::endl;
    }
}

GLuint Shader::compileStage(GLenum stage, const std::string& source, const std::string& kind)
{
    const GLuint shader = glCreateShader(stage);
    const std::string forThisGl = glFeatures::sourceForThisGl(source);
    // Points into `forThisGl`, which has to live until glShaderSource has copied the text. The
    // null length array there means the string ends at its terminator.
    const char* text = forThisGl.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    checkBuildStatus(shader, kind);
    return shader;
}

void Shader::checkBuildStatus(GLuint object, const std::string& kind)
{
    GLint success = 0;
    char log[1024] = {};
    const char* heading = nullptr;
    // The kind also selects the query: "PROGRAM" reads link status, and any other word is taken
    // for a shader stage, since programs and shaders have separate status and log calls.
    if (kind == "PROGRAM") {
        glGetProgramiv(object, GL_LINK_STATUS, &success);
        if (success) {
            return;
        }
        glGetProgramInfoLog(object, sizeof log, nullptr, log);
        heading = "ERROR::PROGRAM_LINKING_ERROR of type: ";
    } else {
        glGetShaderiv(object, GL_COMPILE_STATUS, &success);
        if (success) {
            return;
        }
        glGetShaderInfoLog(object, sizeof log, nullptr, log);
        heading = "ERROR::SHADER_COMPILATION_ERROR of type: ";
    }
    std::cout << heading << kind << "\n" << log << "\n -- --------------------------------------------------- -- "
              << std::endl;
}

void Shader::activate() const
{
    glUseProgram(id);
}

GLint Shader::location(const std::string& uniform) const
{
    // Gives -1 for a name that is not an active uniform, and GL silently ignores a set to -1, so a
    // misspelt name shows no error.
    return glGetUniformLocation(id, uniform.c_str());
}

void Shader::setUniformBool(const std::string& uniform, bool value) const
{
    glUniform1i(location(uniform), value ? 1 : 0);
}

void Shader::setUniformInt(const std::string& uniform, int value) const
{
    glUniform1i(location(uniform), value);
}

void Shader::setUniformFloat(const std::string& uniform, float value) const
{
    glUniform1f(location(uniform), value);
}

void Shader::setUniformVec2(const std::string& uniform, const glm::vec2& value) const
{
    glUniform2fv(location(uniform), 1, glm::value_ptr(value));
}

void Shader::setUniformVec3(const std::string& uniform, const glm::vec3& value) const
{
    glUniform3fv(location(uniform), 1, glm::value_ptr(value));
}

void Shader::setUniformMat3(const std::string& uniform, const glm::mat3& value) const
{
    // Not transposed: glm stores matrices column by column, as GL reads them.
    glUniformMatrix3fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::setUniformMat4(const std::string& uniform, const glm::mat4& value) const
{
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
