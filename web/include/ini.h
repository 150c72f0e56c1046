#pragma once

// The browser build's stand-in for Debian's inih C parser, which cannot be built there: the part of
// its interface the game calls, over the game's own IniParser, which reads a file as inih does.

#include "save/IniParser.h"

#define INI_MAX_LINE 200
static_assert(INI_MAX_LINE == IniParser::lineBufferSize);

using ini_handler = int (*)(void* user, const char* section, const char* name, const char* value);
using ini_reader = char* (*)(char* str, int num, void* stream);

inline IniParser::Handler iniHandlerCalling(ini_handler handler, void* user)
{
    return [handler, user](const char* section, const char* name, const char* value, int) {
        return handler(user, section, name, value) != 0;
    };
}

inline int ini_parse(const char* filename, ini_handler handler, void* user)
{
    return IniParser::parseFile(filename, iniHandlerCalling(handler, user));
}

inline int ini_parse_stream(ini_reader reader, void* stream, ini_handler handler, void* user)
{
    return IniParser::parse([reader, stream](char* buffer, int size) { return reader(buffer, size, stream) != nullptr; },
                            iniHandlerCalling(handler, user));
}
