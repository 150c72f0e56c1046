#include "render/ModelFile.h"

#include "render/ModelFileCache.h"
#include "render/ModelFileSystem.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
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

namespace {

// What a stream of the model file system serves of the file at `path`.
std::string served(Assimp::IOSystem& files, const std::string& path, std::unique_ptr<Assimp::IOStream>& stream)
{
    stream.reset(files.Open(path.c_str()));
    if (stream == nullptr) {
        return "(not opened)";
    }
    std::string bytes(stream->FileSize(), '\0');
    stream->Read(bytes.data(), 1, bytes.size());
    return bytes;
}

struct NestedOpen {
    std::string name;
    std::string outer;   // the file opened first, and kept open
    std::string inner;   // the file opened while it is
    bool libraryGuard;   // the inner file gets the material that takes stray texture lines
};

void PrintTo(const NestedOpen& open, std::ostream* stream)
{
    *stream << open.name;
}

class ModelFileSystemTest : public ::testing::TestWithParam<NestedOpen> {};

// Only a Wavefront model's material libraries get the guard: another format's own files, such as a
// glTF model's binary buffer, are served byte for byte.
TEST_P(ModelFileSystemTest, GuardsOnlyTheLibrariesOfWavefrontModels)
{
    const NestedOpen& open = GetParam();
    ScratchDirectory scratch;
    const std::string outer = scratch.write(open.outer, "outer\n");
    const std::string inner = scratch.write(open.inner, "map_Kd stray.png\n");
    ModelFileSystem files;
    std::unique_ptr<Assimp::IOStream> outerStream;
    std::unique_ptr<Assimp::IOStream> innerStream;
    EXPECT_EQ(served(files, outer, outerStream), "outer\n") << "the first file is served as it is";
    const std::string innerBytes = served(files, inner, innerStream);
    if (open.libraryGuard) {
        EXPECT_TRUE(innerBytes.starts_with("newmtl ")) << innerBytes;
        EXPECT_TRUE(innerBytes.ends_with("\nmap_Kd stray.png\n")) << innerBytes;
    } else {
        EXPECT_EQ(innerBytes, "map_Kd stray.png\n");
    }
    innerStream.reset();
    outerStream.reset();
    EXPECT_EQ(served(files, inner, innerStream), "map_Kd stray.png\n") << "opened alone, no file is guarded";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelFileSystemTest,
    ::testing::Values(NestedOpen{"WavefrontLibrary", "model.obj", "model.mtl", true},
                      NestedOpen{"WavefrontInCapitals", "MODEL.OBJ", "model.mtl", true},
                      NestedOpen{"WavefrontLibraryOfAnyName", "model.obj", "materials.txt", true},
                      NestedOpen{"GltfBuffer", "model.gltf", "model.bin", false},
                      NestedOpen{"ColladaTexture", "model.dae", "model.mtl", false}),
    [](const ::testing::TestParamInfo<NestedOpen>& info) { return info.param.name; });

// A model directly under the root has the root for its directory: its import succeeds, prints
// nothing and is kept for every placement, like any other.
TEST(RootModelFileTest, ImportsOnceWithoutAMessage)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root: writes a model file directly under /";
    }
    const std::string path = "/brine-root-model-" + std::to_string(getpid()) + ".obj";
    {
        ScratchDirectory scratch;
        std::filesystem::copy_file(scratch.write("triangle.obj", triangle), path);
    }
    StdoutCapture capture;
    ModelFileCache cache;
    const auto first = cache.get(path);
    std::filesystem::remove(path);
    const auto second = cache.get(path);
    EXPECT_EQ(capture.text(), "");
    EXPECT_TRUE(first->imported);
    EXPECT_EQ(first->meshes.size(), 1u);
    EXPECT_EQ(first, second) << "kept, not imported again";
}

// The images are decoded on the importer thread, without a GL context: each image the materials
// name once however many name it, a missing one as an empty image, reported only by the models.
TEST(DecodedImagesTest, EachImageTheMaterialsNameIsDecodedOnce)
{
    ScratchDirectory scratch;
    const std::string path =
        scratch.write("model/model.obj", withLibrary + "usemtl blue\nf 1/1 2/2 3/3\n");
    scratch.write("model/model.mtl", redMaterial + "map_Ks missing.png\nnewmtl blue\nmap_Kd red.png\n");
    scratch.writePng("model/red.png", 2, 3, 3, std::vector<unsigned char>(18, 200));
    StdoutCapture capture;
    ModelFile file(path);
    EXPECT_TRUE(file.images.empty()) << "nothing decoded before it is asked for";
    file.decodeImages();
    EXPECT_EQ(capture.text(), "");
    ASSERT_EQ(file.images.size(), 2u);
    const DecodedImage& red = file.images.at("red.png");
    EXPECT_EQ(glm::ivec3(red.width, red.height, red.channels), glm::ivec3(2, 3, 3));
    EXPECT_EQ(red.pixels()[0], 200);
    EXPECT_TRUE(file.images.at("missing.png").empty());
}

} // namespace
