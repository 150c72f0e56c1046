#pragma once

#include <array>
#include <functional>
#include <string>

// Reads a settings file exactly as the desktop build's inih reads it (Debian's libinih 55, built with
// its defaults), for the builds that cannot have that library. Line by line: `[section]`, `name = value`
// or `name : value` with the spaces around both trimmed, `;` and `#` starting a comment line, `;` after
// a space starting an inline comment, an indented line going on with the value before it (reported
// again under the same name), a UTF-8 byte order mark skipped at the start. A line is read into a
// buffer of lineBufferSize bytes: a longer one is read in pieces, each a line of its own.
class IniParser {
public:
    // The line buffer, its line end and terminating NUL included: inih's INI_MAX_LINE.
    static constexpr int lineBufferSize = 200;

    // Called for each value, with the number of the line it is on; false makes that line an error.
    // The texts last as long as the call. The name and the value lie in the buffer the reader filled,
    // as inih's do (the settings file's rewriting places them in the text by that), but for the name
    // a continuation line reports: the parser keeps that one, cut to 49 bytes, as it keeps the section.
    using Handler = std::function<bool(const char* section, const char* name, const char* value, int line)>;
    // Fills `buffer` the way fgets does: the next line through its line end, at most size - 1 bytes of
    // it, and a NUL after them (a NUL inside ends the line's text). False at the end of the text.
    using Reader = std::function<bool(char* buffer, int size)>;

    // 0 when every line parsed, else the number of the first line in error; the lines after an error
    // are parsed all the same.
    static int parse(const Reader& reader, const Handler& handler);
    // As parse, reading the file; -1 when it cannot be opened.
    static int parseFile(const std::string& path, const Handler& handler);

private:
    explicit IniParser(const Handler& handler);

    void parseLine(char* line);
    void parseSection(char* start);
    void parseEntry(char* start);
    void report(const char* name, const char* value);
    void markError();

    // inih's own buffers for the section and the latest name.
    using Name = std::array<char, 50>;

    const Handler& handler;
    Name section{};
    Name previousName{};
    int lineNumber = 0;
    int firstError = 0;
};
