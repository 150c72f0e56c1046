// The asset generator as a whole: it writes the same bytes on every run, and the build keeps the
// files under assets/ up to date with its sources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> filesUnder(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), root).generic_string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

class AssetGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch = fs::temp_directory_path() / ("brine-assetgen-test-" + std::to_string(getpid()));
        fs::remove_all(scratch);
    }

    void TearDown() override { fs::remove_all(scratch); }

    // Runs the generator into a fresh directory and returns what it wrote.
    std::map<std::string, std::string> generate(const std::string& name)
    {
        const fs::path root = scratch / name;
        fs::create_directories(root);
        const std::string command = std::string(BRINE_ASSETGEN_BINARY) + " " + root.string() + " > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return filesUnder(root);
    }

    fs::path scratch;
};

TEST_F(AssetGeneratorTest, WritesIdenticalBytesOnEveryRunAndTheBuildIsUpToDate)
{
    // The build's own copy, which the game and the other tests read, came from a run of its own:
    // one more run (the baked lightmaps make each take a while) shows both that every run writes
    // the same bytes and that the build is up to date.
    const auto files = generate("fresh");
    ASSERT_GT(files.size(), 60u);
    for (const auto& [path, bytes] : files) {
        std::ifstream built(fs::path(BRINE_SOURCE_DIR) / path, std::ios::binary);
        ASSERT_TRUE(built.good()) << path << " is missing under assets/";
        const std::string builtBytes{std::istreambuf_iterator<char>(built), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(bytes == builtBytes) << path << " under assets/ differs from what the generator makes now";
    }
}

TEST_F(AssetGeneratorTest, RefusesAMissingOutputRoot)
{
    EXPECT_NE(std::system((std::string(BRINE_ASSETGEN_BINARY) + " > /dev/null").c_str()), 0);
}

} // namespace
