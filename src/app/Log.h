#pragma once

#include <string>

// Writes "(<name>) <message>" as one line to standard output; `name` is the reporting object's name.
void logMessage(const std::string& name, const std::string& message);
