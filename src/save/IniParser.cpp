#include "save/IniParser.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";
constexpr char lineCommentStarts[] = ";#";
constexpr char inlineCommentStart = ';';

bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

char* skipSpaces(char* text)
{
    while (*text != '\0' && isSpace(*text)) {
        ++text;
    }
    return text;
}

void cutTrailingSpaces(char* text)
{
    char* end = text + std::strlen(text);
    while (end > text && isSpace(end[-1])) {
        --end;
    }
    *end = '\0';
}

// The first of `stops` in `text` (none when null) or the start of an inline comment; the text's end
// when there is neither. A `;` right at `text` starts no comment.
char* findStopOrComment(char* text, const char* stops)
{
    bool afterSpace = false;
    for (; *text != '\0'; ++text) {
        if ((stops != nullptr && std::strchr(stops, *text) != nullptr) || (afterSpace && *text == inlineCommentStart)) {
            break;
        }
        afterSpace = isSpace(*text);
    }
    return text;
}

template <std::size_t size>
void copyCut(std::array<char, size>& to, const char* from)
{
    std::strncpy(to.data(), from, size - 1);
    to[size - 1] = '\0';
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

IniParser::IniParser(const Handler& handler) : handler(handler)
{
}

int IniParser::parse(const Reader& reader, const Handler& handler)
{
    IniParser parser(handler);
    std::array<char, lineBufferSize> line;
    while (reader(line.data(), lineBufferSize)) {
        parser.parseLine(line.data());
    }
    return parser.firstError;
}

int IniParser::parseFile(const std::string& path, const Handler& handler)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
    if (!file) {
        return -1;
    }
    return parse([&file](char* buffer, int size) { return std::fgets(buffer, size, file.get()) != nullptr; }, handler);
}

void IniParser::parseLine(char* line)
{
    ++lineNumber;
    char* start = line;
    if (lineNumber == 1 && std::strncmp(start, byteOrderMark, std::strlen(byteOrderMark)) == 0) {
        start += std::strlen(byteOrderMark);
    }
    cutTrailingSpaces(start);
    start = skipSpaces(start);
    if (*start == '\0' || std::strchr(lineCommentStarts, *start) != nullptr) {
        return;
    }
    // Indented text goes on with the latest entry's value, however many blank, comment or bad lines
    // came between; a section line ends that. Such a line is taken whole, inline comment and all.
    if (start > line && previousName[0] != '\0') {
        report(previousName.data(), start);
    } else if (*start == '[') {
        parseSection(start);
    } else {
        parseEntry(start);
    }
}

// The name is what stands between the brackets, spaces and all; text after the `]` counts for nothing.
void IniParser::parseSection(char* start)
{
    char* end = findStopOrComment(start + 1, "]");
    if (*end != ']') {
        markError();
        return;
    }
    *end = '\0';
    copyCut(section, start + 1);
    previousName[0] = '\0';
}

void IniParser::parseEntry(char* start)
{
    char* separator = findStopOrComment(start, "=:");
    if (*separator != '=' && *separator != ':') {
        markError();
        return;
    }
    *separator = '\0';
    cutTrailingSpaces(start);
    char* value = separator + 1;
    *findStopOrComment(value, nullptr) = '\0';
    value = skipSpaces(value);
    cutTrailingSpaces(value);
    copyCut(previousName, start);
    report(start, value);
}

void IniParser::report(const char* name, const char* value)
{
    if (!handler(section.data(), name, value, lineNumber)) {
        markError();
    }
}

void IniParser::markError()
{
    if (firstError == 0) {
        firstError = lineNumber;
    }
}
