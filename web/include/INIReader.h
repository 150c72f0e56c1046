#pragma once

// The browser build's stand-in for Debian's INIReader, which cannot be built there: the methods the
// game calls, over the game's own IniParser, with the library's results. Names match without regard
// to case; a name given twice holds its values one per line (an empty first one drops out); a number
// is what strtol (decimal, 0x hex, 0 octal) or strtod reads from the start of the text, the default
// when they read nothing.

#include "save/IniParser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>

class INIReader {
public:
    explicit INIReader(const std::string& filename)
    {
        error = IniParser::parseFile(filename, [this](const char* section, const char* name, const char* value, int) {
            std::string& joined = values[key(section, name)];
            if (!joined.empty()) {
                joined += '\n';
            }
            joined += value;
            return true;
        });
    }

    // 0, the number of the first line in error, or -1 when the file could not be opened.
    int ParseError() const { return error; }

    std::string Get(const std::string& section, const std::string& name, const std::string& default_value) const
    {
        const auto found = values.find(key(section, name));
        return found != values.end() ? found->second : default_value;
    }

    long GetInteger(const std::string& section, const std::string& name, long default_value) const
    {
        const std::string text = Get(section, name, "");
        char* end = nullptr;
        const long number = std::strtol(text.c_str(), &end, 0);
        return end > text.c_str() ? number : default_value;
    }

    double GetReal(const std::string& section, const std::string& name, double default_value) const
    {
        const std::string text = Get(section, name, "");
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        return end > text.c_str() ? number : default_value;
    }

    bool GetBoolean(const std::string& section, const std::string& name, bool default_value) const
    {
        const std::string word = lowerCase(Get(section, name, ""));
        if (word == "true" || word == "yes" || word == "on" || word == "1") {
            return true;
        }
        if (word == "false" || word == "no" || word == "off" || word == "0") {
            return false;
        }
        return default_value;
    }

    bool HasValue(const std::string& section, const std::string& name) const
    {
        return values.count(key(section, name)) > 0;
    }

private:
    static std::string lowerCase(std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }

    // As the library makes it, so that "[a=b] c" and "[a] b=c" are one key there as here.
    static std::string key(const std::string& section, const std::string& name)
    {
        return lowerCase(section + "=" + name);
    }

    std::map<std::string, std::string> values;
    int error = 0;
};
