// IniParser reads the settings where Debian's inih cannot be built (the browser), so it has to read
// every file exactly as inih reads it on the desktop: here both read the same bytes and must report
// the same values, in the same order, on the same lines, with the same error. The browser's
// stand-ins for inih's headers, made over IniParser, are held to the library itself too.
#include "save/IniParser.h"

#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"

#include <INIReader.h>
#include <ini.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The stand-ins name the same functions and class as inih, which this program links: in a namespace
// of their own they sit beside it. Everything they include is included above, once and for all.
namespace web {
#include "../web/include/INIReader.h"
#include "../web/include/ini.h"
} // namespace web

namespace {

namespace fs = std::filesystem;

// The bytes, with what is not plain text written as \xNN.
std::string shown(const std::string& text)
{
    std::string out;
    for (const unsigned char c : text) {
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        out += c >= 0x20 && c < 0x7F && c != '\\' ? std::string(1, static_cast<char>(c)) : std::string(escaped);
    }
    return out;
}

// Hands out a text in pieces as fgets hands out a file, and as the settings file's rewriting feeds
// inih: through the next line end, at most size - 1 bytes, NULs and all.
class PieceReader {
public:
    explicit PieceReader(const std::string& text) : text(text) {}

    char* read(char* into, int size)
    {
        if (next >= text.size() || size < 2) {
            return nullptr;
        }
        const std::size_t lineEnd = text.find('\n', next);
        const std::size_t through = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
        const std::size_t length = std::min(through - next, static_cast<std::size_t>(size - 1));
        std::memcpy(into, text.data() + next, length);
        into[length] = '\0';
        next += length;
        buffer = into;
        ++pieces;
        return into;
    }

    static char* readFor(char* into, int size, void* reader) { return static_cast<PieceReader*>(reader)->read(into, size); }

    // Where a text inih reports lies in the latest piece; -1 when elsewhere.
    long offsetOf(const char* reported) const
    {
        const bool inside = std::greater_equal<const char*>()(reported, buffer)
            && std::less<const char*>()(reported, buffer + IniParser::lineBufferSize);
        return inside ? reported - buffer : -1;
    }

    // The line inih is on: it reads one piece a line.
    int line() const { return pieces; }

private:
    const std::string& text;
    std::size_t next = 0;
    const char* buffer = nullptr;
    int pieces = 0;
};

// One value a parser reported. Read in pieces, its line and where its name and value lie in the
// piece count too: the settings file's rewriting places them in the text by where they lie.
struct Reported {
    std::string section;
    std::string name;
    std::string value;
    int line = 0;
    long nameOffset = -1;
    long valueOffset = -1;

    bool operator==(const Reported&) const = default;
};

void PrintTo(const Reported& reported, std::ostream* out)
{
    *out << "[" << shown(reported.section) << "] <" << shown(reported.name) << "> = <" << shown(reported.value)
         << "> line " << reported.line << ", name at " << reported.nameOffset << ", value at " << reported.valueOffset;
}

struct Parsed {
    std::vector<Reported> values;
    int result = 0;

    bool operator==(const Parsed&) const = default;
};

void PrintTo(const Parsed& parsed, std::ostream* out)
{
    *out << "result " << parsed.result << ", values:";
    for (const Reported& reported : parsed.values) {
        *out << "\n  ";
        PrintTo(reported, out);
    }
}

// Takes down what a parser reports, from a file or from a PieceReader. Refuses every
// `refusedEvery`-th value when that is not 0, as a handler that fails does.
struct Recording {
    const PieceReader* reader;
    int refusedEvery;
    Parsed parsed;

    bool take(const char* section, const char* name, const char* value, int line)
    {
        if (reader == nullptr) {
            parsed.values.push_back({section, name, value});
        } else {
            parsed.values.push_back({section, name, value, line, reader->offsetOf(name), reader->offsetOf(value)});
        }
        return refusedEvery == 0 || parsed.values.size() % static_cast<std::size_t>(refusedEvery) != 0;
    }

    // inih's handler, which is not told the line: the reader knows it.
    static int takeFor(void* recording, const char* section, const char* name, const char* value)
    {
        auto& self = *static_cast<Recording*>(recording);
        return self.take(section, name, value, self.reader != nullptr ? self.reader->line() : 0) ? 1 : 0;
    }

    IniParser::Handler handler()
    {
        return [this](const char* section, const char* name, const char* value, int line) {
            return take(section, name, value, line);
        };
    }
};

using PieceParse = int (*)(ini_reader, void*, ini_handler, void*);

Parsed inihPieces(PieceParse parse, const std::string& text, int refusedEvery)
{
    PieceReader reader(text);
    Recording recording{&reader, refusedEvery, {}};
    recording.parsed.result = parse(PieceReader::readFor, &reader, Recording::takeFor, &recording);
    return recording.parsed;
}

Parsed ownPieces(const std::string& text, int refusedEvery)
{
    PieceReader reader(text);
    Recording recording{&reader, refusedEvery, {}};
    recording.parsed.result = IniParser::parse(
        [&reader](char* buffer, int size) { return reader.read(buffer, size) != nullptr; }, recording.handler());
    return recording.parsed;
}

using FileParse = int (*)(const char*, ini_handler, void*);

Parsed inihFile(FileParse parse, const std::string& path, int refusedEvery)
{
    Recording recording{nullptr, refusedEvery, {}};
    recording.parsed.result = parse(path.c_str(), Recording::takeFor, &recording);
    return recording.parsed;
}

Parsed ownFile(const std::string& path, int refusedEvery)
{
    Recording recording{nullptr, refusedEvery, {}};
    recording.parsed.result = IniParser::parseFile(path, recording.handler());
    return recording.parsed;
}

std::string upperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// What the game asks of the file through INIReader, asked of the library and of its stand-in, for
// every key inih found (spelt as found and in capitals) and for keys the file lacks.
void expectSameReading(const std::string& path, const std::vector<Reported>& found)
{
    const INIReader inih(path);
    const web::INIReader own(path);
    EXPECT_EQ(own.ParseError(), inih.ParseError());
    std::vector<std::pair<std::string, std::string>> keys = {{"", ""}, {"absent", "key"}};
    for (const Reported& reported : found) {
        keys.emplace_back(reported.section, reported.name);
        keys.emplace_back(upperCase(reported.section), upperCase(reported.name));
    }
    for (const auto& [section, name] : keys) {
        SCOPED_TRACE("[" + shown(section) + "] " + shown(name));
        EXPECT_EQ(own.HasValue(section, name), inih.HasValue(section, name));
        EXPECT_EQ(own.Get(section, name, "(none)"), inih.Get(section, name, "(none)"));
        EXPECT_EQ(own.GetInteger(section, name, -7), inih.GetInteger(section, name, -7));
        // Bit for bit, so that a NaN read from the file equals itself.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(own.GetReal(section, name, -7.5)),
                  std::bit_cast<std::uint64_t>(inih.GetReal(section, name, -7.5)));
        for (const bool fallback : {false, true}) {
            EXPECT_EQ(own.GetBoolean(section, name, fallback), inih.GetBoolean(section, name, fallback));
        }
    }
}

// The text read by inih and by IniParser and the stand-ins, in pieces and from a file, with every
// value taken and with every second one refused.
void expectReadAsInihReadsIt(const std::string& text)
{
    const ScratchDirectory scratch;
    const std::string path = scratch.write("settings.ini", text);
    for (const int refusedEvery : {0, 2}) {
        SCOPED_TRACE(refusedEvery == 0 ? "every value taken" : "every second value refused");
        const Parsed pieces = inihPieces(ini_parse_stream, text, refusedEvery);
        EXPECT_EQ(ownPieces(text, refusedEvery), pieces);
        EXPECT_EQ(inihPieces(web::ini_parse_stream, text, refusedEvery), pieces);
        const Parsed file = inihFile(ini_parse, path, refusedEvery);
        EXPECT_EQ(ownFile(path, refusedEvery), file);
        EXPECT_EQ(inihFile(web::ini_parse, path, refusedEvery), file);
    }
    expectSameReading(path, inihPieces(ini_parse_stream, text, 0).values);
}

std::string testNameOf(const fs::path& path)
{
    std::string name = path.stem().string();
    std::replace_if(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

std::vector<fs::path> corpusFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(BRINE_SOURCE_DIR "/tests/fuzz/corpus/settings")) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class IniParserCorpusTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(IniParserCorpusTest, ReadsTheFileAsInihDoes)
{
    expectReadAsInihReadsIt(readFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(SettingsCorpus, IniParserCorpusTest, ::testing::ValuesIn(corpusFiles()),
                         [](const ::testing::TestParamInfo<fs::path>& info) { return testNameOf(info.param); });

struct HandCase {
    const char* name;
    std::string text;
    int inihResult;  // what inih itself returns for it: 0, or the first line in error
};

void PrintTo(const HandCase& hand, std::ostream* out)
{
    *out << hand.name;
}

class IniParserHandTest : public ::testing::TestWithParam<HandCase> {};

TEST_P(IniParserHandTest, ReadsTheTextAsInihDoes)
{
    EXPECT_EQ(inihPieces(ini_parse_stream, GetParam().text, 0).result, GetParam().inihResult);
    expectReadAsInihReadsIt(GetParam().text);
}

const std::string fortyNine(49, 'n');
const std::string sixty(60, 'n');

using namespace std::string_literals;  // "...\0..."s keeps its NUL bytes and its length

INSTANTIATE_TEST_SUITE_P(
    Cases, IniParserHandTest,
    ::testing::Values(
        HandCase{"Empty", "", 0},
        HandCase{"ByteOrderMark", "\xEF\xBB\xBF[a]\nk=1\n", 0},
        HandCase{"ByteOrderMarkOnlyOnTheFirstLine", "k=1\n\xEF\xBB\xBFj=2\n\xEF\xBB\xBF\n", 3},
        HandCase{"ByteOrderMarkCutShort", "\xEF\xBBk=1\n", 0},
        HandCase{"Crlf", "[a]\r\nk = 1\r\n  more\r\n\r\n", 0},
        HandCase{"CarriageReturnsAlone", "[a]\rk=1\rj=2\r", 0},
        HandCase{"LongerLineReadInPieces", "[a]\nk=" + std::string(400, 'v') + "\nj=2\n", 3},
        HandCase{"LineFillingTheBuffer", "k=" + std::string(197, 'v') + "\nj=" + std::string(197, 'v') + "\r\n", 0},
        HandCase{"LongSectionLine", "[" + std::string(300, 's') + "]\nk=1\n", 1},
        HandCase{"SectionAndNameCutForContinuations",
                 "[" + sixty + "]\n" + sixty + "=1\n  2\n" + fortyNine + "=3\n  4\n", 0},
        HandCase{"ContinuationLines", "[a]\nk=1\n  2\n\t3\n  4 ; no comment here\nj=5\n", 0},
        HandCase{"ContinuationAfterBlankCommentAndBadLines", "k=1\n\n; c\nbad\n[unclosed\n  2\n", 4},
        HandCase{"IndentedLineAfterASectionIsAnEntry", "[a]\n  k=1\n  j=2\n", 0},
        HandCase{"IndentedLineWithoutSeparatorAfterASection", "[a]\n  more\n", 2},
        HandCase{"IndentedFirstLine", "  k=1\n  2\n", 0},
        HandCase{"IndentedSectionAfterAnEntry", "k=1\n  [b]\nj=2\n", 0},
        HandCase{"IndentedCommentsAfterAnEntry", "k=1\n  ; c\n\t# d\n", 0},
        HandCase{"InlineComments", "k=1 ; c\nj=2;3\nl=\t; c\nm=;x\nn = 4\t;x ; y\no=#5 # c\n", 0},
        HandCase{"CommentInAName", "k ;c = 1\nj;c=2\n", 1},
        HandCase{"CommentInASection", "[a ;c]\n[b;c]\nk=1\n", 1},
        HandCase{"Separators", "a=1\nb:2\nc = d : e\nf : g = h\n=1\n: 2\n", 0},
        HandCase{"EmptyValues", "a=\nb =  \nc:\nd = ; c\n", 0},
        HandCase{"SectionWithoutClose", "k=0\n[a\nk=1\n", 2},
        HandCase{"TextAfterASectionsClose", "[a] tail ; ]\nk=1\n", 0},
        HandCase{"SectionsKeepTheirSpacesAndCase", "[ A b ]\nk=1\n[]\nk=2\n", 0},
        HandCase{"DuplicateKeysAndSections", "[a]\nk=1\nK=\nk=2\n[A]\nk=3\n[b]\nj=\nj=4\n", 0},
        HandCase{"NulBytes", "k=1\0junk\nj\0=2\n\0\n[a\0]\nl=3\n"s, 2},
        HandCase{"NoFinalLineEnd", "[a]\nk=1", 0},
        HandCase{"SpacesOnly", "   \n\t\n\v\f\n", 0},
        HandCase{"LinesWithoutSeparatorFirstErrorCounts", "word\n[x\nk=1\nmore words\n", 1},
        HandCase{"OtherSpaces", "\vk\f=\v1\f\n", 0},
        HandCase{"BytesBeyondAscii", "\xC4=\xE4\n[\xD6]\n\xDC:\xFC\n", 0},
        HandCase{"WhatTheReaderMakesOfValues",
                 "[n]\nhex=0x1F\noctal=010\ntrailing=12abc\nreal=1.5e3x\nnan=nan\nhuge=99999999999999999999\n"
                 "yes=YES\noff=Off\ntwo=true\n  false\nempty=\n",
                 0}),
    [](const ::testing::TestParamInfo<HandCase>& info) { return std::string(info.param.name); });

// Texts put together at random from the pieces that matter to inih, lines of every length among them.
TEST(IniParserTest, ReadsRandomTextsAsInihDoes)
{
    const std::vector<std::string> pieces = {
        "[", "]", "=", ":", ";", "#", " ", "\t", "\v", "\r", "\n", "\n", "\n", "\r\n", " ;", "  ", std::string(1, '\0'),
        "\xEF\xBB\xBF", "\xEF", "\xC4", "k", "Key", "x", "1", "-2", "0x1F", "010", "1.5", "nan", "true", "No", "On",
    };
    std::mt19937 random(20240601);
    for (int text = 0; text < 2000 && !HasFailure(); ++text) {
        std::string bytes;
        for (int piece = static_cast<int>(random() % 40); piece > 0; --piece) {
            if (random() % 30 == 0) {
                bytes += std::string(random() % 260, "k= ;"[random() % 4]);
            } else {
                bytes += pieces[random() % pieces.size()];
            }
        }
        SCOPED_TRACE(shown(bytes));
        expectReadAsInihReadsIt(bytes);
    }
}

TEST(IniParserTest, FileThatCannotBeReadAsInihHasIt)
{
    const ScratchDirectory scratch;
    for (const fs::path& path : {scratch.path() / "absent.ini", scratch.path()}) {
        SCOPED_TRACE(path.string());
        const Parsed inih = inihFile(ini_parse, path.string(), 0);
        EXPECT_EQ(ownFile(path.string(), 0), inih);
        EXPECT_EQ(inihFile(web::ini_parse, path.string(), 0), inih);
        EXPECT_EQ(web::INIReader(path.string()).ParseError(), INIReader(path.string()).ParseError());
    }
    EXPECT_EQ(ownFile((scratch.path() / "absent.ini").string(), 0).result, -1);
}

} // namespace
