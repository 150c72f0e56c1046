#include "render/ModelFile.h"

#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Model files that players and modders break by hand, imported without a GL context. Each one
// loads without a message: its one triangle, with the images its material names. All rows but
// ByteOrderMarkThenMaterial made Assimp 5.2.5 crash before the import served the files itself (see
// ModelFileSystem); that one shows the guard keeps a marked library's first material.

namespace {

const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nusemtl red\nf 1/1 2/2 3/3\n";
const std::string withLibrary = "mtllib model.mtl\n" + triangle;
const std::string redMaterial = "newmtl red\nmap_Kd red.png\n";

std::string utf16(const std::string& ascii)
{
    std::string wide = "\xFF\xFE";
    for (const char c : ascii) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

struct MalformedModel {
    std::string name;
    std::string model;
    std::optional<std::string> library;  // model.mtl beside model.obj, if any
    std::vector<std::string> images;     // what the triangle's material names, in order
};

void PrintTo(const MalformedModel& model, std::ostream* stream)
{
    *stream << model.name;
}

std::vector<MalformedModel> malformedModels()
{
    return {
        {"DiffuseMapBeforeFirstMaterial", withLibrary, "map_Kd nothing.png\n" + redMaterial, {"red.png"}},
        {"BumpMapBeforeFirstMaterial", withLibrary, "bump bumps.png\n" + redMaterial, {"red.png"}},
        {"NormalMapBeforeFirstMaterial", withLibrary, "norm normals.png\n" + redMaterial, {"red.png"}},
        {"DisplacementBeforeFirstMaterial", withLibrary, "disp heights.png\n" + redMaterial, {"red.png"}},
        {"TextureLineOnly", withLibrary, "map_Ks shine.png\n", {}},
        // Assimp drops a UTF-8 mark before it parses: the line after it is the library's first.
        {"ByteOrderMarkThenTextureLine", withLibrary, "\xEF\xBB\xBFmap_Kd nothing.png\n" + redMaterial, {"red.png"}},
        {"ByteOrderMarkThenMaterial", withLibrary, "\xEF\xBB\xBF" + redMaterial, {"red.png"}},
        // Assimp does not understand UTF-16; its material is lost, but the model loads.
        {"Utf16Library", withLibrary, utf16(redMaterial), {}},
        // The model read once more as a library: its own texture line comes before any material.
        {"ModelIsItsOwnLibrary", "mtllib model.obj\nmap_Kd nothing.png\n" + triangle, std::nullopt, {}},
    };
}

class ModelFileTest : public ::testing::TestWithParam<MalformedModel> {};

TEST_P(ModelFileTest, LoadsWithoutAMessage)
{
    const MalformedModel& malformed = GetParam();
    ScratchDirectory scratch;
    const std::string path = scratch.write("model/model.obj", malformed.model);
    if (malformed.library) {
        scratch.write("model/model.mtl", *malformed.library);
    }

    StdoutCapture capture;
    const ModelFile file(path);
    EXPECT_EQ(capture.text(), "");
    ASSERT_EQ(file.meshes.size(), 1u);
    EXPECT_EQ(file.meshes[0].indices, (std::vector<unsigned int>{0, 1, 2}));
    std::vector<std::string> images;
    for (const TextureReference& texture : file.meshes[0].textures) {
        images.push_back(texture.path);
    }
    EXPECT_EQ(images, malformed.images);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelFileTest, ::testing::ValuesIn(malformedModels()),
                         [](const ::testing::TestParamInfo<MalformedModel>& info) { return info.param.name; });

} // namespace
