// Uses each library of the browser build once, built for wasm and run under node: scripts/web-deps
// builds and runs it after building the libraries. Prints what it checked; exits non-zero when a
// check fails. The font comes in with emcc's --embed-file.
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <btBulletDynamicsCommon.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <imgui.h>
#include <imgui_freetype.h>
#include <sndfile.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// FreeType and ImGui's atlas both open this path, so the embedded font must be mounted exactly
// here.
constexpr const char* fontPath = "/fonts/LiberationSans-Regular.ttf";

// What a check hands to main. The detail is printed on success too, so it holds measured values as
// well as reasons for failure.
struct Outcome {
    bool passed;
    std::string detail;
};

// Counts the pixels that are more than half covered, taking one grey byte per pixel, as
// FT_LOAD_RENDER draws them by default.
int inkedPixels(const FT_Bitmap& bitmap)
{
    int inked = 0;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // Rows lie `pitch` bytes apart, which can be more than `width`; the padding after a row is
        // not counted.
        const unsigned char* line = bitmap.buffer + row * bitmap.pitch;
        inked += static_cast<int>(std::count_if(line, line + bitmap.width, [](unsigned char value) {
            return value > 128;
        }));
    }
    return inked;
}

// Takes one glyph from the font file to pixels. The ink count matters because a bitmap of the
// right size could still be blank.
Outcome checkFreeType()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return {false, "FT_Init_FreeType failed"};
    }
    FT_Face face = nullptr;
    // Holds unless the face opens; each later branch replaces the detail.
    Outcome outcome{false, std::string("cannot open ") + fontPath};
    if (FT_New_Face(library, fontPath, 0, &face) == 0) {
        // A width of 0 means the same as the height, so the glyph is scaled to 32 px both ways.
        FT_Set_Pixel_Sizes(face, 0, 32);
        if (FT_Load_Char(face, 'A', FT_LOAD_RENDER) != 0) {
            outcome.detail = "cannot render 'A'";
        } else {
            // The bitmap belongs to the face's glyph slot, so it has to be measured before
            // FT_Done_Face.
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            const int inked = inkedPixels(bitmap);
            outcome.passed = bitmap.width > 10 && bitmap.rows > 10 && inked > 20;
            outcome.detail = std::string(face->family_name) + " 'A' at 32 px: " + std::to_string(bitmap.width) + "x" +
                             std::to_string(bitmap.rows) + " bitmap, " + std::to_string(inked) + " inked pixels";
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return outcome;
}

Outcome checkAssimp()
{
    // A unit quad; triangulated it is two triangles.
    const std::string quad = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1 4//1\n";
    Assimp::Importer importer;
    // Memory has no file extension to tell the format by, so the "obj" hint does it. The importer
    // keeps ownership of the scene.
    const aiScene* scene = importer.ReadFileFromMemory(quad.data(), quad.size(), aiProcess_Triangulate, "obj");
    if (scene == nullptr || scene->mNumMeshes != 1) {
        return {false, std::string("the quad did not import: ") + importer.GetErrorString()};
    }
    const aiMesh& mesh = *scene->mMeshes[0];
    // Starts below every coordinate of the quad, so a highest value of 1 must come from an
    // imported vertex.
    aiVector3D highest(-1, -1, -1);
    for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
        highest.x = std::max(highest.x, mesh.mVertices[i].x);
        highest.y = std::max(highest.y, mesh.mVertices[i].y);
    }
    // The order matters: the face count is tested before the first face is read, and HasNormals
    // before the first normal.
    const bool quadRight = mesh.mNumFaces == 2 && mesh.mFaces[0].mNumIndices == 3 && highest.x == 1 &&
                           highest.y == 1 && mesh.HasNormals() && mesh.mNormals[0].z == 1;
    // Put into text now, because the next read on this importer frees the scene that `mesh` refers
    // to.
    const std::string quadDetail = "OBJ quad from memory: " + std::to_string(mesh.mNumFaces) + " triangles, " +
                                   std::to_string(mesh.mNumVertices) + " vertices";
    // A face naming vertices that are not there makes Assimp throw inside; it must come back as an
    // error, which needs Assimp built to catch.
    const std::string broken = "v 0 0 0\nf 1 2 3\n";
    const bool brokenRefused = importer.ReadFileFromMemory(broken.data(), broken.size(), 0, "obj") == nullptr &&
                               *importer.GetErrorString() != '\0';
    const std::string brokenDetail =
        brokenRefused ? "refused: " + std::string(importer.GetErrorString()) : std::string("accepted");
    return {quadRight && brokenRefused, quadDetail + "; a broken OBJ " + brokenDetail};
}

// A growing block of memory that libsndfile writes a WAV file into and reads it back from.
struct MemoryFile {
    std::vector<unsigned char> bytes;
    // One cursor serves both reading and writing, so it stands wherever the last call left it.
    sf_count_t position = 0;
};

// libsndfile passes back the pointer given to sf_open_virtual, which must therefore be a
// MemoryFile.
MemoryFile& fileOf(void* userData)
{
    return *static_cast<MemoryFile*>(userData);
}

// The lambdas capture nothing, so they convert to the plain function pointers libsndfile wants;
// their state arrives through `file`.
SF_VIRTUAL_IO memoryIo()
{
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* file) -> sf_count_t { return static_cast<sf_count_t>(fileOf(file).bytes.size()); };
    io.seek = [](sf_count_t offset, int whence, void* file) -> sf_count_t {
        MemoryFile& memory = fileOf(file);
        const auto size = static_cast<sf_count_t>(memory.bytes.size());
        // Anything but SEEK_SET and SEEK_CUR counts from the end: in 100 bytes, offset -10 from
        // there gives position 90.
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? memory.position : size;
        memory.position = base + offset;
        return memory.position;
    };
    io.read = [](void* destination, sf_count_t count, void* file) -> sf_count_t {
        MemoryFile& memory = fileOf(file);
        const auto size = static_cast<sf_count_t>(memory.bytes.size());
        // Clamped at 0 for a cursor past the end. With 100 bytes, a read of 20 at position 90
        // takes 10, and one at 120 takes none.
        const sf_count_t available = std::max<sf_count_t>(0, size - memory.position);
        const sf_count_t taken = std::min(count, available);
        std::memcpy(destination, memory.bytes.data() + memory.position, static_cast<size_t>(taken));
        memory.position += taken;
        return taken;
    };
    io.write = [](const void* source, sf_count_t count, void* file) -> sf_count_t {
        MemoryFile& memory = fileOf(file);
        const size_t end = static_cast<size_t>(memory.position + count);
        // Grows but never shrinks: rewriting 4 bytes near the start, as for a header's length
        // field, must keep the samples behind them. Bytes skipped by a seek past the end become
        // zeros.
        memory.bytes.resize(std::max(memory.bytes.size(), end));
        std::memcpy(memory.bytes.data() + memory.position, source, static_cast<size_t>(count));
        memory.position += count;
        return count;
    };
    io.tell = [](void* file) -> sf_count_t { return fileOf(file).position; };
    return io;
}

// Writes 16-bit mono samples as a WAV file into memory; false when libsndfile refuses.
bool writeWav(const std::vector<short>& samples, int sampleRate, MemoryFile& file)
{
    SF_VIRTUAL_IO io = memoryIo();
    SF_INFO format{};
    format.samplerate = sampleRate;
    format.channels = 1;
    format.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* writer = sf_open_virtual(&io, SFM_WRITE, &format, &file);
    if (writer == nullptr) {
        return false;
    }
    const sf_count_t written = sf_writef_short(writer, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing comes first in the condition, so the writer is closed even after a short write. It
    // also completes the header, so the bytes are a finished WAV only from here on.
    return sf_close(writer) == 0 && written == static_cast<sf_count_t>(samples.size());
}

// Reads the WAV file in memory from its start, as the game reads its sounds.
std::vector<short> readWav(MemoryFile& file, SF_INFO& info)
{
    SF_VIRTUAL_IO io = memoryIo();
    // Writing left the cursor elsewhere, and the header is at the start.
    file.position = 0;
    SNDFILE* reader = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (reader == nullptr) {
        return {};
    }
    // Opening filled in `info`. One short per frame is enough because the file is mono.
    std::vector<short> samples(static_cast<size_t>(info.frames));
    // Cut to what was really read, so a short read shows up as a difference in length.
    samples.resize(static_cast<size_t>(sf_readf_short(reader, samples.data(), info.frames)));
    sf_close(reader);
    return samples;
}

// Sends a ramp through writeWav and readWav and expects the identical samples back, which 16-bit
// PCM allows as it loses nothing.
Outcome checkSndfile()
{
    std::vector<short> ramp(441);
    for (size_t i = 0; i < ramp.size(); ++i) {
        // Runs from -14000 to 440 * 64 - 14000 = 14160, covering both signs. The unsigned
        // difference wraps for small i, and the cast to short brings back the negative value.
        ramp[i] = static_cast<short>(i * 64 - 14000);
    }
    MemoryFile file;
    if (!writeWav(ramp, 22050, file)) {
        return {false, std::string("cannot write a WAV: ") + sf_strerror(nullptr)};
    }
    // Zeroed because libsndfile expects format 0 when it opens a file for reading.
    SF_INFO info{};
    const std::vector<short> samples = readWav(file, info);
    // The mask leaves only the container type, without the sample encoding.
    const bool passed = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV && info.samplerate == 22050 &&
                        info.channels == 1 && samples == ramp;
    return {passed, std::string(sf_version_string()) + ": " + std::to_string(file.bytes.size()) +
                        "-byte WAV from memory, " + std::to_string(samples.size()) + " frames at " +
                        std::to_string(info.samplerate) + " Hz " +
                        (samples == ramp ? "as written" : "differing from what was written")};
}

// A sphere dropped from 10 m onto the ground: after one second it has fallen about 4.9 m, after
// five it rests on the ground.
Outcome checkBullet()
{
    // The world keeps pointers to these four, so they are declared before it and destroyed after
    // it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));

    btStaticPlaneShape groundShape(btVector3(0, 1, 0), 0);
    // Mass 0 makes the body static: it holds the sphere up and does not fall itself.
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
    world.addRigidBody(&ground);

    const btScalar radius = 0.5f;
    btSphereShape sphereShape(radius);
    btVector3 inertia;
    sphereShape.calculateLocalInertia(1, inertia);
    btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 10, 0)));
    btRigidBody sphere(btRigidBody::btRigidBodyConstructionInfo(1, &motion, &sphereShape, inertia));
    world.addRigidBody(&sphere);

    const auto simulate = [&world](int seconds) {
        for (int step = 0; step < seconds * 60; ++step) {
            // The time passed equals the fixed step and one substep is allowed, so each call
            // advances exactly one step, 60 to the second. Calls add up: 1 and then 4 seconds
            // reach the fifth.
            world.stepSimulation(1.0f / 60, 1, 1.0f / 60);
        }
    };
    simulate(1);
    const btScalar afterOneSecond = sphere.getCenterOfMassPosition().y();
    simulate(4);
    const btScalar afterFive = sphere.getCenterOfMassPosition().y();
    // The bodies are destroyed before the world, being declared after it, so it must let go of
    // them first.
    world.removeRigidBody(&sphere);
    world.removeRigidBody(&ground);

    char detail[120];
    std::snprintf(detail, sizeof detail, "sphere dropped from 10 m: at %.2f m after 1 s, %.2f m after 5 s",
                  afterOneSecond, afterFive);
    // Free fall gives 10 - 4.905 = 5.095 m; the tolerance leaves room for the error of 1/60 s
    // steps. At rest the centre is one radius above the ground, at 0.5 m.
    return {std::fabs(afterOneSecond - 5.1f) < 0.25f && std::fabs(afterFive - radius) < 0.05f, detail};
}

// Packs text that mixes a repeated word with changing numbers, then unpacks it and compares every
// byte.
Outcome checkZlib()
{
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text += "brine " + std::to_string(i * i) + " ";
    }
    const auto textSize = static_cast<uLong>(text.size());
    // The bound covers the worst case, so the buffer suffices for any text of this size. compress2
    // then replaces it with the size really used.
    uLongf packedSize = compressBound(textSize);
    std::vector<Bytef> packed(packedSize);
    if (compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()), textSize, 9) != Z_OK) {
        return {false, "compress2 failed"};
    }
    std::string unpacked(text.size(), '\0');
    // Goes in as the room available and comes out as the bytes written. The packed data does not
    // carry the original length, so the caller has to know it.
    uLongf unpackedSize = static_cast<uLongf>(unpacked.size());
    const int result = uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &unpackedSize, packed.data(), packedSize);
    return {result == Z_OK && unpacked == text, std::string(zlibVersion()) + ": " + std::to_string(text.size()) +
                                                    " bytes to " + std::to_string(packedSize) + " and back " +
                                                    (unpacked == text ? "unchanged" : "changed")};
}

// Vertices of a window with text, drawn without a renderer. A new window sizes itself in its first
// frame and shows from the second.
int windowVertices()
{
    ImGuiIO& io = ImGui::GetIO();
    // No platform backend fills these in, and NewFrame needs a display size and a time step.
    io.DisplaySize = ImVec2(640, 480);
    io.DeltaTime = 1.0f / 60;
    int vertices = 0;
    for (int frame = 0; frame < 2; ++frame) {
        ImGui::NewFrame();
        ImGui::Begin("Smoke");
        ImGui::TextUnformatted("Brine Dart");
        ImGui::End();
        ImGui::Render();
        // Overwritten on each pass, so the second frame's count is returned.
        vertices = ImGui::GetDrawData()->TotalVtxCount;
    }
    return vertices;
}

// Builds a font atlas through FreeType, then lays out text with it. Each stage runs only if the
// atlas was built; otherwise its result stays 0 or false and the check fails.
Outcome checkImGui()
{
    IMGUI_CHECKVERSION();
    ImGuiContext* context = ImGui::CreateContext();
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // Has to be set before Build, which otherwise uses the atlas's default font builder.
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    const ImFont* font = atlas.AddFontFromFileTTF(fontPath, 20);
    const bool built = font != nullptr && atlas.Build();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    if (built) {
        atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    }
    // The plain lookup would return the fallback glyph for a missing 'A' and hide the gap.
    const bool hasA = built && font->FindGlyphNoFallback('A') != nullptr;
    const int vertices = built ? windowVertices() : 0;
    // Frees the atlas with its font and pixels, so the result below uses only values copied out
    // before.
    ImGui::DestroyContext(context);
    return {built && hasA && width > 0 && height > 0 && vertices > 0,
            std::string(IMGUI_VERSION) + ": FreeType-built atlas " + std::to_string(width) + "x" +
                std::to_string(height) + (hasA ? " with 'A'" : " without 'A'") + ", a frame of " +
                std::to_string(vertices) + " vertices"};
}

}  // namespace

int main()
{
    // Checks share no state and each cleans up after itself, so a new one needs only a row here. A
    // failed check does not stop those after it.
    const struct {
        const char* library;
        Outcome (*check)();
    } checks[] = {
        {"FreeType", checkFreeType}, {"Assimp", checkAssimp}, {"libsndfile", checkSndfile},
        {"Bullet", checkBullet},     {"zlib", checkZlib},     {"ImGui", checkImGui},
    };
    int failures = 0;
    for (const auto& check : checks) {
        const Outcome outcome = check.check();
        std::printf("%-4s %-10s %s\n", outcome.passed ? "ok" : "FAIL", check.library, outcome.detail.c_str());
        failures += outcome.passed ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
