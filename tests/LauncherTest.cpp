#include "support/GameRun.h"
#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <map>
#include <sstream>

// The installed launcher over a stand-in for the game that reports where it was started and what
// its assets/ shows: each user plays from a directory of their own with settings of their own,
// and the installed tree is only read.

namespace {

namespace fs = std::filesystem;

// Prints its working directory, each entry of assets/ with the link's target, how many arguments
// it got, and the settings it would read (lines joined by "/", nothing when there are none); exits
// with 7.
const std::string standInGame = R"sh(#!/bin/sh
printf 'cwd %s\n' "$(pwd)"
for entry in assets/*; do
    printf 'asset %s -> %s\n' "${entry#assets/}" "$(readlink -- "$entry")"
done
printf 'args %s\n' "$#"
printf 'settings %s\n' "$(cat assets/settings.ini 2>/dev/null | tr '\n' '/')"
exit 7
)sh";

const std::string installedSettings = "[window]\nwidth=640\n";

// What the stand-in reported.
struct Started {
    // The output does not carry the exit status, so parsed() leaves this at -1 and
    // launchInstalled() fills it in.
    int status = -1;
    std::string cwd;
    std::map<std::string, std::string> assets;  // name: link target
    std::string arguments;  // how many
    std::string settings;
    std::string lines;  // anything else, such as the launcher's own
};

// Splits each line at its first space into a tag and the rest, so paths with spaces stay whole:
// "cwd /a b" gives "/a b". Lines with an unknown tag are kept in order, which lets a test demand
// that the launcher printed nothing of its own.
Started parsed(const std::string& output)
{
    Started started;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t space = line.find(' ');
        const std::string tag = line.substr(0, space);
        // A line without a space is all tag. Empty settings arrive as "settings " with the space
        // still there, and substr at the very end of the string gives an empty rest.
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (tag == "cwd") {
            started.cwd = rest;
        } else if (tag == "asset") {
            // "fonts -> /x/fonts" has its arrow at 5, so the name is the first 5 characters and
            // the target starts at 9. An entry that is no link has nothing after the arrow and
            // gets an empty target, which fails the comparison with the expected links.
            const size_t arrow = rest.find(" -> ");
            started.assets[rest.substr(0, arrow)] = rest.substr(arrow + 4);
        } else if (tag == "args") {
            started.arguments = rest;
        } else if (tag == "settings") {
            started.settings = rest;
        } else {
            started.lines += line + "\n";
        }
    }
    return started;
}

// Every path under `root` with its kind and size, and each file's contents: what a write would change.
std::string listing(const fs::path& root)
{
    // Directory iteration has no fixed order; the map sorts by path, so two listings of an
    // unchanged tree are equal as text.
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // The link test comes first because is_directory() follows links and would call a link to
        // a directory a "dir".
        const std::string kind = entry.is_symlink() ? "link" : entry.is_directory() ? "dir" : "file";
        entries[entry.path().string()] = kind == "file" ? kind + " " + readFile(entry.path()) : kind;
    }
    std::string text;
    for (const auto& [path, what] : entries) {
        text += path + ": " + what + "\n";
    }
    return text;
}

// Each entry of a play directory's assets/ with the link's target, as the stand-in reports them.
std::map<std::string, std::string> linksIn(const fs::path& playDirectory)
{
    std::map<std::string, std::string> links;
    for (const auto& entry : fs::directory_iterator(playDirectory / "assets")) {
        // read_symlink throws for anything but a link, so an asset copied into the play directory
        // instead of linked fails the test.
        links[entry.path().filename().string()] = fs::read_symlink(entry.path()).string();
    }
    return links;
}

class LauncherTest : public ::testing::Test {
protected:
    // The home starts out empty, which the option tests rely on when they check that it still is.
    // The other directory must exist because every launch changes into it first.
    void SetUp() override
    {
        install(prefix);
        fs::create_directories(home);
        fs::create_directories(elsewhere);
    }

    // Lays out an installed tree at `root` as the install does in its default layout, with the
    // stand-in as the game.
    static void install(const fs::path& root)
    {
        // Taking the root as a parameter lets a test lay out a second install beside the first.
        // Each root can be installed into once, since copy_file throws when its target exists.
        const fs::path assets = root / "share" / "brine-dart" / "assets";
        fs::create_directories(assets / "shader");
        fs::create_directories(assets / "fonts");
        fs::create_directories(root / "bin");
        fs::create_directories(root / "libexec" / "brine-dart");
        std::ofstream(assets / "settings.ini") << installedSettings;
        fs::copy_file(BRINE_LAUNCHER, root / "bin" / "brine-dart");
        // The temporary stream closes at the end of the statement, so the whole script is written
        // out before anything starts it.
        std::ofstream(root / "libexec" / "brine-dart" / "brine-dart") << standInGame;
        // A file made through a stream has no execute permission, so both programs are given mode
        // 0755 explicitly.
        const auto executable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                | fs::perms::others_read | fs::perms::others_exec;
        fs::permissions(root / "bin" / "brine-dart", executable);
        fs::permissions(root / "libexec" / "brine-dart" / "brine-dart", executable);
    }

    // Starts the launcher from another directory with only `environment` (NAME=value words, quoted).
    Started launch(const std::string& environment) const { return launchInstalled(prefix, environment); }

    // The same with the launcher installed at `root`.
    Started launchInstalled(const fs::path& root, const std::string& environment) const
    {
        int status = -1;
        // env -i keeps the HOME and XDG variables of whoever runs the tests out of the launcher.
        // The environment words go into the shell command as they are, so callers must quote the
        // values. Standard error joins standard output, which is how the launcher's messages reach
        // Started::lines.
        const std::string output = runCommand("cd " + shellQuoted(elsewhere.string()) + " && env -i PATH=/usr/bin:/bin "
                                                  + environment + " "
                                                  + shellQuoted((root / "bin" / "brine-dart").string()) + " 2>&1",
                                              &status);
        Started started = parsed(output);
        started.status = status;
        return started;
    }

    // What a play directory of the install at `root` should show: a link to each installed asset and
    // one to the user's own `settings`.
    static std::map<std::string, std::string> linkedAssets(const fs::path& root, const fs::path& settings)
    {
        // The user's file takes the place of the installed settings.ini, which the loop therefore
        // skips. The installed directory is read at the time of the call, so assets a test adds
        // after the install are expected too: with four more directories beside fonts and shader,
        // the map holds seven entries.
        std::map<std::string, std::string> links = {{"settings.ini", settings.string()}};
        for (const auto& asset : fs::directory_iterator(root / "share" / "brine-dart" / "assets")) {
            if (asset.path().filename() != "settings.ini") {
                links[asset.path().filename().string()] = asset.path().string();
            }
        }
        return links;
    }

    std::string homeIs(const fs::path& directory) const { return "HOME=" + shellQuoted(directory.string()); }

    // Declared before the paths because members are initialised in this order and the paths are
    // built from it.
    ScratchDirectory scratch;
    // The spaces, quotes, $, & and * in these names would be split or expanded by any shell
    // command that uses them unquoted, so every test also checks the quoting.
    const fs::path prefix = scratch.path() / "Brine's $HOME & games" / "pre*fix";
    const fs::path installed = prefix / "share" / "brine-dart";
    const fs::path home = scratch.path() / "a player's \"home\"";
    const fs::path elsewhere = scratch.path() / "elsewhere";
};

struct PlaceCase {
    std::string name;
    std::string configHome;   // XDG_CONFIG_HOME: "-" unset, else its value, "HOME/..." below the home
    std::string cacheHome;    // XDG_CACHE_HOME, the same way
    std::string settings;     // where the user's settings are, below the home
    std::string cache;        // below the home: where each install's play directory is made
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it, a failure would show the parameter as raw bytes.
void PrintTo(const PlaceCase& place, std::ostream* out)
{
    *out << place.name;
}

// The parameter comes in through WithParamInterface because LauncherTest already derives from
// Test; TestWithParam would add a second Test base.
class LauncherPlaceTest : public LauncherTest, public ::testing::WithParamInterface<PlaceCase> {
protected:
    std::string variable(const std::string& name, const std::string& value) const
    {
        // Unset and empty are different cases: "-" leaves the variable out of the environment,
        // while "" sets it to nothing.
        if (value == "-") {
            return "";
        }
        // rfind from position 0 matches at the start or not at all. "HOME/my config" loses its
        // first 5 characters and becomes "my config" below the home, while "conf" stays relative.
        const std::string resolved = value.rfind("HOME/", 0) == 0 ? (home / value.substr(5)).string() : value;
        return name + "=" + shellQuoted(resolved);
    }
};

TEST_P(LauncherPlaceTest, GameStartsFromTheUsersOwnDirectoryWithTheInstalledAssetsAndTheirSettings)
{
    const PlaceCase& place = GetParam();
    const std::string before = listing(prefix);
    const Started started = launch(homeIs(home) + " " + variable("XDG_CONFIG_HOME", place.configHome) + " "
                                   + variable("XDG_CACHE_HOME", place.cacheHome));
    EXPECT_EQ(started.status, 7) << "the game's exit code passes through";
    EXPECT_EQ(started.arguments, "0") << "the game takes none";
    EXPECT_EQ(started.lines, "") << "nothing to report";
    // The name of the last directory is left open here; what counts is that it lies directly in
    // the cache directory.
    EXPECT_EQ(fs::path(started.cwd).parent_path(), home / place.cache) << "a directory of its own in there";
    // The whole map is compared, so a surplus link fails as much as a missing one.
    const std::map<std::string, std::string> expected = {
        {"fonts", (installed / "assets" / "fonts").string()},
        {"settings.ini", (home / place.settings).string()},
        {"shader", (installed / "assets" / "shader").string()},
    };
    EXPECT_EQ(started.assets, expected);
    EXPECT_EQ(readFile(home / place.settings), installedSettings) << "made from the installed defaults";
    EXPECT_EQ(listing(prefix), before) << "the installed tree is only read";
}

// Empty and relative values expect the same places as unset ones: they count as not given, and the
// defaults below the home apply.
INSTANTIATE_TEST_SUITE_P(
    Environments, LauncherPlaceTest,
    ::testing::Values(
        PlaceCase{"Unset", "-", "-", ".config/brine-dart/settings.ini", ".cache/brine-dart"},
        PlaceCase{"Set", "HOME/my config", "HOME/my cache", "my config/brine-dart/settings.ini", "my cache/brine-dart"},
        PlaceCase{"Empty", "", "", ".config/brine-dart/settings.ini", ".cache/brine-dart"},
        PlaceCase{"Relative", "conf", "cache", ".config/brine-dart/settings.ini", ".cache/brine-dart"}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// After the first start the user's file says 1024 and the installed one 320, so the width reported
// tells which of the two was read.
TEST_F(LauncherTest, OwnSettingsAreNeverOverwrittenAndOtherUsersGetTheirOwn)
{
    const fs::path own = home / ".config" / "brine-dart" / "settings.ini";
    ASSERT_EQ(launch(homeIs(home)).settings, "[window]/width=640/");
    std::ofstream(own, std::ios::trunc) << "[window]\nwidth=1024\n";
    std::ofstream(installed / "assets" / "settings.ini", std::ios::trunc) << "[window]\nwidth=320\n";
    EXPECT_EQ(launch(homeIs(home)).settings, "[window]/width=1024/");
    EXPECT_EQ(readFile(own), "[window]\nwidth=1024\n");

    const fs::path otherHome = scratch.path() / "another player";
    fs::create_directories(otherHome);
    EXPECT_EQ(launch(homeIs(otherHome)).settings, "[window]/width=320/") << "a new player starts from the defaults";
    EXPECT_EQ(readFile(own), "[window]\nwidth=1024\n");
}

TEST_F(LauncherTest, AssetsFollowAReinstallThatAddsAndRemovesSome)
{
    ASSERT_EQ(launch(homeIs(home)).assets.count("fonts"), 1u);
    fs::remove_all(installed / "assets" / "fonts");
    fs::create_directories(installed / "assets" / "textures");
    const Started started = launch(homeIs(home));
    EXPECT_EQ(started.assets.count("fonts"), 0u) << "no link left to what is gone";
    EXPECT_EQ(started.assets.at("textures"), (installed / "assets" / "textures").string());
    EXPECT_EQ(started.assets.count("shader"), 1u);
    EXPECT_EQ(started.assets.count("settings.ini"), 1u);
}

// Stands in for ln on the PATH of two launchers started at once, named in LAUNCHER and OTHER: the
// n-th link a launcher makes waits until the other has come to its own n-th link (or has ended), so
// that the two make every link at the same moment, each having checked that it is not there yet.
// It leaves a mark of each link it came to, LAUNCHER.n, in the directory MEETINGS.
const std::string lnHeldForTheOther = R"sh(#!/bin/sh
count=$MEETINGS/$LAUNCHER.count
n=$(($(cat "$count" 2>/dev/null || echo 0) + 1))
echo "$n" >"$count"
: >"$MEETINGS/$LAUNCHER.$n"
while [ ! -e "$MEETINGS/$OTHER.$n" ] && [ ! -e "$MEETINGS/$OTHER.done" ]; do
    sleep 0.01
done
PATH=/usr/bin:/bin exec ln "$@"
)sh";

class LauncherTwoStartsTest : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        fs::permissions(scratch.write("held/ln", lnHeldForTheOther), fs::perms::owner_all);
    }

    // Starts the launcher as `name`, held at each link for `other`, for the player at home in
    // `player`; marks its end for the other.
    Started launchHeld(const std::string& name, const std::string& other, const fs::path& player,
                       const fs::path& meetings) const
    {
        const std::string done = shellQuoted((meetings / (name + ".done")).string());
        int status = -1;
        const std::string output = runCommand(
            "cd " + shellQuoted(elsewhere.string()) + " && { env -i PATH="
            + shellQuoted((scratch.path() / "held").string() + ":/usr/bin:/bin") + " MEETINGS="
            + shellQuoted(meetings.string()) + " LAUNCHER=" + name + " OTHER=" + other + " " + homeIs(player) + " "
            + shellQuoted((prefix / "bin" / "brine-dart").string()) + " 2>&1; status=$?; : >" + done
            + "; exit $status; }",
            &status);
        Started started = parsed(output);
        started.status = status;
        return started;
    }

    // How many links the launcher `name` came to.
    static int linksMade(const fs::path& meetings, const std::string& name)
    {
        return fs::exists(meetings / (name + ".count")) ? std::stoi(readFile(meetings / (name + ".count"))) : 0;
    }
};

TEST_F(LauncherTwoStartsTest, TwoFirstStartsAtOnceBothLinkEveryAssetAndLeaveTheInstalledTreeAlone)
{
    for (const char* asset : {"levels", "models", "sounds", "textures"}) {
        fs::create_directories(installed / "assets" / asset);
    }
    const std::string before = listing(prefix);
    // Every round forces the two to meet at each link; which goes first once both are there is left
    // to the scheduler, so a few rounds see both orders.
    for (int round = 0; round < 3; ++round) {
        const fs::path player = scratch.path() / ("player " + std::to_string(round));
        const fs::path meetings = scratch.path() / ("meetings " + std::to_string(round));
        fs::create_directories(player);
        fs::create_directories(meetings);
        std::future<Started> other =
            std::async(std::launch::async, [&] { return launchHeld("two", "one", player, meetings); });
        const Started one = launchHeld("one", "two", player, meetings);
        const Started both[] = {one, other.get()};
        const auto expected = linkedAssets(prefix, player / ".config" / "brine-dart" / "settings.ini");
        for (const Started& started : both) {
            EXPECT_EQ(started.status, 7) << "round " << round;
            EXPECT_EQ(started.lines, "") << "round " << round;
            EXPECT_EQ(started.assets, expected) << "round " << round;
        }
        ASSERT_EQ(listing(prefix), before) << "round " << round << ": the installed tree is only read";
        // The two did meet: each made every link at the moment the other made the same one.
        EXPECT_EQ(linksMade(meetings, "one"), static_cast<int>(expected.size())) << "round " << round;
        EXPECT_EQ(linksMade(meetings, "two"), static_cast<int>(expected.size())) << "round " << round;
    }
}

TEST_F(LauncherTest, TwoInstallsStartedInTurnEachKeepTheirOwnPlayDirectory)
{
    const fs::path otherPrefix = scratch.path() / "other games";
    install(otherPrefix);
    const fs::path settings = home / ".config" / "brine-dart" / "settings.ini";
    std::map<fs::path, fs::path> playDirectories;  // prefix: where its game started
    for (int round = 0; round < 2; ++round) {
        for (const fs::path& root : {prefix, otherPrefix}) {
            const Started started = launchInstalled(root, homeIs(home));
            EXPECT_EQ(started.status, 7);
            EXPECT_EQ(started.lines, "");
            EXPECT_EQ(started.assets, linkedAssets(root, settings)) << root << " with the one settings file of the user";
            EXPECT_EQ(fs::path(started.cwd).parent_path(), home / ".cache" / "brine-dart");
            // emplace keeps an entry that is already there. Round 0 stores the directory and
            // compares it with itself; round 1 gets the one from round 0 back and makes the real
            // comparison.
            const fs::path& before = playDirectories.emplace(root, started.cwd).first->second;
            EXPECT_EQ(before, started.cwd) << root << " starts where it started before";
        }
        // Reads the links from disk once both installs have started, because what a game reported
        // earlier would not show that the other install's start changed them.
        for (const auto& [root, playDirectory] : playDirectories) {
            EXPECT_EQ(linksIn(playDirectory), linkedAssets(root, settings)) << root << " after the other's start";
        }
    }
    EXPECT_NE(playDirectories.at(prefix), playDirectories.at(otherPrefix));
}

TEST_F(LauncherTest, MissingInstalledSettingsLeaveTheGameToReportThem)
{
    fs::remove(installed / "assets" / "settings.ini");
    const Started started = launch(homeIs(home));
    EXPECT_EQ(started.lines, "") << "the launcher has nothing to say";
    EXPECT_EQ(started.settings, "");
    EXPECT_EQ(started.assets.at("settings.ini"), (home / ".config" / "brine-dart" / "settings.ini").string());
    EXPECT_FALSE(fs::exists(home / ".config" / "brine-dart" / "settings.ini"));
}

struct NowhereCase {
    std::string name;
    std::string home;     // "-" unset; "FILE/..." below a regular file
    std::string message;  // "FILE" stands for that file's path
};

void PrintTo(const NowhereCase& nowhere, std::ostream* out)
{
    *out << nowhere.name;
}

class LauncherNowhereTest : public LauncherTest, public ::testing::WithParamInterface<NowhereCase> {};

TEST_P(LauncherNowhereTest, GameRunsWithTheInstalledSettingsAfterOneLine)
{
    const NowhereCase& nowhere = GetParam();
    // No directory can be made below a regular file, not even by root, whom missing permissions
    // would not stop.
    const std::string file = scratch.write("not a directory", "");
    // Takes its text by value because replace changes it. The 4 is the length of "FILE", and a
    // text without that word comes back as it was.
    const auto resolved = [&file](std::string text) {
        const size_t at = text.find("FILE");
        return at == std::string::npos ? text : text.replace(at, 4, file);
    };
    const Started started = launch(nowhere.home == "-" ? "" : "HOME=" + shellQuoted(resolved(nowhere.home)));
    EXPECT_EQ(started.lines, resolved(nowhere.message) + "\n");
    // With no play directory the game starts in the installed one, so its assets/ is the installed
    // directory itself and the width of 640 comes straight from there.
    EXPECT_EQ(started.cwd, installed.string());
    EXPECT_EQ(started.settings, "[window]/width=640/");
    EXPECT_EQ(started.status, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Homes, LauncherNowhereTest,
    ::testing::Values(NowhereCase{"Unset", "-",
                                  "ERROR: No directory of your own: HOME is not an absolute path. Using the installed "
                                  "settings instead."},
                      NowhereCase{"Relative", "home",
                                  "ERROR: No directory of your own: HOME is not an absolute path. Using the installed "
                                  "settings instead."},
                      NowhereCase{"BelowAFile", "FILE/home",
                                  "ERROR: Failed to prepare 'FILE/home/.config/brine-dart'. Using the installed "
                                  "settings instead."}),
    [](const ::testing::TestParamInfo<NowhereCase>& info) { return info.param.name; });

const std::string usage = "Usage: brine-dart [--help | --version]";

struct OptionCase {
    std::string name;
    // Pasted into the command unquoted, so that 'two words' reaches the launcher as one argument
    // and '' as an empty one.
    std::string arguments;  // as the shell reads them
    int status;
    std::string output;     // standard output
    std::string errors;     // standard error
};

void PrintTo(const OptionCase& option, std::ostream* out)
{
    *out << option.name;
}

class LauncherOptionTest : public LauncherTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(LauncherOptionTest, AnswersWithoutStartingTheGameOrMakingTheUsersFiles)
{
    const OptionCase& option = GetParam();
    // Standard error goes to a file so that the two streams can be checked separately. The file
    // lies beside the home, which must stay empty for the last check.
    const fs::path errors = scratch.path() / "errors";
    int status = -1;
    const std::string output = runCommand("cd " + shellQuoted(elsewhere.string()) + " && env -i PATH=/usr/bin:/bin "
                                              + homeIs(home) + " " + shellQuoted((prefix / "bin" / "brine-dart").string())
                                              + " " + option.arguments + " 2>" + shellQuoted(errors.string()),
                                          &status);
    EXPECT_EQ(status, option.status);
    EXPECT_EQ(output, option.output);
    EXPECT_EQ(readFile(errors), option.errors);
    EXPECT_TRUE(fs::is_empty(home)) << "no settings copied, no play directory made";
}

// Each option is accepted only on its own. The error names the first word that does not fit:
// "extra" after a valid --help, but "one" when the first word is already unknown. An empty word is
// refused too, instead of passing for no argument.
INSTANTIATE_TEST_SUITE_P(
    Arguments, LauncherOptionTest,
    ::testing::Values(
        OptionCase{"Help", "--help", 0,
                   usage + "  Steer a fish through an aquarium, collect five starfish and keep clear of the sea mines.\n",
                   ""},
        OptionCase{"Version", "--version", 0, "brine-dart " BRINE_VERSION "\n", ""},
        OptionCase{"UnknownOption", "--fullscreen", 2, "", "brine-dart: unknown option '--fullscreen'. " + usage + "\n"},
        OptionCase{"Words", "one 'two words'", 2, "", "brine-dart: unknown option 'one'. " + usage + "\n"},
        OptionCase{"EmptyWord", "''", 2, "", "brine-dart: unknown option ''. " + usage + "\n"},
        OptionCase{"HelpWithMore", "--help extra", 2, "", "brine-dart: unknown option 'extra'. " + usage + "\n"},
        OptionCase{"VersionAndHelp", "--version --help", 2, "", "brine-dart: unknown option '--help'. " + usage + "\n"}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

} // namespace
