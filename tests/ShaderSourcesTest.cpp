#include "assetgen/Lightmap.h"
#include "assetgen/SceneLight.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

// The shader files are complete GLSL programs, read by the game as they are, so the underwater look
// (cel bands, caustics, fog, the water's colours, the glow of self-lit texels) is written out in
// each file that draws with it, and the light the lightmaps were baked with is repeated where the
// lightmaps are read. These tests keep the copies in step: change the look in one, and they say
// where else it must change.

namespace {

namespace fs = std::filesystem;

struct Definition {
    std::string file;
    std::string text;  // without comments, white space folded
};

std::string withoutComments(const std::string& source)
{
    return std::regex_replace(std::regex_replace(source, std::regex(R"(/\*[\s\S]*?\*/)"), " "),
                              std::regex("//[^\n]*"), " ");
}

std::string folded(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            if (!result.empty() && result.back() != ' ') {
                result += ' ';
            }
        } else {
            result += c;
        }
    }
    while (!result.empty() && result.back() == ' ') {
        result.pop_back();
    }
    return result;
}

// The file's own top-level definitions by name: constants, structs and functions (not main, not
// the uniforms and in/out variables, which are the program's interface).
std::map<std::string, std::string> definitionsIn(const std::string& source)
{
    std::map<std::string, std::string> definitions;
    const std::string code = withoutComments(source);
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '{') {
            ++depth;
        } else if (code[i] == '}') {
            --depth;
        }
        // A statement ends at a semicolon, or at the brace that closes a function's body (a struct's
        // closing brace is followed by its semicolon).
        const size_t next = code.find_first_not_of(" \t\r\n", i + 1);
        const bool bodyEnds = code[i] == '}' && (next == std::string::npos || code[next] != ';');
        if (depth != 0 || (code[i] != ';' && !bodyEnds)) {
            continue;
        }
        const std::string statement = folded(code.substr(start, i + 1 - start));
        start = i + 1;
        std::smatch name;
        if (std::regex_search(statement, name, std::regex(R"(^const \w+ (\w+) =)"))
            || std::regex_search(statement, name, std::regex(R"(^struct (\w+) \{)"))
            || std::regex_search(statement, name, std::regex(R"(^\w+ (\w+) ?\([^)]*\) ?\{)"))) {
            if (name[1] != "main") {
                definitions[name[1]] = statement;
            }
        }
    }
    return definitions;
}

std::vector<fs::path> shaderFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(BRINE_SOURCE_DIR) / "assets/shader")) {
        if (entry.path().extension() == ".vert" || entry.path().extension() == ".frag") {
            files.push_back(entry.path());
        }
    }
    return files;
}

std::string definitionOf(const std::string& name, const std::string& shader)
{
    const auto definitions = definitionsIn(readFile(fs::path(BRINE_SOURCE_DIR) / "assets/shader" / shader));
    const auto found = definitions.find(name);
    return found == definitions.end() ? "" : found->second;
}

// The numbers of a constant's definition, such as the three of "const vec3 x = vec3(0.8, 0.9, 1.0);".
std::vector<float> numbersOf(const std::string& definition)
{
    std::vector<float> numbers;
    // After the type's name in a constructor such as vec3(...), whose digit is no value.
    std::string value = definition.substr(definition.find('=') + 1);
    value = value.substr(value.find('(') == std::string::npos ? 0 : value.find('('));
    const std::regex number(R"((\d+\.\d*|\d+))");
    for (std::sregex_iterator it(value.begin(), value.end(), number), end; it != end; ++it) {
        numbers.push_back(std::stof(it->str()));
    }
    return numbers;
}

TEST(ShaderSourcesTest, FindsTheSharedPartsOfTheUnderwaterLook)
{
    // The parser itself: these are defined in both lit fragment shaders.
    for (const char* name : {"celBands", "caustics", "underwater", "shallowWater", "deepWater", "selfLightGlow",
                             "fogDensity", "DirectionalLight"}) {
        EXPECT_NE(definitionOf(name, "texture.frag"), "") << name;
        EXPECT_NE(definitionOf(name, "lightmap.frag"), "") << name;
    }
    EXPECT_EQ(definitionOf("fogDensity", "procedural.frag"), definitionOf("fogDensity", "texture.frag"));
}

TEST(ShaderSourcesTest, WhatSeveralShadersDefineUnderOneNameIsWrittenAlikeInEach)
{
    std::map<std::string, std::vector<Definition>> byName;
    for (const fs::path& file : shaderFiles()) {
        for (const auto& [name, text] : definitionsIn(readFile(file))) {
            byName[name].push_back({fs::relative(file, fs::path(BRINE_SOURCE_DIR)).string(), text});
        }
    }
    for (const auto& [name, definitions] : byName) {
        for (const Definition& other : definitions) {
            EXPECT_EQ(other.text, definitions.front().text)
                << name << " differs between " << definitions.front().file << " and " << other.file;
        }
    }
}

TEST(ShaderSourcesTest, TheLightmapsAreReadWithTheLightTheyWereBakedWith)
{
    EXPECT_EQ(numbersOf(definitionOf("lightmapRange", "lightmap.frag")), std::vector<float>{lightmapRange});
    EXPECT_EQ(numbersOf(definitionOf("lampDistanceUnit", "texture.frag")), std::vector<float>{lampDistanceUnit});
    for (const char* shader : {"texture.frag", "lightmap.frag"}) {
        EXPECT_EQ(numbersOf(definitionOf("ambientLight", shader)),
                  (std::vector<float>{ambientLight.r, ambientLight.g, ambientLight.b}))
            << shader;
    }
}

} // namespace
