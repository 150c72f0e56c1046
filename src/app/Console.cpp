#include "app/Console.h"

#include <unistd.h>

#include <iostream>
#include <limits>

namespace {

// Keeps the console open so that the message can be read. Only a terminal gets the wait: a script,
// a pipe or CI must never hang here.
void pauseForKeyPress()
{
    if (isatty(STDIN_FILENO) == 0) {
        return;
    }
    std::cout << "Press Enter to continue . . ." << std::endl;
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

} // namespace

void onGlfwError(int code, const char* description)
{
    std::cout << "GLFW error " << code << ": " << description << std::endl;
}

std::string failureReason(const std::exception& error)
{
    const std::string reason = error.what();
    return reason.empty() ? "an unexpected failure without a description" : reason;
}

int failStartup(const std::string& reason)
{
    std::cout << "ERROR: " << reason << std::endl;
    pauseForKeyPress();
    return 1;
}
