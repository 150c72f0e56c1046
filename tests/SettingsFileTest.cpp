/*
 * Checks how single values are changed in an INI text and how the result reaches the disk. The
 * rewriting is a function from text to text, tried first on small tables and then on a corpus,
 * where inih itself reads the text before and after and serves as the judge. The saving tests then
 * use that same function to work out what the file must hold, so they concentrate on the file
 * system: permissions, links, missing directories, leftovers and messages. Refusals that depend on
 * permissions run in a child process, which can give up root's rights while the test keeps its
 * own.
 */
#include "save/SettingsFile.h"

#include "support/ChildProcess.h"
#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <INIReader.h>
#include <ini.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

namespace fs = std::filesystem;

// `text` goes in, `changes` are applied in their order, and `expected` is compared byte by byte,
// line ends included.
struct RewriteCase {
    const char* name;
    std::string text;
    std::vector<SettingChange> changes;
    std::string expected;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the type. Without
// it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const RewriteCase& rewrite, std::ostream* out)
{
    *out << rewrite.name;
}

class SettingsRewriteTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(SettingsRewriteTest, ChangesOnlyWhatItIsAbout)
{
    EXPECT_EQ(SettingsFile::withChanges(GetParam().text, GetParam().changes), GetParam().expected);
}

// inih takes 199 characters at a time. "title=" uses 6 of them, so 193 letters belong to the value
// and the remaining 57 are read as a separate line, which is why the expected text goes on with
// substr(193).
const std::string longTitle(250, 'T');  // longer than inih reads as one line
// 5 characters of "k = 1" and 194 here make 199. With "k = 12" the line would have 200, and its
// last character would be read as a line of its own; therefore the comment is dropped in that
// case.
const std::string longComment = " ; " + std::string(191, 'c');  // fills a line of "k = 1" to inih's limit

// Names match without regard to case or outer spaces, but the file's spelling stays. Of a repeated
// key the first is changed. A missing key goes after the last entry its section has: `m` lands
// behind `j=1`, not under the later [b], which is empty. A new section is set off by a blank line
// unless the text was empty, and added lines use the file's own line ends. The case with a NUL
// gives its lengths, 15 and 13, because a string made from the bare literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRewriteTest,
    ::testing::Values(
        RewriteCase{"SpacingAndInlineCommentStay", "[audio]\n  volume  =  0.8   ; loud\nambience = 0.5\n",
                    {{"audio", "volume", "0.3"}}, "[audio]\n  volume  =  0.3   ; loud\nambience = 0.5\n"},
        RewriteCase{"ColonSeparator", "[audio]\nvolume:0.8\n", {{"audio", "volume", "0.3"}}, "[audio]\nvolume:0.3\n"},
        RewriteCase{"NamesWithoutCaseOrSpaces", "[AUDIO]\nVolume = 0.8\n", {{" audio ", "VOLUME ", "0.3"}},
                    "[AUDIO]\nVolume = 0.3\n"},
        RewriteCase{"ByteOrderMarkAndCrlfStay", "\xEF\xBB\xBF[audio]\r\nvolume = 0.8\r\n",
                    {{"audio", "volume", "0.3"}, {"audio", "mute", "true"}, {"display", "hud", "false"}},
                    "\xEF\xBB\xBF[audio]\r\nvolume = 0.3\r\nmute = true\r\n\r\n[display]\r\nhud = false\r\n"},
        RewriteCase{"FirstOfARepeatedKey", "[a]\nk=1\n[b]\nk=7\n[A]\nk=2\n", {{"a", "k", "9"}},
                    "[a]\nk=9\n[b]\nk=7\n[A]\nk=2\n"},
        RewriteCase{"ContinuationLinesGoCommentsStay", "[window]\ntitle = Brine\n  Dart\n; note\n  Deep\nwidth = 1\n  2\n",
                    {{"window", "title", "Fish"}}, "[window]\ntitle = Fish\n; note\nwidth = 1\n  2\n"},
        RewriteCase{"CommentedOutKeyIsNoEntry", "[a]\n; k = 1\n# k = 2\nk = 3\n", {{"a", "k", "5"}},
                    "[a]\n; k = 1\n# k = 2\nk = 5\n"},
        RewriteCase{"InlineCommentOnlyAfterSpace", "[a]\nk=1;2 ; c\n", {{"a", "k", "5"}}, "[a]\nk=5 ; c\n"},
        RewriteCase{"EmptyValue", "[a]\nk=\n", {{"a", "k", "5"}}, "[a]\nk=5\n"},
        RewriteCase{"BytesAfterANulStay", std::string("[a]\nk=700\0junk\n", 15), {{"a", "k", "5"}},
                    std::string("[a]\nk=5\0junk\n", 13)},
        RewriteCase{"MissingKeyAfterTheSectionsLastEntry", "[game]\nghost = true\n; keys next\n\n[keys]\nforward = W\n",
                    {{"game", "hints", "false"}},
                    "[game]\nghost = true\nhints = false\n; keys next\n\n[keys]\nforward = W\n"},
        RewriteCase{"MissingKeyAfterTheLastOfARepeatedSection", "[a]\nk=1\n[b]\nj=1\n[a]\nl=1\n[b]\n",
                    {{"b", "m", "2"}}, "[a]\nk=1\n[b]\nj=1\nm = 2\n[a]\nl=1\n[b]\n"},
        RewriteCase{"MissingKeyAfterAContinuation", "[w]\ntitle = a\n  b\n\n", {{"w", "width", "5"}},
                    "[w]\ntitle = a\n  b\nwidth = 5\n\n"},
        // An indented entry right after another is a continuation of that one's value to inih.
        RewriteCase{"IndentedEntryIsAContinuation", "[a]\nj = 1\n  k = 2\n", {{"a", "k", "5"}},
                    "[a]\nj = 1\n  k = 2\nk = 5\n"},
        RewriteCase{"MissingKeyWithoutFinalLineEnd", "[camera]\nfar=300", {{"camera", "distance", "20"}},
                    "[camera]\nfar=300\ndistance = 20\n"},
        RewriteCase{"MissingSectionAtTheEnd", "[a]\nk=1", {{"display", "bloom", "false"}},
                    "[a]\nk=1\n\n[display]\nbloom = false\n"},
        RewriteCase{"EmptyText", "", {{"display", "bloom", "false"}, {"display", "hud", "true"}},
                    "[display]\nbloom = false\nhud = true\n"},
        RewriteCase{"ChangesInOrder", "[a]\nk=1\n", {{"a", "k", "2"}, {"a", "k", "3"}}, "[a]\nk=3\n"},
        // inih reads the rest of a long line as a line of its own; it stays one.
        RewriteCase{"RestOfALongLineStaysALine", "[w]\ntitle=" + longTitle + "\nwidth=1\n", {{"w", "title", "X"}},
                    "[w]\ntitle=X\n" + longTitle.substr(193) + "\nwidth=1\n"},
        RewriteCase{"LineTooLongForTheNewValueLosesItsComment", "[a]\nk = 1" + longComment + "\n",
                    {{"a", "k", "12"}}, "[a]\nk = 12\n"},
        RewriteCase{"MissingKeyAfterALineOfTheLongest", "[a]\nk = 1" + longComment + "\r\n[b]\n",
                    {{"a", "j", "2"}}, "[a]\nk = 1" + longComment + "\r\nj = 2\n[b]\n"}),
    [](const ::testing::TestParamInfo<RewriteCase>& info) { return info.param.name; });

// A file as a player leaves it after editing it by hand.
TEST(SettingsFileTest, HandEditedFileComesBackByteForByteButTheChangedValues)
{
    const std::string edited = "; my settings\r\n"
                               "[window]\r\n"
                               "Width=1280   ; wide screen\r\n"
                               "height = 720\r\n"
                               "\r\n"
                               "# the old fov was 60\r\n"
                               "[camera]\r\n"
                               "fov = 75\r\n"
                               "distance = 10 ; default\r\n"
                               "zoom_speed = 3\r\n"
                               "\r\n"
                               "[mods]\r\n"
                               "shark = yes\r\n";
    const std::string expected = "; my settings\r\n"
                                 "[window]\r\n"
                                 "Width=1920   ; wide screen\r\n"
                                 "height = 720\r\n"
                                 "\r\n"
                                 "# the old fov was 60\r\n"
                                 "[camera]\r\n"
                                 "fov = 75\r\n"
                                 "distance = 22.5 ; default\r\n"
                                 "zoom_speed = 3\r\n"
                                 "\r\n"
                                 "[mods]\r\n"
                                 "shark = yes\r\n";
    // "Width" is found by the name "width", and the replaced values differ in length from the old
    // ones, so the spaces before the comments must be kept as they are and not realigned.
    EXPECT_EQ(SettingsFile::withChanges(edited, {{"window", "width", "1920"}, {"camera", "distance", "22.5"}}),
              expected);
}

// Every (section, key) inih finds in the file at `path`.
std::set<std::pair<std::string, std::string>> keysIn(const std::string& path)
{
    // The handler is a plain C function pointer, so the lambda can capture nothing and the set
    // travels through `user`. Names arrive spelled as in the file.
    std::set<std::pair<std::string, std::string>> keys;
    ini_parse(
        path.c_str(),
        [](void* user, const char* section, const char* name, const char*) {
            static_cast<std::set<std::pair<std::string, std::string>>*>(user)->emplace(section, name);
            // Nonzero tells inih that the entry was taken; 0 would count as an error on that line.
            return 1;
        },
        &keys);
    return keys;
}

// The detour through unsigned char is needed because tolower is undefined for negative values,
// which bytes above 127 have where char is signed.
std::string lowered(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Whatever a file holds, the game reads it back after a change (as it reads the settings: the file
// through inih) with the changed key's first value the new one and every other key as before.
TEST(SettingsFileTest, EveryCorpusFileReadsBackTheChangeAndNothingElseChanged)
{
    // Sections and keys are in lower case here, since the loop below compares them directly with
    // lowered names.
    const std::vector<SettingChange> changes = {
        {"window", "width", "1024"},    {"window", "fullscreen", "true"}, {"window", "title", "Deep"},
        {"shader", "cel_levels", "3"},  {"camera", "fov", "75"},          {"camera", "near", "0.5"},
        {"camera", "far", "300"},       {"camera", "distance", "20"},     {"game", "ghost", "false"},
        {"game", "hints", "false"},     {"game", "mouse_sensitivity", "0.7"},
        {"audio", "volume", "0.25"},    {"audio", "mute", "true"},        {"keys", "forward", "UP"},
        {"display", "bloom", "false"},  {"gamepad", "dead_zone", "0.3"},
    };
    ScratchDirectory scratch;
    const std::string changedPath = (scratch.path() / "changed.ini").string();
    int files = 0;
    for (const auto& corpusFile : fs::directory_iterator(BRINE_SOURCE_DIR "/tests/fuzz/corpus/settings")) {
        ++files;
        const std::string originalPath = corpusFile.path().string();
        const std::string original = readFile(originalPath);
        const INIReader before(originalPath);
        for (const SettingChange& change : changes) {
            SCOPED_TRACE(corpusFile.path().filename().string() + ": [" + change.section + "] " + change.key);
            // The changes are tried one by one, each on the original text, so a failure points to
            // a single change.
            scratch.write("changed.ini", SettingsFile::withChanges(original, {change}));
            const INIReader after(changedPath);
            const std::string value = after.Get(change.section, change.key, "(none)");
            // INIReader joins the values of a repeated or continued key with line breaks. If the
            // first 0.8 of two becomes 0.25 it returns "0.25\n0.8", and the part before the break
            // is the changed entry.
            EXPECT_EQ(value.substr(0, value.find('\n')), change.value);
            std::set<std::pair<std::string, std::string>> keys = keysIn(originalPath);
            // Taking the keys of both files catches losses as well as additions: a key found on
            // one side reads "(none)" on the other.
            keys.merge(keysIn(changedPath));
            for (const auto& [section, name] : keys) {
                // Skips the changed key in whatever case the file spells it.
                if (lowered(section) != change.section || lowered(name) != change.key) {
                    EXPECT_EQ(after.Get(section, name, "(none)"), before.Get(section, name, "(none)"))
                        << "[" << section << "] " << name;
                }
            }
        }
    }
    // Without a lower bound the test would pass on an empty directory, having compared nothing.
    EXPECT_GE(files, 30);
}

TEST(SettingsFileNumberTest, ShortestTextThatReadsBackTheSameFloat)
{
    // As a double, 0.7f is about 0.69999999; the text needs just enough digits to tell the float
    // from its neighbours.
    EXPECT_EQ(SettingsFile::numberText(0.7f), "0.7");
    EXPECT_EQ(SettingsFile::numberText(1.0f), "1");
    EXPECT_EQ(SettingsFile::numberText(12.5f), "12.5");
    EXPECT_EQ(SettingsFile::numberText(0.1f), "0.1");
    EXPECT_EQ(SettingsFile::numberText(50.0f), "50");
    // Read back as a float and as the settings read numbers: a double made a float.
    for (float value = 0.05f; value < 60.0f; value = std::nextafter(value, 100.0f) + value * 1e-4f) {
        // Each value lies about a ten-thousandth above the one before, which makes some 71,000 of
        // them between 0.05 and 60.
        const std::string text = SettingsFile::numberText(value);
        float read = 0.0f;
        // If nothing can be parsed, `read` stays 0, which is no value of the loop, so the
        // comparison fails.
        std::from_chars(text.data(), text.data() + text.size(), read);
        ASSERT_EQ(read, value) << text;
        ASSERT_EQ(static_cast<float>(std::strtod(text.c_str(), nullptr)), value) << text;
    }
}

// Gives each saving test its own scratch directory, a copy of the shipped settings to write there,
// and two changes that the text really responds to. The helpers prepare directories for a user
// with fewer rights and list what a save left behind.
class SettingsFileSaveTest : public ::testing::Test {
protected:
    // Lets the user nobody (whom the tests under root become) reach `directory` inside the scratch
    // directory, and gives it `permissions`.
    void openTheWayTo(const fs::path& directory, fs::perms permissions) const
    {
        // Execute permission is enough to pass through a directory; reading its list is not needed
        // on the way.
        const fs::perms passable = fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec;
        // Climbs from the parent up to and including the scratch directory. `directory` must lie
        // inside it, or the walk would never meet its end.
        for (fs::path step = directory.parent_path(); step != scratch.path().parent_path(); step = step.parent_path()) {
            fs::permissions(step, passable);
        }
        fs::permissions(directory, permissions);
    }

    // Sorted because a directory is listed in no particular order. Temporary files would show up
    // here too, which is how the tests notice leftovers.
    std::vector<std::string> namesIn(const fs::path& directory) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchDirectory scratch;
    const std::string shipped = readFile(BRINE_SOURCE_DIR "/assets/settings.ini");
    const std::vector<SettingChange> changes = {{"audio", "volume", "0.3"}, {"display", "bloom", "false"}};
};

TEST_F(SettingsFileSaveTest, ReplacesTheFileWithTheChangesAndLeavesNothingBeside)
{
    const fs::path file = scratch.write("assets/settings.ini", shipped);
    StdoutCapture capture;
    EXPECT_TRUE(SettingsFile(file).save(changes));
    EXPECT_EQ(readFile(file), SettingsFile::withChanges(shipped, changes));
    // Makes sure the changes do alter the shipped text; otherwise the comparison above would also
    // hold if nothing had been saved.
    EXPECT_NE(readFile(file), shipped);
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"settings.ini"});
    EXPECT_EQ(capture.text(), "");
}

// A file made anew usually gets 0644, so the second round, with 0600, is the one that shows the
// mode being carried over to the saved file.
TEST_F(SettingsFileSaveTest, TheFileKeepsThePermissionsThePlayerGaveIt)
{
    for (const fs::perms permissions : {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                            fs::perms::others_read,
                                        fs::perms::owner_read | fs::perms::owner_write}) {
        const fs::path file = scratch.write("assets/settings.ini", shipped);
        fs::permissions(file, permissions);
        EXPECT_TRUE(SettingsFile(file).save(changes));
        EXPECT_EQ(fs::status(file).permissions(), permissions);
    }
}

TEST_F(SettingsFileSaveTest, AbsentFileIsMadeWithItsDirectory)
{
    // Two levels of directories are missing here, not just the last.
    const fs::path file = scratch.path() / "config" / "brine-dart" / "settings.ini";
    StdoutCapture capture;
    EXPECT_TRUE(SettingsFile(file).save({{"display", "hud", "false"}}));
    // An absent file counts as an empty text, so no blank line comes before the section.
    EXPECT_EQ(readFile(file), "[display]\nhud = false\n");
    EXPECT_EQ(capture.text(), "");
}

// The installed game's assets/settings.ini links to the player's own file: the player's file
// changes, and the link stays a link. Also when the player's file is not there yet.
TEST_F(SettingsFileSaveTest, ALinkLeadsToThePlayersFileAndStaysALink)
{
    for (const bool playersFileThere : {true, false}) {
        SCOPED_TRACE(playersFileThere ? "player's file there" : "player's file absent");
        // The second round uses names of its own, so it does not find the file or the links of the
        // first.
        const fs::path config = scratch.path() / (playersFileThere ? "config" : "new-config");
        const fs::path players = config / "brine-dart" / "settings.ini";
        if (playersFileThere) {
            scratch.write(fs::relative(players, scratch.path()).string(), shipped);
        }
        const fs::path link = scratch.path() / "play" / (playersFileThere ? "1" : "2") / "assets" / "settings.ini";
        fs::create_directories(link.parent_path());
        // Relative, and through a second link: the first is resolved where it stands.
        fs::create_symlink(fs::relative(players, link.parent_path()), link.parent_path() / "mine.ini");
        // A relative target is resolved from the link's own directory, not from the working
        // directory. The chain is settings.ini, then mine.ini, then
        // ../../../config/brine-dart/settings.ini in the first round.
        fs::create_symlink("mine.ini", link);
        StdoutCapture capture;
        EXPECT_TRUE(SettingsFile(link).save(changes));
        EXPECT_EQ(capture.text(), "");
        // Renaming a new file onto the path as given would put it in the link's place and leave
        // the player's file unchanged.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), "mine.ini");
        EXPECT_EQ(readFile(players), SettingsFile::withChanges(playersFileThere ? shipped : "", changes));
        // Neither the directory of the links nor that of the real file may keep a temporary file.
        EXPECT_EQ(namesIn(link.parent_path()), (std::vector<std::string>{"mine.ini", "settings.ini"}));
        EXPECT_EQ(namesIn(players.parent_path()), std::vector<std::string>{"settings.ini"});
    }
}

// `reason` is the system's own error text, expected in brackets at the end of the message.
struct UnreadableCase {
    const char* name;
    fs::perms mode;  // of what stands at the settings' path
    bool directory;  // a directory stands there, not a file
    const char* reason;
};

void PrintTo(const UnreadableCase& unreadable, std::ostream* out)
{
    *out << unreadable.name;
}

// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SettingsFileUnreadableTest : public SettingsFileSaveTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(SettingsFileUnreadableTest, IsNotReplacedAndSaysSoInOneLine)
{
    const fs::path file = scratch.path() / "assets" / "settings.ini";
    if (GetParam().directory) {
        fs::create_directories(file);
    } else {
        scratch.write("assets/settings.ini", shipped);
    }
    // The directory is open to everyone, so a refusal can come from the unreadable file alone and
    // not from a lack of rights to write beside it.
    openTheWayTo(file.parent_path(), fs::perms::all);
    // Comes after the file was written, since the mode may take away the right to do so.
    fs::permissions(file, GetParam().mode);
    // Root may read a file whatever its mode, hence the change of user. It happens in a child so
    // that the test can still restore the permissions afterwards.
    const ChildRun run = inChildProcess([&] { return becomeNobodyIfRoot() && SettingsFile(file).save(changes); });
    // Needed before the file is read back below, as its owner has no read permission until then.
    fs::permissions(file, fs::perms::owner_all);
    EXPECT_FALSE(run.succeeded);
    EXPECT_EQ(run.output, "ERROR: Not saving the settings to '" + file.string() + "': it could not be read ("
                              + GetParam().reason + ").\n");
    if (!GetParam().directory) {
        EXPECT_EQ(readFile(file), shipped);
    }
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"settings.ini"});
}

// The first mode grants writing but not reading, to the owner as well as to others, so the case
// holds both for an ordinary user and for nobody. It shows that a file which could be overwritten
// is still left alone when its contents are unknown.
INSTANTIATE_TEST_SUITE_P(Files, SettingsFileUnreadableTest,
                         ::testing::Values(UnreadableCase{"NoReadPermission", fs::perms::owner_write | fs::perms::others_write,
                                                          false, "Permission denied"},
                                           UnreadableCase{"Directory", fs::perms::all, true, "Is a directory"}),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

TEST_F(SettingsFileSaveTest, ReadOnlyDirectoryKeepsTheFileAndSaysSoInOneLine)
{
    const fs::path file = scratch.write("assets/settings.ini", shipped);
    // Others may read the file, so nobody gets past the reading and the failure comes from the
    // writing.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // Written by nobody: neither root's stand-in nor the owner of the scratch directory (a package
    // build's user) may write into it.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                               fs::perms::others_exec;
    openTheWayTo(file.parent_path(), readOnly);
    // Run by an ordinary user, the child owns the file and may write to it, yet the save must
    // still fail: the directory's permissions decide, and the file is not overwritten in place as
    // a fallback.
    const ChildRun run = inChildProcess([&] { return becomeNobodyIfRoot() && SettingsFile(file).save(changes); });
    fs::permissions(file.parent_path(), fs::perms::owner_all);  // for the scratch directory's removal
    EXPECT_FALSE(run.succeeded);
    EXPECT_EQ(run.output, "ERROR: Failed to save the settings to '" + file.string() + "': Permission denied\n");
    EXPECT_EQ(readFile(file), shipped);
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"settings.ini"});
}

// A value that inih would read otherwise (a comment in it, a line break) would put something the
// player never chose in the file.
TEST_F(SettingsFileSaveTest, ValueThatWouldNotReadBackIsNotSaved)
{
    const fs::path file = scratch.write("assets/settings.ini", shipped);
    // inih would read the first value as "1", the second as "1" plus a width for [window], and the
    // third without its leading space.
    for (const std::string value : {"1 ; 2", "1\n[window]\nwidth = 1", " 1"}) {
        StdoutCapture capture;
        // The change to the volume is valid and comes first, but a single bad value rejects the
        // whole save, and the message names the entry at fault.
        EXPECT_FALSE(SettingsFile(file).save({{"audio", "volume", "0.3"}, {"game", "hints", value}}));
        EXPECT_EQ(capture.text(), "ERROR: Failed to save the settings to '" + file.string()
                                      + "': the value given for [game] hints would not read back\n");
        EXPECT_EQ(readFile(file), shipped);
    }
}

} // namespace
