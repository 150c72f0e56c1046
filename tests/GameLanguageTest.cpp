/*
 * Checks how texts are looked up, formatted and given decimal separators in a chosen or system
 * language, against a small German catalogue compiled for each test. The fixture saves the
 * process's language variables, writes the catalogue source to a scratch directory, runs msgfmt on
 * it and starts from the C locale. Tests then build a GameLanguage over that directory and either
 * ask it directly or hang it on the global game object, which tr, trc and the text makers are
 * expected to follow. Environment and global pointer outlive a single test, so the fixture puts
 * both back when it ends.
 */
#include "app/Game.h"
#include "language/GameLanguage.h"
#include "language/Translation.h"
#include "menu/Rebinding.h"
#include "save/WinTime.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>

// The on-screen texts in the language chosen, or the system's by gettext's rules, from catalogues
// of a test's own: the lookups, the numbers and the texts made from translated formats; English
// whenever there is no catalogue to be had, with nothing said; the console's words English always.

namespace {

namespace fs = std::filesystem;

// Holds just the entries the tests look up. "Space" exists only under the context "key", and
// "Resume" is left out on purpose, so that tests can show both fall back to English without a
// match.
const char* germanCatalogue = R"(msgid ""
msgstr "Content-Type: text/plain; charset=UTF-8\n"

msgid "PAUSED"
msgstr "PAUSE"

msgctxt "key"
msgid "Space"
msgstr "Leertaste"

msgctxt "decimal separator"
msgid "."
msgstr ","

msgid "Time %s"
msgstr "Zeit %s"

msgid "Best %s"
msgstr "Bestzeit %s"

msgid "%s best"
msgstr "%s Bestzeit"

msgid "3rd"
msgstr "3."

msgid "Boost"
msgstr "Turbo"

msgid "%s is now %s's."
msgstr "%2$s hat jetzt %1$s."
)";

// The language variables as a test sets them, and as they were once it is done.
class LanguageEnvironment {
public:
    LanguageEnvironment()
    {
        // A variable that is unset gets no entry in the map, which is how the destructor tells it
        // from one set to an empty value.
        for (const char* name : names) {
            if (const char* value = std::getenv(name)) {
                before[name] = value;
            }
        }
    }
    ~LanguageEnvironment()
    {
        for (const char* name : names) {
            set(name, before.contains(name) ? std::optional(before.at(name)) : std::nullopt);
        }
    }
    // A copy would restore the variables a second time, at whatever moment it was destroyed.
    LanguageEnvironment(const LanguageEnvironment&) = delete;
    LanguageEnvironment& operator=(const LanguageEnvironment&) = delete;

    static void set(const char* name, const std::optional<std::string>& value)
    {
        // No value removes the variable instead of setting it empty; the final 1 lets setenv
        // replace an existing value.
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    // The system's language as `locale` and `language` say.
    static void system(const std::string& locale, const std::optional<std::string>& language)
    {
        set("LC_ALL", locale);
        set("LC_MESSAGES", std::nullopt);
        set("LANG", std::nullopt);
        set("LANGUAGE", language);
    }

private:
    // Only these names are saved and restored, so a test that sets another variable through set()
    // would leave it changed for later tests.
    static constexpr const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> before;
};

class GameLanguageTest : public ::testing::Test {
protected:
    GameLanguageTest()
    {
        const std::string source = scratch.write("de.po", germanCatalogue);
        fs::create_directories(catalogues / "de" / "LC_MESSAGES");
        // The quotes keep paths with spaces whole in the shell. The folder layout, language then
        // LC_MESSAGES then domain name, is the one gettext searches.
        const std::string compile =
            "msgfmt -o '" + (catalogues / "de" / "LC_MESSAGES" / "brine-dart.mo").string() + "' '" + source + "'";
        // EXPECT rather than ASSERT, because the fatal macros return from the function and so
        // cannot be used in a constructor.
        EXPECT_EQ(std::system(compile.c_str()), 0) << compile;
        LanguageEnvironment::system("C", std::nullopt);
    }
    // Tests point the global at a GameLanguage on their own stack, which is gone by now; clearing
    // it keeps later tests from following the old pointer.
    ~GameLanguageTest() override { game.language = nullptr; }

    // Declared first, so it records the variables before the constructor body changes them and
    // restores them after the other members are gone. The scratch directory must likewise precede
    // the catalogue path built from it.
    LanguageEnvironment environment;
    ScratchDirectory scratch;
    const fs::path catalogues = scratch.path() / "locale";
};

TEST_F(GameLanguageTest, AChosenLanguageOverridesTheSystemsUntilTheSystemsIsChosenAgain)
{
    GameLanguage language(catalogues, "");
    game.language = &language;
    EXPECT_STREQ(tr("PAUSED"), "PAUSED") << "the system's is C's: English";
    const unsigned before = languageVersion();

    language.choose("de");
    EXPECT_STREQ(tr("PAUSED"), "PAUSE");
    EXPECT_STREQ(trc("key", "Space"), "Leertaste");
    EXPECT_STREQ(tr("Space"), "Space") << "the key's name is told apart by its context";
    EXPECT_STREQ(tr("Resume"), "Resume") << "what the catalogue lacks stays English";
    EXPECT_EQ(localNumber("61.2"), "61,2");
    EXPECT_NE(languageVersion(), before) << "texts made before know to be made again";

    language.choose("");
    EXPECT_STREQ(tr("PAUSED"), "PAUSED") << "nothing kept of the language before";
    EXPECT_EQ(localNumber("61.2"), "61.2");
    language.choose("fr");
    EXPECT_STREQ(tr("PAUSED"), "PAUSED") << "a language without a catalogue here";
}

TEST_F(GameLanguageTest, TextsMadeFromFormatsTakeTheLanguagesWordsOrderAndNumbers)
{
    GameLanguage language(catalogues, "de");
    game.language = &language;
    // The rank 3 becomes "3rd", translated to "3.", and then fills "%s best" to give "3.
    // Bestzeit"; both times swap their point for the catalogue's comma.
    EXPECT_EQ(winTimeText(WinTime{73.4, 61.2, false, 3}), "Zeit 73,4 s   Bestzeit 61,2 s   3. Bestzeit");
    // The English format takes the key first and the action second. The German one numbers its
    // places, so %2$s picks "Turbo" and %1$s picks "B".
    const Rebinding bound =
        Rebinding::bind(KeyBindings(), PadBindings(), Action::Boost, Control{Control::Device::Key, GLFW_KEY_B});
    EXPECT_EQ(bound.note, "Turbo hat jetzt B.") << "the catalogue's format takes its values the other way round";
}

struct SystemCase {
    const char* name;
    const char* locale;                   // LC_ALL
    std::optional<std::string> language;  // LANGUAGE
    const char* shown;                    // "PAUSED" in the language gettext picks
};

void PrintTo(const SystemCase& systemCase, std::ostream* out)
{
    *out << systemCase.name;
}

// Takes WithParamInterface instead of TestWithParam, since the fixture already derives from Test
// and a second Test base would clash.
class GameLanguageSystemTest : public GameLanguageTest, public ::testing::WithParamInterface<SystemCase> {};

TEST_P(GameLanguageSystemTest, TheSystemsLanguageIsGettextsChoice)
{
    // Replaces the C locale set by the fixture, and must come before the GameLanguage is built so
    // that it starts under the case's variables.
    LanguageEnvironment::system(GetParam().locale, GetParam().language);
    const GameLanguage language(catalogues, "");
    EXPECT_STREQ(language.lookUp("PAUSED"), GetParam().shown);
}

// LANGUAGE is a colon-separated list in order of preference: with "fr:de" there is no French
// catalogue in the scratch directory, so German is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameLanguageSystemTest,
    ::testing::Values(SystemCase{"LanguageUnderALocale", "C.UTF-8", "de", "PAUSE"},
                      SystemCase{"TheFirstLanguageWithACatalogue", "C.UTF-8", "fr:de", "PAUSE"},
                      // gettext's rule: the C locale asks for English, whatever LANGUAGE says.
                      SystemCase{"LanguageIgnoredUnderC", "C", "de", "PAUSED"},
                      SystemCase{"ALocaleTheSystemLacks", "xx_YY.UTF-8", std::nullopt, "PAUSED"},
                      SystemCase{"NoLanguage", "C.UTF-8", std::nullopt, "PAUSED"}),
    [](const ::testing::TestParamInfo<SystemCase>& info) { return info.param.name; });

TEST_F(GameLanguageTest, MissingOrBrokenCataloguesMeanEnglishWithNothingSaid)
{
    scratch.write("broken/de/LC_MESSAGES/brine-dart.mo", "\xde\x12\x04\x95 not a catalogue at all");
    for (const fs::path& directory : {scratch.path() / "nowhere", scratch.path() / "broken"}) {
        // Both captures start before the construction, so a complaint made while opening the
        // catalogue is caught as well as one from a lookup.
        StdoutCapture output;
        ::testing::internal::CaptureStderr();
        const GameLanguage language(directory, "de");
        EXPECT_STREQ(language.lookUp("PAUSED"), "PAUSED") << directory;
        EXPECT_STREQ(language.lookUp("key", "Space"), "Space") << directory;
        EXPECT_EQ(language.decimalSeparator(), ".") << directory;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << directory;
        EXPECT_EQ(output.text(), "") << directory;
    }
}

TEST_F(GameLanguageTest, TheConsolesWordsStayEnglish)
{
    // The C library's own German words are what a messages locale set for the whole program would
    // put into the console's lines.
    if (!fs::exists("/usr/share/locale/de/LC_MESSAGES/libc.mo")) {
        // Without that catalogue the C library would answer in English anyway, and the checks
        // below would pass without proving anything.
        GTEST_SKIP() << "no German catalogue of the C library here";
    }
    const GameLanguage language(catalogues, "de");
    // Makes sure German is really in force before the English messages are checked.
    ASSERT_STREQ(language.lookUp("PAUSED"), "PAUSE");
    EXPECT_STREQ(std::strerror(ENOENT), "No such file or directory");
    EXPECT_EQ(std::make_error_code(std::errc::permission_denied).message(), "Permission denied");
}

TEST_F(GameLanguageTest, TheEnvironmentIsGivenBackAsFound)
{
    // "it" is none of the languages chosen below, so a value left over from them cannot pass for
    // the original.
    LanguageEnvironment::set("LANGUAGE", "it");
    {
        // The inner scope ends the object's life before the check, which thus covers construction,
        // both switches and destruction.
        GameLanguage language(catalogues, "de");
        language.choose("");
        language.choose("de");
    }
    ASSERT_NE(std::getenv("LANGUAGE"), nullptr);
    EXPECT_STREQ(std::getenv("LANGUAGE"), "it");
    // The second round starts with the variable unset: it must come back as missing, not as an
    // empty string.
    LanguageEnvironment::set("LANGUAGE", std::nullopt);
    {
        const GameLanguage language(catalogues, "de");
    }
    EXPECT_EQ(std::getenv("LANGUAGE"), nullptr);
}

} // namespace
