/*
 * Writes messages straight to standard output, flushing after each line.
 */
#include "app/Log.h"

#include <iostream>

void logMessage(const std::string& name, const std::string& message)
{
    std::cout << "(" << name << ") " << message << std::endl;
}
