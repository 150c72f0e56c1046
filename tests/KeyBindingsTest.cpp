/*
 * Checks how a settings file's [keys] section becomes a two-way table of actions and keys. The
 * parameterised cases write a section to a scratch file, read it back with stdout captured, then
 * compare the printed lines and look up each action in both directions. Separate tests cover the
 * additional keys for playing again, files that cannot be read, and the conversion between key
 * codes and names on which the entries depend.
 */
#include "input/KeyBindings.h"
#include "input/KeyNames.h"

#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

// Keys of one's own: the [keys] section names a key for each action; a name that is no key, Escape,
// or a key some other action has already costs one line, and that action keeps its default.

namespace {

// The bindings a settings file holding `text` gives.
KeyBindings readFile(const std::string& text)
{
    // Stays alive until the result has been built, because locals are destroyed only after the
    // return value is made.
    const ScratchDirectory files;
    return KeyBindings::read(files.write("settings.ini", text));
}

struct BindingCase {
    const char* name;
    std::string section;                 // the lines under [keys]
    // An action left out here is expected on its default key, so a refused entry is described by
    // its absence.
    std::map<Action, int> keys;          // the actions whose key is not the default
    // An empty string requires silence, so a case without errors also fails on an unexpected line.
    std::string printed;                 // every line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BindingCase.
void PrintTo(const BindingCase& binding, std::ostream* out)
{
    *out << binding.name;
}

class KeyBindingsTest : public ::testing::TestWithParam<BindingCase> {};

TEST_P(KeyBindingsTest, GivesEachActionItsKeyOrItsDefault)
{
    // Capturing has to begin before the read, since the complaints are printed during it.
    StdoutCapture capture;
    // The section is simply appended to the header, so a case can open further sections itself, as
    // TheFilesOrderHoldsAcrossSections does.
    const KeyBindings bindings = readFile("[keys]\n" + GetParam().section);
    EXPECT_EQ(capture.text(), GetParam().printed);
    // Relies on the Action values running from 0 to actionCount - 1 without gaps.
    for (size_t i = 0; i < actionCount; ++i) {
        const auto action = static_cast<Action>(i);
        const auto changed = GetParam().keys.find(action);
        // In TwoEntriesOneKey, forward is in the map and expects UP, while back is not and expects
        // its default, S.
        const int expected = changed != GetParam().keys.end() ? changed->second : KeyBindings::defaultKeyOf(action);
        EXPECT_EQ(bindings.keyOf(action), expected) << KeyBindings::entryOf(action);
        // The reverse lookup catches two actions sharing a key, since one key can answer with only
        // one of them.
        EXPECT_EQ(bindings.actionOf(expected), action) << "one action per key: " << KeyBindings::entryOf(action);
    }
}

// Clashes are judged on the whole section, so forward = S with back = W is a plain swap. In
// TakenBackToADefaultThatIsTaken, left = D is refused because right has D; left returns to A,
// which forward had asked for, so forward is refused in turn and returns to W. That chain fixes
// the order of the two lines.
INSTANTIATE_TEST_SUITE_P(
    Sections, KeyBindingsTest,
    ::testing::Values(
        BindingCase{"None", "", {}, ""},
        BindingCase{"ArrowsToSwim",
                    "forward = UP\nback = down\nLeft = Left\nRIGHT = right\n",
                    {{Action::Forward, GLFW_KEY_UP},
                     {Action::Back, GLFW_KEY_DOWN},
                     {Action::Left, GLFW_KEY_LEFT},
                     {Action::Right, GLFW_KEY_RIGHT}},
                    ""},
        BindingCase{"KeypadFunctionKeysAndOthers",
                    "boost = kp_0\npause = F12\nmute = 0\nplay_again = KP_ENTER\nghost = tab\nbloom = f25\n"
                    "hud = LEFT_SHIFT\n",
                    {{Action::Boost, GLFW_KEY_KP_0},
                     {Action::Pause, GLFW_KEY_F12},
                     {Action::Mute, GLFW_KEY_0},
                     {Action::PlayAgain, GLFW_KEY_KP_ENTER},
                     {Action::BestRun, GLFW_KEY_TAB},
                     {Action::Bloom, GLFW_KEY_F25},
                     {Action::Hud, GLFW_KEY_LEFT_SHIFT}},
                    ""},
        BindingCase{"SwappedKeysAreNoClash", "forward = S\nback = W\n",
                    {{Action::Forward, GLFW_KEY_S}, {Action::Back, GLFW_KEY_W}}, ""},
        BindingCase{"NoSuchKey", "forward = UP\nback = NOPE\nleft = F26\nright = KP_10\n",
                    {{Action::Forward, GLFW_KEY_UP}},
                    "ERROR: [keys] back = NOPE: no such key. Using S instead.\n"
                    "ERROR: [keys] left = F26: no such key. Using A instead.\n"
                    "ERROR: [keys] right = KP_10: no such key. Using D instead.\n"},
        BindingCase{"Empty", "boost =\n", {}, "ERROR: [keys] boost = : no such key. Using SPACE instead.\n"},
        BindingCase{"Escape", "pause = escape\n", {}, "ERROR: [keys] pause = escape: Escape always quits. Using P instead.\n"},
        BindingCase{"QuittingIsNoEntry", "quit = Q\n", {}, ""},
        BindingCase{"AnotherActionsDefault", "left = w\n", {},
                    "ERROR: [keys] left = w: already the key of forward. Using A instead.\n"},
        BindingCase{"TwoEntriesOneKey", "forward = UP\nback = UP\n", {{Action::Forward, GLFW_KEY_UP}},
                    "ERROR: [keys] back = UP: already the key of forward. Using S instead.\n"},
        BindingCase{"TheLaterEntryInTheFileGivesWay", "bloom = UP\nforward = UP\n", {{Action::Bloom, GLFW_KEY_UP}},
                    "ERROR: [keys] forward = UP: already the key of bloom. Using W instead.\n"},
        BindingCase{"TheFilesOrderHoldsAcrossSections", "back = Q\n[window]\nwidth = 640\n[KEYS]\nforward = Q\n",
                    {{Action::Back, GLFW_KEY_Q}},
                    "ERROR: [keys] forward = Q: already the key of back. Using W instead.\n"},
        BindingCase{"TakenBackToADefaultThatIsTaken", "forward = A\nleft = D\n", {},
                    "ERROR: [keys] left = D: already the key of right. Using A instead.\n"
                    "ERROR: [keys] forward = A: already the key of left. Using W instead.\n"},
        BindingCase{"RepeatedEntryTakesTheFirst", "ghost = H\nghost = J\n", {{Action::BestRun, GLFW_KEY_H}}, ""},
        BindingCase{"ARepeatKeepsTheFirstsPlace", "hud = H\nghost = H\nhud = J\n", {{Action::Hud, GLFW_KEY_H}},
                    "ERROR: [keys] ghost = H: already the key of hud. Using G instead.\n"}),
    [](const ::testing::TestParamInfo<BindingCase>& info) { return info.param.name; });

TEST(KeyBindingsExtrasTest, KeypadEnterAndRPlayAgainUnlessAnActionHasThem)
{
    const KeyBindings defaults;
    EXPECT_EQ(defaults.actionOf(GLFW_KEY_ENTER), Action::PlayAgain);
    EXPECT_EQ(defaults.actionOf(GLFW_KEY_KP_ENTER), Action::PlayAgain);
    EXPECT_EQ(defaults.actionOf(GLFW_KEY_R), Action::PlayAgain);
    EXPECT_EQ(defaults.actionOf(GLFW_KEY_ESCAPE), Action::Quit);
    EXPECT_FALSE(defaults.actionOf(GLFW_KEY_Q).has_value());

    // Space is boost's default, so play_again can have it only because boost moves away in the
    // same file.
    const KeyBindings mine = readFile("[keys]\nforward = R\nplay_again = SPACE\nboost = ENTER\n");
    EXPECT_EQ(mine.actionOf(GLFW_KEY_R), Action::Forward);
    EXPECT_EQ(mine.actionOf(GLFW_KEY_ENTER), Action::Boost);
    EXPECT_EQ(mine.actionOf(GLFW_KEY_SPACE), Action::PlayAgain);
    // Keypad Enter still plays again although play_again itself moved to Space, because no entry
    // claimed it.
    EXPECT_EQ(mine.actionOf(GLFW_KEY_KP_ENTER), Action::PlayAgain);
}

TEST(KeyBindingsFileTest, AFileThatCannotBeReadGivesTheDefaultsSilently)
{
    const ScratchDirectory files;
    StdoutCapture capture;
    EXPECT_TRUE(KeyBindings::read((files.path() / "missing.ini").string()) == KeyBindings());
    // This path exists but is no regular file, so checking for existence alone would not be
    // enough.
    EXPECT_TRUE(KeyBindings::read(files.path().string()) == KeyBindings()) << "a directory";
    EXPECT_EQ(capture.text(), "");
}

TEST(KeyNamesTest, EveryKeyHasANameThatReadsBackInAnyCase)
{
    int named = 0;
    // Space has the lowest code of GLFW's named keys, and the codes up to the last have gaps, for
    // which the name is "?".
    for (int code = GLFW_KEY_SPACE; code <= GLFW_KEY_LAST; ++code) {
        const std::string name = keyNameOf(code);
        if (name == "?") {
            continue;
        }
        ++named;
        EXPECT_EQ(keyCodeOf(name), code) << name;
        std::string lower = name;
        for (char& c : lower) {
            // std::tolower is undefined for negative values other than EOF, hence the cast through
            // unsigned char.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(keyCodeOf(lower), code) << lower;
    }
    // Without this count, a key that lost its name would be skipped above and go unnoticed.
    EXPECT_EQ(named, 118) << "GLFW's keys but the two foreign-layout ones (WORLD_1, WORLD_2)";
}

TEST(KeyNamesTest, NamesThatAreNoKey)
{
    // Names must match whole: no surrounding spaces, no leading zero as in F01, and no number out
    // of range, as F25 is a key but F26 is not. The "?" that stands for a nameless code must not
    // read back as a key either.
    for (const char* name : {"", " W", "W ", "WW", "F0", "F01", "F26", "KP_", "KP_10", "KP-1", "GLFW_KEY_W",
                             "ESC", "RETURN", "?", "ü"}) {
        EXPECT_FALSE(keyCodeOf(name).has_value()) << "'" << name << "'";
    }
}

} // namespace
