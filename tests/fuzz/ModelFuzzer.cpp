// libFuzzer target over the model import, the GL-free half of Model: each input is a Wavefront
// model and its material library, written to disk as "model.obj" and "model.mtl" and imported
// through ModelFile exactly as the game loads a model. An input holds the model, then the line
// "# model.mtl", then the library; without that line there is no library file. Besides the
// sanitizers' own findings, an input fails when it breaks one of the import's promises:
// - it prints nothing, or one "ERROR::ASSIMP:: " line and then leaves no meshes and no directory;
// - every index names a vertex of its mesh (the physics side reads the vertices through them).
// Memory that Assimp itself allocates and loses is not counted as a leak: Assimp 5.2.5 drops the
// mesh it is building when a face names a vertex the file does not have (the import then fails
// with its error line, as it should), and no code of ours can free it.
#include "render/ModelFile.h"

#include "fuzz/FuzzTarget.h"
#include "support/StdoutCapture.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view librarySeparator = "\n# model.mtl\n";

const std::filesystem::path& inputDirectory()
{
    static const std::filesystem::path directory = [] {
        const std::filesystem::path path = scratchPath("brine-model-fuzz");
        std::filesystem::create_directories(path);
        return path;
    }();
    return directory;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// Writes the model and, if the input has one, its library; returns the model's path.
std::string writeModel(std::string_view input)
{
    const std::filesystem::path model = inputDirectory() / "model.obj";
    const std::filesystem::path library = inputDirectory() / "model.mtl";
    const size_t separator = input.find(librarySeparator);
    writeFile(model, input.substr(0, separator));
    if (separator == std::string_view::npos) {
        std::filesystem::remove(library);
    } else {
        writeFile(library, input.substr(separator + librarySeparator.size()));
    }
    return model.string();
}

void requireOneErrorLineOrNone(const std::string& output, const ModelFile& file)
{
    if (output.empty()) {
        return;
    }
    require(output.starts_with("ERROR::ASSIMP:: "), "the only message is the importer's error");
    require(output.find('\n') == output.size() - 1, "the error is one line");
    require(file.meshes.empty() && file.directory.empty(), "a failed import leaves nothing");
}

void requireIndicesNameVertices(const ModelFile& file)
{
    for (const MeshData& mesh : file.meshes) {
        for (const unsigned int index : mesh.indices) {
            require(index < mesh.vertices.size(), "every index names a vertex of its mesh");
        }
    }
}

} // namespace

// Stacks without symbols name only the library, so this covers every allocation made in Assimp's
// code, and also what ModelFileSystem allocates when Assimp calls it; that all goes with the importer.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libassimp.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeModel(std::string_view(reinterpret_cast<const char*>(data), size));
    StdoutCapture capture;
    const ModelFile file(path);
    file.printFailure();
    requireOneErrorLineOrNone(capture.text(), file);
    requireIndicesNameVertices(file);
    return 0;
}
