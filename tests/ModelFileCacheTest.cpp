#include "render/ModelFileCache.h"

#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The scene's placements share imports: a file is read once however many placements name it, while
// a broken one is tried, and reported, for each of them.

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

} // namespace
