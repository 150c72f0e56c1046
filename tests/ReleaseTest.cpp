#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

// The version and the application id are set once, in CMakeLists.txt; the Debian package's
// changelog and the AppStream metadata name them again by hand, and a release that changes one
// place must change them all.

namespace {

const std::string metainfo = "tools/install/" BRINE_APPLICATION_ID ".metainfo.xml";

struct NamedCase {
    std::string name;
    std::string file;     // below the source directory
    std::string pattern;  // its first match's first group is what the file names
    std::string expected;
};

void PrintTo(const NamedCase& named, std::ostream* out)
{
    *out << named.name;
}

class ReleaseTest : public ::testing::TestWithParam<NamedCase> {};

TEST_P(ReleaseTest, FileNamesWhatCMakeListsSets)
{
    const NamedCase& named = GetParam();
    const std::string text = readFile(std::string(BRINE_SOURCE_DIR) + "/" + named.file);
    ASSERT_FALSE(text.empty()) << named.file;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(text, match, std::regex(named.pattern))) << named.file << " has no " << named.pattern;
    EXPECT_EQ(match[1].str(), named.expected) << named.file;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReleaseTest,
    ::testing::Values(
        // The first entry is the newest.
        NamedCase{"ChangelogVersion", "debian/changelog", R"(^brine-dart \(([^)]*)\))", BRINE_VERSION},
        // Releases are listed newest first.
        NamedCase{"MetainfoNewestRelease", metainfo, R"re(<release version="([^"]*)")re", BRINE_VERSION},
        NamedCase{"MetainfoId", metainfo, R"(<id>([^<]*)</id>)", BRINE_APPLICATION_ID},
        NamedCase{"MetainfoLaunchable", metainfo, R"(<launchable type="desktop-id">([^<]*)</launchable>)",
                  BRINE_APPLICATION_ID ".desktop"}),
    [](const ::testing::TestParamInfo<NamedCase>& info) { return info.param.name; });

} // namespace
