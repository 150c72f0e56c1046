/*
 * Builds the particle program once, in the constructor, from its two source files; activate then
 * puts it in use. Construction needs a current GL context.
 */
#include "effects/ParticleShader.h"

#include "render/Shader.h"

ParticleShader::ParticleShader()
{
    std::string vertexSource;
    std::string fragmentSource;
    Shader::readSources("assets/shader/particle_system/particleSystem.vert",
                        "assets/shader/particle_system/particleSystem.frag", vertexSource, fragmentSource);

    const GLuint vertex = Shader::compileStage(GL_VERTEX_SHADER, vertexSource, "VERTEX");
    const GLuint fragment = Shader::compileStage(GL_FRAGMENT_SHADER, fragmentSource, "FRAGMENT");
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    // Bindings take effect only at the next link. The matrix is bound by its first location and
    // takes up 1 to 4, so the next free one is 5.
    glBindAttribLocation(id, 0, "position");
    glBindAttribLocation(id, 1, "modelViewMatrix");
    glBindAttribLocation(id, 5, "texOffsets");
    glBindAttribLocation(id, 6, "blendFacotr");
    glLinkProgram(id);
    Shader::checkBuildStatus(id, "PROGRAM");
    // Still attached, the stages are only marked for deletion; GL frees them along with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

void ParticleShader::activate() const
{
    glUseProgram(id);
}
