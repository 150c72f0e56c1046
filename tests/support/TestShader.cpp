/*
 * Stores both sources under fixed names, so a later call with the same directory overwrites them.
 */
#include "support/TestShader.h"

Shader makeTestShader(const ScratchDirectory& scratch, const std::string& vertexSource,
                      const std::string& fragmentSource)
{
    const std::string vertexPath = scratch.write("test.vert", vertexSource);
    const std::string fragmentPath = scratch.write("test.frag", fragmentSource);
    return Shader(vertexPath.c_str(), fragmentPath.c_str());
}
