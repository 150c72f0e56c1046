#include "support/GameRun.h"
#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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

    // The launcher as the player with this home would start it: their own settings and play
    // directory in the usual places below it.
    static void startAs(GameRun& game, const fs::path& launcher, const fs::path& home, const fs::path& from)
    {
        game.setEnvironment("HOME", home.string());
        game.setEnvironment("XDG_CONFIG_HOME", std::nullopt);
        game.setEnvironment("XDG_CACHE_HOME", std::nullopt);
        game.start(launcher, from);
    }

    ScratchDirectory scratch;
    const fs::path prefix = scratch.path() / "Brine's $HOME & games" / "install prefix";
    const fs::path elsewhere = scratch.path() / "some other directory";
    const fs::path home = scratch.path() / "a player's home";
};

// Every entry below `root` with its kind, mode, owner and size, and every file's checksum.
std::string listing(const fs::path& root)
{
    const std::string inRoot = "cd " + shellQuoted(root.string()) + " && ";
    return runCommand(inRoot + "find . -printf '%p %y %m %U %G %s %l\\n' | sort")
           + runCommand(inRoot + "find . -type f -exec sha256sum {} + | sort");
}

TEST_F(InstallE2ETest, LauncherRunsTheGameWithItsDataFromAnyDirectory)
{
    // The installed settings are a new player's defaults; the title shows they were read.
    setInstalledSettings("[window]\nwidth=400\nheight=300\ntitle=Installed Tank\n");
    GameRun game(std::nullopt, XServer::Private);
    startAs(game, launcher(), home, elsewhere);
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
    startAs(game, link, home, elsewhere);
    EXPECT_EQ(game.waitForExit(60s), 1) << game.output();
    const std::string output = game.output();
    EXPECT_NE(output.find("ERROR: Failed to create window\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("ERROR: Failed to load"), std::string::npos) << output;
}

// Installed by root, played by two users who cannot write the installed tree: each starts with the
// installed settings, changes the window size in their own settings file, and gets their own size.
TEST_F(InstallE2ETest, EachPlayerGetsTheWindowSizeOfTheirOwnSettingsAndTheInstallStaysAsItWas)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root: runs the game as two other users";
    }
    struct Player {
        uid_t user;
        fs::path home;
        glm::ivec2 size;
    };
    const Player players[] = {{61001, scratch.path() / "ann's home", {640, 480}},
                              {61002, scratch.path() / "bob & co", {500, 400}}};
    // Everyone may read and run what root installed; the scratch directory itself is root's alone.
    fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const Player& player : players) {
        fs::create_directories(player.home);
        ASSERT_EQ(chown(player.home.c_str(), player.user, player.user), 0);
    }
    const std::string installed = listing(prefix);
    ASSERT_NE(installed.find("share/brine-dart/assets/settings.ini"), std::string::npos) << installed;

    const auto play = [&](const Player& player) {
        GameRun game(std::nullopt, XServer::Private);
        game.runAs(player.user, player.user);
        startAs(game, launcher(), player.home, player.home);
        EXPECT_TRUE(game.waitForWindow()) << game.output();
        EXPECT_TRUE(game.waitForFrames(3, 120s)) << game.output();
        const glm::ivec2 size = game.windowSize();
        game.tapKey("Escape");
        EXPECT_EQ(game.waitForExit(60s), 0) << game.output();
        EXPECT_EQ(game.output(), "");
        return size;
    };
    for (const Player& player : players) {
        EXPECT_EQ(play(player), glm::ivec2(800, 800)) << "the installed settings at first";
    }
    for (const Player& player : players) {
        const fs::path own = player.home / ".config" / "brine-dart" / "settings.ini";
        ASSERT_TRUE(fs::is_regular_file(own));
        std::ofstream(own, std::ios::trunc) << "[window]\nwidth=" << player.size.x << "\nheight=" << player.size.y
                                            << "\n";
    }
    for (const Player& player : players) {
        EXPECT_EQ(play(player), player.size) << player.home;
    }
    EXPECT_EQ(listing(prefix), installed) << "nothing was written into the installed tree";
}

// An ordinary user turns the volume down in the installed game's menu: the change lands in their own
// settings file, which stays theirs with its permissions, the play directory's link stays a link,
// and the installed tree is untouched.
TEST_F(InstallE2ETest, TheMenuWritesAPlayersChangeIntoTheirOwnSettingsFile)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root: runs the game as another user";
    }
    const uid_t user = 61004;  // no other test runs as this user
    fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directories(home);
    ASSERT_EQ(chown(home.c_str(), user, user), 0);
    const std::string installed = listing(prefix);
    GameRun game(std::nullopt, XServer::Private);
    game.runAs(user, user);
    startAs(game, launcher(), home, home);
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForFrames(3, 120s)) << game.output();
    // P, down to Options, Sound, the volume a step down; Escape quits from the menu.
    for (const char* key : {"p", "Down", "Down", "Return", "Return", "Left"}) {
        game.tapKey(key);
        ASSERT_TRUE(game.waitForFrames(game.framesShown() + 2, 120s)) << game.output();
    }
    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0) << game.output();
    EXPECT_EQ(game.output(), "");

    const fs::path own = home / ".config" / "brine-dart" / "settings.ini";
    std::ifstream file(own);
    const std::string kept((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(kept.find("\nvolume = 0.7\n"), std::string::npos) << kept;
    struct stat status {};
    ASSERT_EQ(stat(own.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, user) << "still the player's";
    EXPECT_EQ(status.st_mode & 0777, 0644u) << "with the permissions the launcher gave it";
    bool linked = false;
    for (const auto& entry : fs::recursive_directory_iterator(home / ".cache" / "brine-dart")) {
        if (entry.path().filename() == "settings.ini") {
            EXPECT_TRUE(fs::is_symlink(entry.symlink_status())) << entry.path();
            linked = true;
        }
    }
    EXPECT_TRUE(linked) << "the play directory's settings are a link to the player's own";
    EXPECT_EQ(listing(prefix), installed) << "nothing was written into the installed tree";
}

TEST_F(InstallE2ETest, DesktopEntryIsValidAndNamesTheInstalledLauncherIconAndWindowClass)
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
    EXPECT_EQ(desktopValue(text, "StartupWMClass"), BRINE_APPLICATION_ID) << "the class the game gives its window";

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
