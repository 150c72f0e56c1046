// Start-up of the real game against a bare window (BareWindow): from the moment the process is
// started to the first frame on screen. The first frame is seen from outside, through the X
// server's damage reports on the program's window; then the window is closed as a player would.
// Each run's peak resident memory is the kernel's account of the process when it has ended.
// Run under a display: scripts/with-display build/StartupTiming [runs]
// Prints one tab-separated row per program: name, median, first and third quartile (ms), runs,
// median peak resident memory (MB).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto frameTimeout = std::chrono::seconds(60);
constexpr auto exitTimeout = std::chrono::seconds(30);

struct Program {
    std::string name;
    std::string path;
    std::vector<double> milliseconds{};
    std::vector<double> peakMegabytes{};  // resident
};

struct Start {
    double milliseconds = 0.0;   // to the first frame
    double peakMegabytes = 0.0;  // resident, over the whole run
};

class DamageWatch {
public:
    explicit DamageWatch(Display* display) : display(display)
    {
        int errorBase = 0;
        available = XDamageQueryExtension(display, &eventBase, &errorBase) == True;
        // New top-level windows announce themselves to the root window.
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
    }

    bool available = false;

    // Waits for the first drawing into a window of process `pid`; returns that window, or 0 on timeout.
    Window waitForFirstFrame(pid_t pid, Clock::time_point deadline)
    {
        std::vector<std::pair<Window, Damage>> watched;
        Window shown = 0;
        while (shown == 0 && waitForEvent(deadline)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                // Watched from its creation on, before anything can be drawn into it.
                watchWindow(event.xcreatewindow.window, watched);
            } else if (event.type == eventBase + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (ownerOf(damage.drawable) == pid) {
                    shown = damage.drawable;
                }
            }
        }
        for (const auto& [window, damage] : watched) {
            XDamageDestroy(display, damage);
        }
        XSync(display, False);
        return shown;
    }

    // Asks the window to close, as its close button would.
    void close(Window window)
    {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        message.xclient.format = 32;
        message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        message.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &message);
        XFlush(display);
    }

private:
    void watchWindow(Window window, std::vector<std::pair<Window, Damage>>& watched)
    {
        XWindowAttributes attributes{};
        // Windows that only take input (GLFW makes one) cannot be drawn into.
        if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.c_class == InputOutput) {
            watched.emplace_back(window, XDamageCreate(display, window, XDamageReportNonEmpty));
        }
    }

    bool waitForEvent(Clock::time_point deadline)
    {
        while (XPending(display) == 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left.count()));
        }
        return true;
    }

    pid_t ownerOf(Window window)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* value = nullptr;
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        pid_t owner = 0;
        if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                               &remaining, &value) == Success
            && value != nullptr && count == 1) {
            owner = static_cast<pid_t>(*reinterpret_cast<const unsigned long*>(value));
        }
        XFree(value);
        return owner;
    }

    Display* display;
    int eventBase = 0;
};

// Other clients' windows may vanish while they are looked at; that is no reason to stop.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

pid_t launch(const std::string& path)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The game reads its assets relative to the project directory; its messages are not ours.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        // An audio device on every machine, sound card or not, one that mixes in time like a real one.
        setenv("ALSOFT_DRIVERS", "null", 1);
        if (chdir(BRINE_SOURCE_DIR) == 0) {
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    return pid;
}

// Reaps the program once its window is gone and returns its peak resident memory in MB; a program
// that hangs is killed.
std::optional<double> waitForExit(pid_t pid)
{
    const auto deadline = Clock::now() + exitTimeout;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        usleep(10000);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // reported in KiB
}

std::optional<Start> timeOneStart(DamageWatch& watch, Display* display, const std::string& path)
{
    const auto start = Clock::now();
    const pid_t pid = launch(path);
    const Window window = watch.waitForFirstFrame(pid, start + frameTimeout);
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    if (window == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return std::nullopt;
    }
    watch.close(window);
    XSync(display, False);
    const std::optional<double> peak = waitForExit(pid);
    if (!peak) {
        return std::nullopt;
    }
    return Start{elapsed.count(), *peak};
}

double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "no X display: run under scripts/with-display" << std::endl;
        return 1;
    }
    XSetErrorHandler(ignoreXError);
    DamageWatch watch(display);
    if (!watch.available) {
        std::cerr << "the X server reports no damage" << std::endl;
        return 1;
    }
    std::vector<Program> programs = {{"start-up, game", BRINE_GAME_BINARY},
                                     {"start-up, bare window", BRINE_BARE_WINDOW_BINARY}};
    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            const std::optional<Start> start = timeOneStart(watch, display, program.path);
            if (!start) {
                std::cerr << program.path << " showed no frame or did not end cleanly" << std::endl;
                return 1;
            }
            program.milliseconds.push_back(start->milliseconds);
            program.peakMegabytes.push_back(start->peakMegabytes);
        }
    }
    for (const Program& program : programs) {
        std::cout << program.name << '\t' << quantile(program.milliseconds, 0.5) << '\t'
                  << quantile(program.milliseconds, 0.25) << '\t' << quantile(program.milliseconds, 0.75) << '\t'
                  << program.milliseconds.size() << '\t' << quantile(program.peakMegabytes, 0.5) << std::endl;
    }
    XCloseDisplay(display);
    return 0;
}
