/*
 * Checks what loadSettings leaves in the global settings object, and what it prints, for the
 * shipped ini file, a missing file and many small ini texts. The shared fixture writes a text to a
 * temporary file, loads it while standard output is captured, and hands the printed text back for
 * an exact comparison. The fields are read from the global afterwards, so a load has to come
 * before the checks on it. Three tables drive parameterised suites: audio levels, keys that report
 * a bad value, and values that are parsed leniently and silently.
 */
#include "app/Settings.h"

#include "support/StdoutCapture.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Base fixture for the plain tests and the three parameterised suites. GoogleTest builds a new
// fixture object for each test, but settings is global and lives on between tests, which is why it
// is reset here.
class SettingsTest : public ::testing::Test {
protected:
    // Clears what an earlier test in the same process loaded, so that a value found later can't be
    // a leftover.
    void SetUp() override { settings = Settings{}; }
    // Runs even when checks in the test body failed. Tests that never call load() have no file to
    // delete, and fs::remove then just returns false.
    void TearDown() override { fs::remove(path); }

    // Replaces the file's contents, loads it into the global settings and returns what was printed
    // meanwhile. An empty result therefore means a silent load.
    std::string load(const std::string& contents)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement. A
        // named stream would still be open during loadSettings, which could then read an
        // incomplete file.
        std::ofstream(path) << contents;
        // Starts after the file is written, so that only the load's own output is compared.
        StdoutCapture capture;
        loadSettings(path.string());
        return capture.text();
    }

    // The process id keeps test processes that run at the same time from overwriting each other's
    // file. Tests within one process run in turn and reuse the name.
    fs::path path = fs::temp_directory_path() / ("brine-settings-" + std::to_string(getpid()) + ".ini");
};

// States the expected defaults in one place for the shipped, missing and empty file tests. They
// are written as literals instead of being compared with a fresh Settings{}, so an accidental
// change of a default in the struct fails here. The EXPECT macros carry on after a mismatch, so
// one run lists all the fields that differ.
void expectDefaults(const Settings& loaded)
{
    EXPECT_EQ(loaded.width, 800);
    EXPECT_EQ(loaded.height, 800);
    EXPECT_EQ(loaded.refreshRate, 60);
    EXPECT_FALSE(loaded.fullscreen);
    EXPECT_EQ(loaded.title, "Brine Dart");
    EXPECT_FLOAT_EQ(loaded.brightness, 1.0f);
    EXPECT_FLOAT_EQ(loaded.celLevels, 5.0f);
    EXPECT_FLOAT_EQ(loaded.fov, 60.0f);
    EXPECT_EQ(loaded.near, 0.1f);  // exactly the float 0.1
    EXPECT_FLOAT_EQ(loaded.far, 10000.0f);
    EXPECT_FLOAT_EQ(loaded.volume, 0.8f);
    EXPECT_FLOAT_EQ(loaded.ambience, 0.5f);
    EXPECT_TRUE(loaded.showBestRun);
    // Compares the whole set of bindings through its operator==, so a single rebound key is enough
    // to fail.
    EXPECT_TRUE(loaded.keys == KeyBindings());
    EXPECT_FLOAT_EQ(loaded.deadZone, 0.2f);
    EXPECT_TRUE(loaded.showHints);
    EXPECT_EQ(loaded.mouseSensitivity, 1.0f);
    EXPECT_FALSE(loaded.invertVertical);
    EXPECT_EQ(loaded.cameraDistance, 10.0f);
    EXPECT_FALSE(loaded.muted);
    EXPECT_TRUE(loaded.bloom);
    EXPECT_TRUE(loaded.celShading);
    EXPECT_TRUE(loaded.hudShown);
    EXPECT_TRUE(loaded.frameRateShown);
    EXPECT_TRUE(loaded.pad == PadBindings());
    EXPECT_FALSE(loaded.resizable);
    // An absent vsync key stays distinct from vsync=false: nullopt means that the file said
    // nothing.
    EXPECT_EQ(loaded.vsync, std::nullopt);
    EXPECT_EQ(loaded.maxFps, 0);
    EXPECT_EQ(loaded.quality, GraphicsQuality::Full);
    // Quality is Full both by default and when the file names it; only this flag tells the two
    // apart.
    EXPECT_FALSE(loaded.qualityChosen);
}

// The file the game ships shows every section with its defaults.
TEST_F(SettingsTest, ShippedFileGivesTheDefaultsSilently)
{
    // Loads the real asset, so a changed default has to be changed in the Settings struct, in
    // settings.ini and in expectDefaults together. BRINE_SOURCE_DIR must be a string literal,
    // because it is joined to the path by literal concatenation.
    StdoutCapture capture;
    loadSettings(BRINE_SOURCE_DIR "/assets/settings.ini");
    EXPECT_EQ(capture.text(), "");
    expectDefaults(settings);
}

TEST_F(SettingsTest, MissingFileKeepsDefaultsAndSaysSoOnce)
{
    // A value that is not the default, set before the load: it shows that loadSettings itself goes
    // back to 800 when the file can't be opened, rather than leaving settings as they were.
    settings.width = 123;
    StdoutCapture capture;
    loadSettings("no/such/settings.ini");
    // The whole output is compared, so a second copy of the message, or extra lines for the absent
    // keys, would fail.
    EXPECT_EQ(capture.text(), "ERROR: Failed to load 'no/such/settings.ini'. Using default values instead.\n");
    expectDefaults(settings);
}

TEST_F(SettingsTest, EmptyFileIsSilentAndGivesDefaults)
{
    // Absent keys are not bad values: they take their defaults without a message, unlike a key
    // that is present with nothing after the equals sign, such as "volume=".
    EXPECT_EQ(load(""), "");
    expectDefaults(settings);
}

TEST_F(SettingsTest, EveryKeyIsReadFromItsSection)
{
    // The numbers, switches and title checked below differ from their defaults, so a key that is
    // not read shows up. [camera] and [audio] each appear twice, and keys from both parts must
    // count: fov=75 comes from the first [camera], distance=25 from the second.
    EXPECT_EQ(load("[window]\nwidth=1024\nheight=768\nrefresh_rate=144\nfullscreen=true\ntitle=Deep Water\n"
                   "[shader]\nbrightness=2.0\ncel_levels=3\n"
                   "[camera]\nfov=75\nnear=0.5\nfar=500\n"
                   "[audio]\nvolume=0.3\nambience=0.25\n"
                   "[game]\nghost=off\nhints=off\nmouse_sensitivity=2.5\ninvert_vertical=on\n[keys]\nforward=up\n"
                   "[gamepad]\ndead_zone=0.35\nboost=x\n[camera]\ndistance=25\n[audio]\nmute=yes\n"
                   "[display]\nbloom=false\ncel_shading=0\nhud=no\nframe_rate=off\n"),
              "");
    EXPECT_EQ(settings.width, 1024);
    EXPECT_EQ(settings.height, 768);
    EXPECT_EQ(settings.refreshRate, 144);
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_EQ(settings.title, "Deep Water");
    EXPECT_FLOAT_EQ(settings.brightness, 2.0f);
    EXPECT_FLOAT_EQ(settings.celLevels, 3.0f);
    EXPECT_FLOAT_EQ(settings.fov, 75.0f);
    EXPECT_FLOAT_EQ(settings.near, 0.5f);
    EXPECT_FLOAT_EQ(settings.far, 500.0f);
    EXPECT_FLOAT_EQ(settings.volume, 0.3f);
    EXPECT_FLOAT_EQ(settings.ambience, 0.25f);
    // The ghost key is stored in showBestRun.
    EXPECT_FALSE(settings.showBestRun);
    EXPECT_EQ(settings.keys.keyOf(Action::Forward), GLFW_KEY_UP);
    EXPECT_FLOAT_EQ(settings.deadZone, 0.35f);
    EXPECT_FALSE(settings.showHints);
    EXPECT_FLOAT_EQ(settings.mouseSensitivity, 2.5f);
    EXPECT_TRUE(settings.invertVertical);
    EXPECT_FLOAT_EQ(settings.cameraDistance, 25.0f);
    EXPECT_TRUE(settings.muted);
    EXPECT_FALSE(settings.bloom);
    EXPECT_FALSE(settings.celShading);
    EXPECT_FALSE(settings.hudShown);
    EXPECT_FALSE(settings.frameRateShown);
}

// One [audio] text with the levels and the output it must give. A key left out of the lines is
// expected at its default, 0.8 for volume or 0.5 for ambience.
struct ShareCase {
    const char* name;
    const char* lines;        // of the [audio] section
    float volume;             // what is read
    float ambience;
    const char* printed;      // all that is printed
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShareCase. Failures then show the case's name instead of the struct's raw bytes.
void PrintTo(const ShareCase& share, std::ostream* out)
{
    *out << share.name;
}

// Adds WithParamInterface rather than deriving from TestWithParam, since SettingsTest already
// brings in ::testing::Test and a second copy of that base would be ambiguous.
class SettingsShareTest : public SettingsTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(SettingsShareTest, AudioLevelsFromZeroToOneAndNothingElse)
{
    const ShareCase& share = GetParam();
    // The load has to come first, because the next two lines read the global that it fills.
    EXPECT_EQ(load(std::string("[audio]\n") + share.lines), share.printed);
    EXPECT_FLOAT_EQ(settings.volume, share.volume);
    EXPECT_FLOAT_EQ(settings.ambience, share.ambience);
}

// A bad level is replaced by the default, not clamped: volume=1.5 gives 0.8, not 1.0. Trailing
// text spoils the number, so 0.5x is refused as a whole, while a comment after a semicolon is cut
// off first. In the repeat case VOLUME and volume are the same key, and 0.25 wins because it comes
// first. These names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsShareTest,
    ::testing::Values(
        ShareCase{"ZeroAndOne", "volume=0\nambience=1\n", 0.0f, 1.0f, ""},
        ShareCase{"TrailingComment", "volume = 1.0 ; loud\n", 1.0f, 0.5f, ""},
        ShareCase{"RepeatTakesTheFirst", "VOLUME=0.25\nvolume=0.75\n", 0.25f, 0.5f, ""},
        ShareCase{"Word", "volume=loud\n", 0.8f, 0.5f, "ERROR: Bad value 'loud' for [audio] volume. Using 0.8 instead.\n"},
        ShareCase{"OutOfRange", "volume=1.5\nambience=-0.1\n", 0.8f, 0.5f,
                  "ERROR: Bad value '1.5' for [audio] volume. Using 0.8 instead.\n"
                  "ERROR: Bad value '-0.1' for [audio] ambience. Using 0.5 instead.\n"},
        ShareCase{"TrailingLetters", "volume=0.5x\n", 0.8f, 0.5f,
                  "ERROR: Bad value '0.5x' for [audio] volume. Using 0.8 instead.\n"},
        ShareCase{"Empty", "volume=\n", 0.8f, 0.5f, "ERROR: Bad value '' for [audio] volume. Using 0.8 instead.\n"},
        ShareCase{"NotANumber", "ambience=nan\n", 0.8f, 0.5f,
                  "ERROR: Bad value 'nan' for [audio] ambience. Using 0.5 instead.\n"}),
    [](const ::testing::TestParamInfo<ShareCase>& info) { return info.param.name; });

// The keys a player may change in the game, each with its default.
struct NewKeyCase {
    const char* name;
    const char* file;
    // Runs after the load and uses non-fatal EXPECTs, so one case can report several wrong fields.
    std::function<void(const Settings&)> check;  // what is read
    // Compared as one string, so the order of the error lines counts as well as their wording.
    const char* printed;                         // all that is printed
};

void PrintTo(const NewKeyCase& newKey, std::ostream* out)
{
    *out << newKey.name;
}

class SettingsNewKeyTest : public SettingsTest, public ::testing::WithParamInterface<NewKeyCase> {};

// Shared body of the table below: the exact output is checked first, then the fields through the
// case's own function.
TEST_P(SettingsNewKeyTest, GoodValuesCountOthersGiveTheDefaultAndOneLine)
{
    EXPECT_EQ(load(GetParam().file), GetParam().printed);
    GetParam().check(settings);
}

// Each entry gives a name, the ini text, a check and the exact output. To add one, spell out every
// error line in the order the loader prints it. An empty value depends on the key: "mute=" is
// reported as bad, while "language =" is accepted silently and leaves the string empty. Language
// names must match exactly, so DE is refused, although boolean and quality words are accepted in
// any case.
const NewKeyCase newKeyCases[] = {
    {"BooleanWordsInAnyCase", "[game]\nhints=No\ninvert_vertical=ON\n[audio]\nmute=1\n[display]\nbloom=OFF\n"
                              "cel_shading=False\nhud=0\nframe_rate=no\n",
     [](const Settings& s) {
         EXPECT_FALSE(s.showHints);
         EXPECT_TRUE(s.invertVertical);
         EXPECT_TRUE(s.muted);
         EXPECT_FALSE(s.bloom);
         EXPECT_FALSE(s.celShading);
         EXPECT_FALSE(s.hudShown);
         EXPECT_FALSE(s.frameRateShown);
     },
     ""},
    {"BooleanTrueWords", "[game]\ninvert_vertical=true\n[audio]\nmute=Yes\n",
     [](const Settings& s) {
         EXPECT_TRUE(s.invertVertical);
         EXPECT_TRUE(s.muted);
     },
     ""},
    {"NotABooleanWord", "[game]\nhints=nope\ninvert_vertical=2\n[audio]\nmute=\n[display]\nbloom=truely\nhud=y\n",
     [](const Settings& s) {
         // Words must match in full, so "truely" and "y" are refused. Each switch falls back to
         // its own default: hints to true, invert_vertical to false.
         EXPECT_TRUE(s.showHints);
         EXPECT_FALSE(s.invertVertical);
         EXPECT_FALSE(s.muted);
         EXPECT_TRUE(s.bloom);
         EXPECT_TRUE(s.hudShown);
     },
     "ERROR: Bad value 'nope' for [game] hints. Using true instead.\n"
     "ERROR: Bad value '2' for [game] invert_vertical. Using false instead.\n"
     "ERROR: Bad value '' for [audio] mute. Using false instead.\n"
     "ERROR: Bad value 'truely' for [display] bloom. Using true instead.\n"
     "ERROR: Bad value 'y' for [display] hud. Using true instead.\n"},
    {"RepeatedBooleanTakesTheFirst", "[display]\nframe_rate=off\nframe_rate=on\n",
     [](const Settings& s) { EXPECT_FALSE(s.frameRateShown); }, ""},
    {"NumbersAtTheEndsOfTheirRanges", "[game]\nmouse_sensitivity=0.1\n[camera]\ndistance=50 ; far\n",
     [](const Settings& s) {
         // Both limits belong to their ranges: 0.1 is accepted here, while 0.09 is refused further
         // down; 50 is accepted, while 50.5 is refused.
         EXPECT_FLOAT_EQ(s.mouseSensitivity, 0.1f);
         EXPECT_FLOAT_EQ(s.cameraDistance, 50.0f);
     },
     ""},
    {"NumbersInsideTheirRanges", "[game]\nmouse_sensitivity=5\n[camera]\ndistance=5.5\n",
     [](const Settings& s) {
         EXPECT_FLOAT_EQ(s.mouseSensitivity, 5.0f);
         EXPECT_FLOAT_EQ(s.cameraDistance, 5.5f);
     },
     ""},
    {"NumbersOutOfRange", "[game]\nmouse_sensitivity=0.09\n[camera]\ndistance=50.5\n",
     [](const Settings& s) {
         // Values out of range go back to the default instead of the nearest limit: 50.5 gives 10,
         // not 50.
         EXPECT_FLOAT_EQ(s.mouseSensitivity, 1.0f);
         EXPECT_FLOAT_EQ(s.cameraDistance, 10.0f);
     },
     "ERROR: Bad value '0.09' for [game] mouse_sensitivity. Using 1 instead.\n"
     "ERROR: Bad value '50.5' for [camera] distance. Using 10 instead.\n"},
    {"NumbersBelowTheirRanges", "[game]\nmouse_sensitivity=-2\n[camera]\ndistance=4.99\n",
     [](const Settings& s) {
         EXPECT_FLOAT_EQ(s.mouseSensitivity, 1.0f);
         EXPECT_FLOAT_EQ(s.cameraDistance, 10.0f);
     },
     "ERROR: Bad value '-2' for [game] mouse_sensitivity. Using 1 instead.\n"
     "ERROR: Bad value '4.99' for [camera] distance. Using 10 instead.\n"},
    {"NotNumbers", "[game]\nmouse_sensitivity=fast\n[camera]\ndistance=20m\n",
     [](const Settings& s) {
         EXPECT_FLOAT_EQ(s.mouseSensitivity, 1.0f);
         EXPECT_FLOAT_EQ(s.cameraDistance, 10.0f);
     },
     "ERROR: Bad value 'fast' for [game] mouse_sensitivity. Using 1 instead.\n"
     "ERROR: Bad value '20m' for [camera] distance. Using 10 instead.\n"},
    {"NotANumberAtAll", "[game]\nmouse_sensitivity=nan\n[camera]\ndistance=inf\n",
     [](const Settings& s) {
         // "nan" and "inf" are spellings that the C and C++ number parsers accept, so a check that
         // the text parses is not enough to keep them out.
         EXPECT_FLOAT_EQ(s.mouseSensitivity, 1.0f);
         EXPECT_FLOAT_EQ(s.cameraDistance, 10.0f);
     },
     "ERROR: Bad value 'nan' for [game] mouse_sensitivity. Using 1 instead.\n"
     "ERROR: Bad value 'inf' for [camera] distance. Using 10 instead.\n"},
    {"WindowAndQualityGiven", "[window]\nresizable=yes\nvsync=on\nmax_fps=30\n[graphics]\nquality=Balanced\n",
     [](const Settings& s) {
         EXPECT_TRUE(s.resizable);
         EXPECT_EQ(s.vsync, std::optional(true));
         EXPECT_EQ(s.maxFps, 30);
         EXPECT_EQ(s.quality, GraphicsQuality::Balanced);
         EXPECT_TRUE(s.qualityChosen);
     },
     ""},
    {"VsyncOffAndTheLargestCapAndFast", "[window]\nvsync=false\nmax_fps=1000\n[graphics]\nquality=fast\n",
     [](const Settings& s) {
         // Here false was asked for, so the optional holds a value; it must not be confused with
         // the nullopt of an absent key.
         EXPECT_EQ(s.vsync, std::optional(false));
         EXPECT_EQ(s.maxFps, 1000);
         EXPECT_EQ(s.quality, GraphicsQuality::Fast);
     },
     ""},
    // Full named is a choice too: the hint to lower the quality is not for this player.
    {"FullNamedIsChosen", "[graphics]\nquality = full ; the whole picture\n",
     [](const Settings& s) {
         EXPECT_EQ(s.quality, GraphicsQuality::Full);
         EXPECT_TRUE(s.qualityChosen);
     },
     ""},
    {"BadWindowAndQualityValues",
     "[window]\nresizable=maybe\nvsync=sometimes\nmax_fps=-3\n[graphics]\nquality=ultra\n",
     [](const Settings& s) {
         // A bad vsync word ends as an explicit false, not as nullopt. A bad quality word is
         // different: it falls back to Full and does not count as a choice, so qualityChosen stays
         // false.
         EXPECT_FALSE(s.resizable);
         EXPECT_EQ(s.vsync, std::optional(false));
         EXPECT_EQ(s.maxFps, 0);
         EXPECT_EQ(s.quality, GraphicsQuality::Full);
         EXPECT_FALSE(s.qualityChosen);
     },
     "ERROR: Bad value 'maybe' for [window] resizable. Using false instead.\n"
     "ERROR: Bad value 'sometimes' for [window] vsync. Using false instead.\n"
     "ERROR: Bad value '-3' for [window] max_fps. Using 0 instead.\n"
     "ERROR: Bad value 'ultra' for [graphics] quality. Using full instead.\n"},
    {"FrameCapsThatAreNoWholeCount", "[window]\nmax_fps=30.5\n",
     [](const Settings& s) { EXPECT_EQ(s.maxFps, 0); },
     "ERROR: Bad value '30.5' for [window] max_fps. Using 0 instead.\n"},
    {"FrameCapAboveTheLargest", "[window]\nmax_fps=1001\n", [](const Settings& s) { EXPECT_EQ(s.maxFps, 0); },
     "ERROR: Bad value '1001' for [window] max_fps. Using 0 instead.\n"},
    {"ShippedLanguages", "[game]\nlanguage = pt_BR\n", [](const Settings& s) { EXPECT_EQ(s.language, "pt_BR"); }, ""},
    {"TheSystemsLanguage", "[game]\nlanguage =\n", [](const Settings& s) { EXPECT_EQ(s.language, ""); }, ""},
    // Only the shipped catalogues' names: one the game has no catalogue for would show English while
    // the menu named no language.
    {"LanguagesNotShipped", "[game]\nlanguage = klingon\n", [](const Settings& s) { EXPECT_EQ(s.language, ""); },
     "ERROR: Bad value 'klingon' for [game] language. Using the system's language instead.\n"},
    {"LanguageNamesAreExact", "[game]\nlanguage = DE\n", [](const Settings& s) { EXPECT_EQ(s.language, ""); },
     "ERROR: Bad value 'DE' for [game] language. Using the system's language instead.\n"},
    // The old keys of those sections keep their ways: ghost and fullscreen say nothing.
    {"OldBooleansStaySilent", "[window]\nfullscreen=maybe\n[game]\nghost=perhaps\n",
     [](const Settings& s) {
         EXPECT_FALSE(s.fullscreen);
         EXPECT_TRUE(s.showBestRun);
     },
     ""},
    {"KeysInAnotherSectionDoNotCount", "[display]\nmute=true\ndistance=20\n[game]\nbloom=false\n",
     [](const Settings& s) {
         // The misplaced values are valid and differ from the defaults, so reading one by mistake
         // would show. A key in the wrong section is passed over without a message.
         EXPECT_FALSE(s.muted);
         EXPECT_FLOAT_EQ(s.cameraDistance, 10.0f);
         EXPECT_TRUE(s.bloom);
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsNewKeyTest, ::testing::ValuesIn(newKeyCases),
                         [](const ::testing::TestParamInfo<NewKeyCase>& info) { return info.param.name; });

// Like NewKeyCase but without expected output, since all of these texts must load silently. The
// description is free text, turned into a valid test name where the suite is instantiated.
struct ValueCase {
    const char* description;
    const char* file;
    std::function<void(const Settings&)> check;
};

void PrintTo(const ValueCase& valueCase, std::ostream* out)
{
    *out << valueCase.description;
}

class SettingsValueTest : public SettingsTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SettingsValueTest, ParsesLikeTheIniReader)
{
    // The message after << is printed only on failure.
    EXPECT_EQ(load(GetParam().file), "") << "only a missing file is reported";
    GetParam().check(settings);
}

// Integers here follow C notation and stop at the first character that doesn't fit: 0x200 is 2 *
// 256 = 512, 010 is octal 8, and 1024px gives 1024. That is looser than the audio levels, where
// 0.5x is refused. In the byte-order mark case the section header follows the mark directly, so
// width=900 is found only if the mark is skipped. A hex escape takes in all hex digits after it;
// the bracket ends the last one, where a letter from a to f would not.
const ValueCase valueCases[] = {
    {"names are case-insensitive", "[WINDOW]\nWidth=1024\n", [](const Settings& s) { EXPECT_EQ(s.width, 1024); }},
    {"trailing letters are ignored", "[window]\nwidth=1024px\n", [](const Settings& s) { EXPECT_EQ(s.width, 1024); }},
    {"letters only fall back", "[window]\nwidth=wide\n", [](const Settings& s) { EXPECT_EQ(s.width, 800); }},
    {"hexadecimal integers", "[window]\nheight=0x200\n", [](const Settings& s) { EXPECT_EQ(s.height, 512); }},
    {"leading zero is octal", "[window]\nheight=010\n", [](const Settings& s) { EXPECT_EQ(s.height, 8); }},
    {"Yes is true", "[window]\nfullscreen=Yes\n", [](const Settings& s) { EXPECT_TRUE(s.fullscreen); }},
    {"ON is true", "[window]\nfullscreen=ON\n", [](const Settings& s) { EXPECT_TRUE(s.fullscreen); }},
    {"an unknown word is the default", "[window]\nfullscreen=maybe\n",
     [](const Settings& s) { EXPECT_FALSE(s.fullscreen); }},
    {"cel levels stay fractional", "[shader]\ncel_levels=3.5\n",
     [](const Settings& s) { EXPECT_FLOAT_EQ(s.celLevels, 3.5f); }},
    {"a key in the wrong section is ignored", "[window]\nfov=90\n",
     [](const Settings& s) { EXPECT_FLOAT_EQ(s.fov, 60.0f); }},
    {"a malformed line is skipped silently", "[camera]\nthis line is broken\nfar=300\n",
     [](const Settings& s) { EXPECT_FLOAT_EQ(s.far, 300.0f); }},
    {"comments and spaces", "; settings\n[camera]\n  fov = 45 ; narrow\n# done\n",
     [](const Settings& s) { EXPECT_FLOAT_EQ(s.fov, 45.0f); }},
    {"a repeated key reads its first value", "[window]\nwidth=640\nwidth=1280\n",
     [](const Settings& s) { EXPECT_EQ(s.width, 640); }},
    {"a byte-order mark is skipped", "\xEF\xBB\xBF[window]\nwidth=900\n",
     [](const Settings& s) { EXPECT_EQ(s.width, 900); }},
    {"titles keep inner spaces", "[window]\ntitle =  Brine  Dart II  \n",
     [](const Settings& s) { EXPECT_EQ(s.title, "Brine  Dart II"); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsValueTest, ::testing::ValuesIn(valueCases),
                         [](const ::testing::TestParamInfo<ValueCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "a byte-order mark is skipped" becomes
                             // "a_byte_order_mark_is_skipped". Names must stay unique after this:
                             // two descriptions that differ only in punctuation would clash.
                             std::string name = info.param.description;
                             for (char& c : name) {
                                 // Without the cast, a character above 127 could be negative where
                                 // char is signed, and std::isalnum is undefined for negative
                                 // values other than EOF.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
