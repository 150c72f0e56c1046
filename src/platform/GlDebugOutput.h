#pragma once

#include "platform/Gl.h"

#include <string>

// One line per driver message: "OpenGL Error: <text> [Source = .., Type = .., Severity = .., ID = ..]".
std::string formatGlDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, const char* message);

// The debug-output callback; synchronous output makes it run inside the GL call that raised the message.
void GLAPIENTRY onGlDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                 const GLchar* message, const void* userParam);

// Registers onGlDebugMessage when the driver offers debug output; returns whether it did.
bool enableGlDebugOutput();
