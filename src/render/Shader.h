#pragma once

#include "platform/Gl.h"
#include <glm/glm.hpp>

#include <string>

// A linked GLSL program built from a vertex and a fragment file. Uniforms are looked up by name
// on every set; the caller activates the program first.
class Shader {
public:
    Shader(const char* vertexPath, const char* fragmentPath);

    void activate() const;

    void setUniformBool(const std::string& uniform, bool value) const;
    void setUniformInt(const std::string& uniform, int value) const;
    void setUniformFloat(const std::string& uniform, float value) const;
    void setUniformVec2(const std::string& uniform, const glm::vec2& value) const;
    void setUniformVec3(const std::string& uniform, const glm::vec3& value) const;
    void setUniformMat3(const std::string& uniform, const glm::mat3& value) const;
    void setUniformMat4(const std::string& uniform, const glm::mat4& value) const;

    // Prints the info log of a failed compile ("VERTEX", "FRAGMENT") or link ("PROGRAM").
    static void checkBuildStatus(GLuint object, const std::string& kind);

    // Compiles one stage and checks it under `kind`; the caller deletes the returned shader object.
    static GLuint compileStage(GLenum stage, const std::string& source, const std::string& kind);

    // Reads both files whole; on any failure prints the read-failure line and leaves both empty.
    static void readSources(const char* vertexPath, const char* fragmentPath,
                            std::string& vertexSource, std::string& fragmentSource);

    GLuint id = 0;          // the program, created even when the build fails
    std::string name = "Shader";

private:
    GLint location(const std::string& uniform) const;
};
