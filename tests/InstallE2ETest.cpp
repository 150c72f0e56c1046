#include "support/GameRun.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Quoted for the shell that runCommand hands its command to.
std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of `key` in a desktop entry, or "" when it has none.
std::string desktopValue(const std::string& entry, const std::string& key)
{
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

// Undoes a string value's escapes: "\\" and the like.
std::string unescapedString(const std::string& value)
{
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            text += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
        } else {
            text += value[i];
        }
    }
    return text;
}

// An Exec value made of one argument in double quotes: the string escapes, the quoting's escapes
// and the doubled percent signs undone. "" if it is not written that way.
std::string execProgram(const std::string& value)
{
    const std::string quoted = unescapedString(value);
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
        return "";
    }
    std::string program;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        if (quoted[i] == '\\' || (quoted[i] == '%' && quoted[i + 1] == '%')) {
            ++i;
        }
        program += quoted[i];
    }
    return program;
}

// The game installed with `cmake --install` into a prefix whose path needs quoting everywhere, and
// an unrelated, empty directory to start it from.
class InstallE2ETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(prefix);
        fs::create_directories(elsewhere);
        int status = -1;
        const std::string log = runCommand(shellQuoted(BRINE_CMAKE_COMMAND) + " --install " + shellQuoted(BRINE_BUILD_DIR)
                                               + " --prefix " + shellQuoted(prefix.string()) + " 2>&1",
                                           &status);
        ASSERT_EQ(status, 0) << log;
    }

    void setInstalledSettings(const std::string& ini) const
    {
        std::ofstream(prefix / "share/brine-dart/assets/settings.ini", std::ios::binary | std::ios::trunc) << ini;
    }

    fs::path launcher() const { return prefix / "bin/brine-dart"; }

    ScratchDirectory scratch;
    const fs::path prefix = scratch.path() / "Brine's $HOME & games" / "install prefix";
    const fs::path elsewhere = scratch.path() / "some other directory";
};

TEST_F(InstallE2ETest, LauncherRunsTheGameWithItsDataFromAnyDirectory)
{
    // The installed settings file is the one a player edits; the title shows it was read.
    setInstalledSettings("[window]\nwidth=400\nheight=300\ntitle=Installed Tank\n");
    GameRun game(std::nullopt, XServer::Private);
    game.start(launcher(), elsewhere);
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_EQ(game.windowName(), "Installed Tank");
    EXPECT_EQ(game.windowSize(), glm::ivec2(400, 300));
    EXPECT_TRUE(game.waitForFrames(10, 120s)) << "frames shown: " << game.framesShown() << "\n" << game.output();
    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0);
    const std::string output = game.output();
    EXPECT_TRUE(output.empty()) << "every asset and the settings file are found, so nothing is reported; yet:\n"
                                << output.substr(0, 2000);
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "the game writes nothing where it was started";
}

TEST_F(InstallE2ETest, LauncherReachedThroughALinkPassesTheGamesFailureOn)
{
    setInstalledSettings("[window]\nwidth=0\n");
    const fs::path link = elsewhere / "play brine";
    fs::create_symlink(launcher(), link);
    GameRun game(std::nullopt, XServer::Private);
    game.start(link, elsewhere);
    EXPECT_EQ(game.waitForExit(60s), 1) << game.output();
    const std::string output = game.output();
    EXPECT_NE(output.find("ERROR: Failed to create window\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("ERROR: Failed to load"), std::string::npos) << output;
}

TEST_F(InstallE2ETest, DesktopEntryIsValidAndNamesTheInstalledLauncherAndIcon)
{
    const fs::path entry = prefix / "share/applications/brine-dart.desktop";
    ASSERT_TRUE(fs::is_regular_file(entry));
    int status = -1;
    const std::string complaints = runCommand("desktop-file-validate " + shellQuoted(entry.string()) + " 2>&1", &status);
    EXPECT_EQ(status, 0) << complaints;
    EXPECT_EQ(complaints, "");

    const std::string text = readFile(entry);
    const fs::path program = execProgram(desktopValue(text, "Exec"));
    EXPECT_EQ(program, launcher()) << desktopValue(text, "Exec");
    EXPECT_EQ(access(program.c_str(), X_OK), 0) << program;

    const fs::path icon = unescapedString(desktopValue(text, "Icon"));
    ASSERT_EQ(icon.string().rfind(prefix.string() + "/", 0), 0u) << icon << " lies outside the installed tree";
    int width = 0;
    int height = 0;
    int channels = 0;
    ASSERT_EQ(stbi_info(icon.c_str(), &width, &height, &channels), 1) << icon;
    EXPECT_EQ(width, height) << "icons are square";
    EXPECT_EQ(width, 96) << "the size the icon theme directory names";
}

} // namespace
