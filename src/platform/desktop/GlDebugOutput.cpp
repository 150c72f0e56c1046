/*
 * Prints the driver's OpenGL debug messages to standard output, one line each. enableGlDebugOutput
 * registers onGlDebugMessage, which drops two ids and hands the rest to formatGlDebugMessage,
 * where the three name functions turn enum values into words. A context must be current and its
 * functions loaded before the registration.
 */
#include "platform/GlDebugOutput.h"

#include <iostream>

namespace {

// Two informational ids that some drivers send for every buffer upload; they carry nothing useful.
constexpr GLuint bufferDetailsId = 131185;
constexpr GLuint bufferMemoryId = 131218;

// The AMD values come from the older AMD_debug_output extension, whose one category stands for
// source and type together. GL_DEBUG_CATEGORY_DEPRECATION_AMD, for example, gives "Unknown" here
// but "Deprecated Behavior" in typeName.
const char* sourceName(GLenum source)
{
    switch (source) {
    case GL_DEBUG_SOURCE_API:
    case GL_DEBUG_CATEGORY_API_ERROR_AMD: return "API";
    case GL_DEBUG_SOURCE_WINDOW_SYSTEM:
    case GL_DEBUG_CATEGORY_WINDOW_SYSTEM_AMD: return "Window System";
    case GL_DEBUG_SOURCE_SHADER_COMPILER:
    case GL_DEBUG_CATEGORY_SHADER_COMPILER_AMD: return "Shader Compiler";
    case GL_DEBUG_SOURCE_THIRD_PARTY: return "Third Party";
    case GL_DEBUG_SOURCE_APPLICATION:
    case GL_DEBUG_CATEGORY_APPLICATION_AMD: return "Application";
    case GL_DEBUG_SOURCE_OTHER:
    case GL_DEBUG_CATEGORY_OTHER_AMD: return "Other";
    default: return "Unknown";
    }
}

const char* typeName(GLenum type)
{
    switch (type) {
    case GL_DEBUG_TYPE_ERROR: return "Error";
    case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR:
    case GL_DEBUG_CATEGORY_DEPRECATION_AMD: return "Deprecated Behavior";
    case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR:
    case GL_DEBUG_CATEGORY_UNDEFINED_BEHAVIOR_AMD: return "Undefined Behavior";
    case GL_DEBUG_TYPE_PORTABILITY: return "Portability";
    case GL_DEBUG_TYPE_PERFORMANCE:
    case GL_DEBUG_CATEGORY_PERFORMANCE_AMD: return "Performance";
    case GL_DEBUG_TYPE_OTHER:
    case GL_DEBUG_CATEGORY_OTHER_AMD: return "Other";
    default: return "Unknown";
    }
}

const char* severityName(GLenum severity)
{
    switch (severity) {
    case GL_DEBUG_SEVERITY_HIGH: return "High";
    case GL_DEBUG_SEVERITY_MEDIUM: return "Medium";
    case GL_DEBUG_SEVERITY_LOW: return "Low";
    default: return "Unknown";
    }
}

} // namespace

// The message must be a null-terminated string, never null, as it is appended to a std::string.
std::string formatGlDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, const char* message)
{
    return std::string("OpenGL Error: ") + message + " [Source = " + sourceName(source) + ", Type = "
        + typeName(type) + ", Severity = " + severityName(severity) + ", ID = " + std::to_string(id) + "]";
}

void GLAPIENTRY onGlDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei /*length*/,
                                 const GLchar* message, const void* /*userParam*/)
{
    if (id == bufferDetailsId || id == bufferMemoryId) {
        return;
    }
    std::cout << formatGlDebugMessage(source, type, id, severity, message) << std::endl;
}

bool enableGlDebugOutput()
{
    // The pointer stays null when the loader did not find the function in this context; calling it
    // would crash.
    if (glDebugMessageCallback == nullptr) {
        return false;
    }
    glDebugMessageCallback(onGlDebugMessage, nullptr);
    // Synchronous output runs the callback inside the GL call that caused the message, on that
    // call's thread, so a breakpoint there shows the caller.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    return true;
}
