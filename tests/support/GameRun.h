#pragma once

#include "support/VirtualDisplay.h"

#include <glm/glm.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

// A screenshot of the game window, rows top to bottom as X delivers them.
// A failed shot is empty; every measure of an empty shot, and every comparison of two shots of
// different sizes, is NaN, so that no check on it can pass.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<glm::u8vec3> rgb;

    glm::ivec2 size() const { return {width, height}; }
    glm::u8vec3 at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
    // The rectangle from (x, y), `w` by `h` pixels, clipped to the shot.
    Screenshot crop(int x, int y, int w, int h) const;
    // Pixels of the rectangle [x0, x1) x [y0, y1) for which `wanted` holds.
    size_t count(int x0, int y0, int x1, int y1, const std::function<bool(glm::u8vec3)>& wanted) const;
    // Mean of (r + g + b) / 3 over the shot, 0..255.
    double meanBrightness() const;
    // Mean absolute difference per channel between the 16x16-pixel block averages of this and
    // another shot of the same size, 0..255: fine animated texture (the caustics) averages out
    // within a block, while a change of view or of what is drawn does not.
    double meanDifference(const Screenshot& other) const;
    // The largest such block difference: for changes confined to a few places.
    double largestDifference(const Screenshot& other) const;
};

// Where a game runs: on the display of the test run, whose focus and pointer all such games share
// (their tests hold the "x-input" lock), or on a virtual X server of its own.
enum class XServer { Shared, Private };

// The screen of a private X server: one monitor with a single video mode of this size.
inline constexpr glm::ivec2 defaultPrivateScreen{1280, 1024};

// Without a window manager GLFW cannot iconify a full-screen window that loses the focus (as
// xdotool's focusing makes it do for a moment) and says so in this line.
inline const std::string noIconifying = "GLFW error 65544: X11: Iconification of full screen windows requires a WM "
                                        "that supports EWMH full screen\n";

// Black as the window's background, where no scene was drawn.
inline bool black(glm::u8vec3 p)
{
    return p.r < 4 && p.g < 4 && p.b < 4;
}

// The pixel size of an image file of the project, given from the source tree's root.
glm::ivec2 projectImageSize(const std::string& relativePath);

// The locale `name` ("de_DE.UTF-8") for a game to run in: none when the system has it (or it is
// built in), else the directory below `directory` it was made in from the system's definitions,
// for LOCPATH.
std::optional<std::string> localeMadeFor(const std::string& name, const std::filesystem::path& directory);

// Runs the real game binary in a working directory of its own whose assets/ mirrors the project's
// (as symbolic links) plus a settings file chosen by the test, and drives it with real X input.
class GameRun {
public:
    // Settings file contents, or std::nullopt for a run without "assets/settings.ini". A private
    // server has a screen of `privateScreen` pixels.
    explicit GameRun(const std::optional<std::string>& settingsIni, XServer server = XServer::Shared,
                     glm::ivec2 privateScreen = defaultPrivateScreen);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    const std::filesystem::path& workDir() const { return directory; }
    // Replaces an asset (path relative to the working directory) by the given bytes.
    void writeAsset(const std::string& relativePath, const std::string& bytes);
    void removeAsset(const std::string& relativePath);
    // A library to preload into the game besides the frame counter, such as one that injects a fault.
    void preload(const std::string& library);
    // An environment variable for the program started, over this process's own; none: unset. XDG_DATA_HOME
    // is set from the start, to a directory inside the working directory: a won game keeps its best
    // time there. So is ALSOFT_CONF, to a configuration in the working directory that gives the game
    // an audio device that plays to nowhere.
    void setEnvironment(const std::string& name, const std::optional<std::string>& value);
    // Starts the program as another user (this process being root's), who still writes the frame count.
    void runAs(uid_t user, gid_t group);
    // Starts the program with at most this many bytes of address space (what `prlimit --as` sets).
    void limitAddressSpace(rlim_t bytes);

    // Starts the game binary in the working directory, or another program (such as a launcher that
    // runs it) in a directory of the test's choice. The frames the game presents are counted from
    // outside (see framesShown); its output is collected in the working directory either way.
    void start();
    void start(const std::filesystem::path& program, const std::filesystem::path& startDirectory);
    // Waits for the game's window to be mapped; false if it does not show up in time.
    bool waitForWindow(std::chrono::seconds timeout = std::chrono::seconds(60));
    // Lets the game run on for a while; software rendering needs generous pauses.
    void settle(std::chrono::milliseconds duration) const;
    // Frames presented so far (buffer swaps), counted by a library preloaded into the game.
    int framesShown() const;
    // Waits until the game has presented `count` frames; false if it ended or the time ran out first.
    bool waitForFrames(int count, std::chrono::seconds timeout);

    std::string windowName() const;
    glm::ivec2 windowSize() const;
    glm::ivec2 windowPosition() const;  // of the window's top-left corner on the screen
    // Processor time the game has used so far, in user and system mode, all its threads; 0 once ended.
    double cpuSeconds() const;

    void tapKey(const std::string& keysym) const;
    void keyDown(const std::string& keysym) const;
    void keyUp(const std::string& keysym) const;
    void moveMouse(int x, int y) const;        // window-relative pixels
    void mouseDown(int button) const;
    void mouseUp(int button) const;
    void scroll(int clicks) const;             // positive: wheel forward (button 4)
    // Any chain of xdotool commands (key, mouse and sleep commands) with the window focused.
    void sendInput(const std::string& xdotoolCommands) const;
    // The same without focusing first, to whatever has the focus. A full-screen game keeps it, and
    // focusing it again makes GLFW release and recapture the cursor, which turns the fish.
    void sendInputAsIs(const std::string& xdotoolCommands) const;
    const std::string& windowId() const { return window; }  // as xdotool names it
    // The command with the game's display named, for the X tools (xdotool, xprop, import).
    std::string onDisplay(const std::string& command) const;
    Screenshot screenshot(const std::string& savePath = {}) const;

    // The exit code, or std::nullopt if the game did not end in time (it is then killed).
    std::optional<int> waitForExit(std::chrono::seconds timeout = std::chrono::seconds(60));
    // Whether the game still runs; reaps it and keeps its exit code once it has ended.
    bool running();
    std::string output() const;

private:
    void focusAndRun(const std::string& xdotoolArguments) const;
    void materialize(const std::filesystem::path& relativePath);

    std::unique_ptr<VirtualDisplay> privateDisplay;  // null on the shared display
    std::string preloads = BRINE_SWAP_COUNTER;       // colon-separated, before the environment's own
    std::map<std::string, std::optional<std::string>> environment;  // set (or unset) in the program's process
    std::optional<std::pair<uid_t, gid_t>> user;     // whom the program runs as; none: as this process
    std::optional<rlim_t> addressSpace;              // bytes the program may map; none: this process's limit
    std::filesystem::path directory;
    pid_t pid = -1;
    std::optional<int> exitCode;  // set once the process has been reaped
    std::string window;  // X window id as xdotool prints it
};

// Runs a shell command, returns its standard output; `status` receives the exit status.
std::string runCommand(const std::string& command, int* status = nullptr);

// `text` as one word for the shell that runCommand hands its command to.
std::string shellQuoted(const std::string& text);
