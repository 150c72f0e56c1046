#include "render/ModelFileCache.h"

#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <assimp/Importer.hpp>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// The scene's placements share imports: a file is read once however many placements name it, while
// a broken one is tried, and reported, for each of them.

namespace {

// What the importer throws when it gives up, as it might on memory running out.
class ImporterGaveUp : public std::runtime_error {
public:
    ImporterGaveUp() : std::runtime_error("the model importer gave up") {}
};

// One import, of a file a test names, that gives up: only the first try, so a second import of
// the same file, wherever it runs, goes through.
struct ImportFault {
    std::mutex mutex;
    std::string path;                         // whose next import gives up; empty: none
    std::optional<std::thread::id> thrownOn;  // the thread whose import gave up
};

ImportFault& importFault()
{
    static ImportFault fault;
    return fault;
}

void giveUpOnceImporting(const std::string& path)
{
    const std::lock_guard lock(importFault().mutex);
    importFault().path = path;
    importFault().thrownOn.reset();
}

std::optional<std::thread::id> threadThatGaveUp()
{
    const std::lock_guard lock(importFault().mutex);
    return importFault().thrownOn;
}

bool givesUpNow(const char* path)
{
    ImportFault& fault = importFault();
    const std::lock_guard lock(fault.mutex);
    if (fault.path.empty() || fault.path != path) {
        return false;
    }
    fault.path.clear();
    fault.thrownOn = std::this_thread::get_id();
    return true;
}

} // namespace

// Every import of this test program passes here, and all but the one given up go on to Assimp's own.
const aiScene* Assimp::Importer::ReadFile(const char* file, unsigned int flags)
{
    if (givesUpNow(file)) {
        throw ImporterGaveUp();
    }
    using Import = const aiScene* (*)(Assimp::Importer*, const char*, unsigned int);
    static const auto assimpReadFile = reinterpret_cast<Import>(dlsym(RTLD_NEXT, "_ZN6Assimp8Importer8ReadFileEPKcj"));
    return assimpReadFile(this, file, flags);
}

namespace {

const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

TEST(ModelFileCacheTest, ImportsAFileOnceForAllItsPlacements)
{
    ScratchDirectory scratch;
    const std::string path = scratch.write("mine/mine.obj", triangle);
    ModelFileCache cache;
    const auto first = cache.get(path);
    // Gone from the disk: only the kept import can still give its triangle.
    std::filesystem::remove(path);
    const auto second = cache.get(path);
    EXPECT_EQ(first, second);
    ASSERT_EQ(second->meshes.size(), 1u);
    EXPECT_EQ(second->meshes[0].indices.size(), 3u);

    cache.clear();
    StdoutCapture capture;
    EXPECT_TRUE(cache.get(path)->meshes.empty()) << "cleared, the file is imported again";
}

TEST(ModelFileCacheTest, TriesABrokenFileAgainForEachPlacementAndReportsEachTime)
{
    ScratchDirectory scratch;
    const std::string path = (scratch.path() / "missing/missing.obj").string();
    ModelFileCache cache;
    StdoutCapture capture;
    const auto first = cache.get(path);
    const auto second = cache.get(path);
    EXPECT_TRUE(first->meshes.empty());
    EXPECT_NE(first, second);
    const std::string text = capture.text();
    const std::string line = "ERROR::ASSIMP:: ";
    const size_t firstLine = text.find(line);
    ASSERT_NE(firstLine, std::string::npos);
    EXPECT_NE(text.find(line, firstLine + 1), std::string::npos) << text;

    // Mended by the player between two placements, the file loads for the second.
    scratch.write("missing/missing.obj", triangle);
    EXPECT_EQ(cache.get(path)->meshes.size(), 1u);
}

size_t linesStartingWith(const std::string& text, const std::string& start)
{
    size_t count = 0;
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        count += at == 0 || text[at - 1] == '\n' ? 1 : 0;
    }
    return count;
}

TEST(ModelFileCacheTest, PlacementsTakeFilesImportedAheadAndReportTheirFailuresThemselves)
{
    ScratchDirectory scratch;
    const std::string broken = (scratch.path() / "missing/missing.obj").string();
    const std::string early = scratch.write("early/early.obj", "mtllib early.mtl\nusemtl skin\n" + triangle);
    scratch.write("early/early.mtl", "newmtl skin\nmap_Kd skin.png\n");
    scratch.writePng("early/skin.png", 2, 2, 3, std::vector<unsigned char>(12, 200));
    const std::string late = scratch.write("late/late.obj", triangle);
    ModelFileCache cache;
    StdoutCapture capture;
    cache.importAhead({broken, early, late, early});

    // Imported in order: once the last file is in, so are the others.
    ASSERT_EQ(cache.get(late)->meshes.size(), 1u);
    EXPECT_EQ(capture.text(), "") << "a failed import waits for the placement that names it";
    std::filesystem::remove(early);
    const auto takenAhead = cache.get(early);
    EXPECT_EQ(takenAhead->meshes.size(), 1u) << "imported ahead, before it was removed";
    // Its images come decoded, ready to be uploaded.
    ASSERT_EQ(takenAhead->images.count("skin.png"), 1u);
    EXPECT_EQ(takenAhead->images.at("skin.png").width, 2);

    EXPECT_TRUE(cache.get(broken)->meshes.empty());
    EXPECT_EQ(linesStartingWith(capture.text(), "ERROR::ASSIMP:: "), 1u) << capture.text();
    EXPECT_TRUE(cache.get(broken)->meshes.empty());
    EXPECT_EQ(linesStartingWith(capture.text(), "ERROR::ASSIMP:: "), 2u) << "tried again: " << capture.text();
}

// The importer thread's exception reaches the placement that takes the file, on the placement's
// thread, as if the placement had imported it itself; the files after it are still imported, and
// the cache is cleared and let go with the thread done.
TEST(ModelFileCacheTest, AnImportThatThrowsAheadThrowsInThePlacementThatTakesTheFile)
{
    ScratchDirectory scratch;
    const std::string failing = scratch.write("failing/failing.obj", triangle);
    const std::string next = scratch.write("next/next.obj", triangle);
    const std::string untaken = scratch.write("untaken/untaken.obj", triangle);
    giveUpOnceImporting(failing);
    ModelFileCache cache;
    cache.importAhead({failing, next, untaken});

    EXPECT_THROW(cache.get(failing), ImporterGaveUp);
    const auto thrownOn = threadThatGaveUp();
    ASSERT_TRUE(thrownOn.has_value()) << "the import never gave up";
    EXPECT_NE(*thrownOn, std::this_thread::get_id()) << "imported ahead on the importer thread";
    EXPECT_EQ(cache.get(next)->meshes.size(), 1u);
    EXPECT_EQ(cache.get(failing)->meshes.size(), 1u) << "the next placement imports it anew";
    cache.clear();
    EXPECT_EQ(cache.get(untaken)->meshes.size(), 1u);
}

} // namespace
