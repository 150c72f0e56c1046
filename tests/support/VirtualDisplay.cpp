/*
 * Starts Xvfb as a child process and learns from a pipe which display number it chose, so parallel
 * tests need not agree on numbers. The constructor returns once that number has arrived, and the
 * destructor stops the server and waits for it.
 */
#include "support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace {

constexpr int startTimeoutMs = 30000;

// Reads what the server writes to its display-number pipe up to the line end.
std::string readDisplayNumber(int pipe)
{
    std::string number;
    pollfd ready{pipe, POLLIN, 0};
    // The timeout applies to each byte awaited, not to the whole number.
    while (poll(&ready, 1, startTimeoutMs) > 0) {
        char c = 0;
        if (read(pipe, &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    return number;
}

} // namespace

VirtualDisplay::VirtualDisplay(glm::ivec2 size)
{
    const std::string screen = std::to_string(size.x) + "x" + std::to_string(size.y) + "x24";
    int pipeEnds[2] = {-1, -1};
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    server = fork();
    if (server == 0) {
        close(pipeEnds[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // The write end stays open across exec, and the server is told its descriptor number.
        const std::string fd = std::to_string(pipeEnds[1]);
        // -noreset: the server must not reset when the last client leaves; the tests reconnect often.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", screen.c_str(), "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        // Reached only if exec failed; _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    // With the parent's copy closed, a server that dies gives end of file at once instead of a
    // wait for the timeout.
    close(pipeEnds[1]);
    const std::string number = readDisplayNumber(pipeEnds[0]);
    close(pipeEnds[0]);
    if (number.empty()) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        throw std::runtime_error("Xvfb did not start");
    }
    displayName = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
}
