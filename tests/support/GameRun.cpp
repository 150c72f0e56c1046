/*
 * Starts the game as a child process in a temporary directory of links to the project's assets,
 * then drives and watches it from outside with command-line tools and the files it writes. Assets,
 * environment, user and memory limit are only read or used by the game from start() on, so they
 * are set up before it. waitForWindow() then finds the window id that input, geometry and
 * screenshots need. running() also collects the ended child and its exit code, and the waiting
 * methods rely on it to notice that the game is gone. Screenshots can be cropped, counted and
 * compared block by block.
 */
#include "support/GameRun.h"

#include "support/ReadFile.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <fcntl.h>
#include <grp.h>
#include <locale.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Tool output ends in a newline; left on a window id, it would cut in two the next command line
// built from it.
std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// Two colon-separated lists as one; either may be missing.
std::string joined(const char* first, const char* second)
{
    // Joining "a" and "b" gives "a:b"; with either one missing or empty the other comes back
    // alone, without a stray colon added.
    if (first == nullptr || *first == '\0') {
        return second != nullptr ? second : "";
    }
    return second != nullptr && *second != '\0' ? std::string(first) + ":" + second : first;
}

} // namespace

// The command goes through the shell, so pipes and redirections work, and only its standard output
// is returned. A command that fails does not throw: its exit code goes to `status`, or -1 if it
// did not exit normally, and a null `status` drops it.
std::string runCommand(const std::string& command, int* status)
{
    std::string result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run: " + command);
    }
    std::array<char, 4096> chunk{};
    size_t count = 0;
    while ((count = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
        result.append(chunk.data(), count);
    }
    const int code = pclose(pipe);
    if (status != nullptr) {
        *status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
    }
    return result;
}

// Inside single quotes the shell takes everything literally except the quote itself, so that one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// What lies outside the image is cut off, not shifted in: crop(-5, 0, 10, 10) of a 100 x 100 shot
// runs from column 0 to 5 and is 5 wide. Using x0 and y0 as the lower bounds for the far corner
// turns a negative size into an empty part.
Screenshot Screenshot::crop(int x, int y, int w, int h) const
{
    const int x0 = std::clamp(x, 0, width);
    const int y0 = std::clamp(y, 0, height);
    const int x1 = std::clamp(x + w, x0, width);
    const int y1 = std::clamp(y + h, y0, height);
    Screenshot part;
    part.width = x1 - x0;
    part.height = y1 - y0;
    part.rgb.reserve(static_cast<size_t>(part.width) * part.height);
    for (int row = y0; row < y1; ++row) {
        for (int column = x0; column < x1; ++column) {
            part.rgb.push_back(at(column, row));
        }
    }
    return part;
}

// The far edges x1 and y1 are not included, and a rectangle reaching beyond the shot is counted
// only where they overlap.
size_t Screenshot::count(int x0, int y0, int x1, int y1, const std::function<bool(glm::u8vec3)>& wanted) const
{
    size_t found = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
            found += wanted(at(x, y)) ? 1 : 0;
        }
    }
    return found;
}

namespace {

constexpr int differenceBlock = 16;  // pixels on a side
// NaN makes every < or > comparison false, so a threshold check on a shot that could not be
// measured does not hold by accident, as it might with 0.
const double noMeasure = std::numeric_limits<double>::quiet_NaN();

} // namespace

double Screenshot::meanBrightness() const
{
    double sum = 0.0;
    for (const glm::u8vec3& p : rgb) {
        sum += (p.r + p.g + p.b) / 3.0;
    }
    return rgb.empty() ? noMeasure : sum / static_cast<double>(rgb.size());
}

namespace {

// Per-block mean absolute channel differences of two shots of the same size.
std::vector<double> blockDifferences(const Screenshot& a, const Screenshot& b)
{
    std::vector<double> differences;
    if (a.width != b.width || a.height != b.height) {
        return differences;
    }
    // Only whole blocks are compared: of a shot 50 pixels wide, three blocks cover 48 columns and
    // the last 2 are ignored. A shot smaller than one block gives an empty list, as do differing
    // sizes.
    for (int by = 0; by + differenceBlock <= a.height; by += differenceBlock) {
        for (int bx = 0; bx + differenceBlock <= a.width; bx += differenceBlock) {
            glm::ivec3 sumA(0);
            glm::ivec3 sumB(0);
            for (int y = by; y < by + differenceBlock; ++y) {
                for (int x = bx; x < bx + differenceBlock; ++x) {
                    sumA += glm::ivec3(a.at(x, y));
                    sumB += glm::ivec3(b.at(x, y));
                }
            }
            // The sums are subtracted before the absolute value is taken, so opposite changes
            // within a block cancel out: one pixel 16 brighter and another 16 darker give 0, while
            // all 256 pixels 8 brighter give 8.
            const glm::vec3 difference = glm::abs(glm::vec3(sumA - sumB)) / float(differenceBlock * differenceBlock);
            differences.push_back((difference.x + difference.y + difference.z) / 3.0);
        }
    }
    return differences;
}

} // namespace

// The average over the blocks; NaN when the sizes differ or no whole block fits.
double Screenshot::meanDifference(const Screenshot& other) const
{
    const std::vector<double> differences = blockDifferences(*this, other);
    if (differences.empty()) {
        return noMeasure;
    }
    double total = 0.0;
    for (double difference : differences) {
        total += difference;
    }
    return total / static_cast<double>(differences.size());
}

// Finds a local change that the mean would dilute: in an 800 x 800 shot of 2500 blocks, one block
// that differs by 50 gives 50 here but only 0.02 in meanDifference().
double Screenshot::largestDifference(const Screenshot& other) const
{
    const std::vector<double> differences = blockDifferences(*this, other);
    return differences.empty() ? noMeasure : *std::max_element(differences.begin(), differences.end());
}

GameRun::GameRun(const std::optional<std::string>& settingsIni, XServer server, glm::ivec2 privateScreen)
    : privateDisplay(server == XServer::Private ? std::make_unique<VirtualDisplay>(privateScreen) : nullptr)
{
    std::string pattern = (fs::temp_directory_path() / "brine-e2e-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the directory's real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    directory = pattern;
    fs::create_directory(directory / "assets");
    for (const auto& entry : fs::directory_iterator(fs::path(BRINE_SOURCE_DIR) / "assets")) {
        // The project's own settings are left out, so a run without `settingsIni` starts with no
        // settings file in its assets.
        if (entry.path().filename() != "settings.ini") {
            fs::create_symlink(entry.path(), directory / "assets" / entry.path().filename());
        }
    }
    if (settingsIni) {
        writeAsset("assets/settings.ini", *settingsIni);
    }
    // What is written under this path lands in the run's own directory and is deleted with it.
    environment["XDG_DATA_HOME"] = (directory / "data").string();
    // The game gets an audio device everywhere, whether or not the machine has a sound card: one that
    // mixes in time and plays to nowhere. A test that listens names its own configuration.
    writeAsset("alsoft.conf", "drivers = null\n");
    environment["ALSOFT_CONF"] = (directory / "alsoft.conf").string();
}

GameRun::~GameRun()
{
    // The game has to be gone before its directory is, or it could go on writing there. running()
    // comes first because it clears `pid` if the game has already ended.
    if (running()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::error_code ignored;
    // Removes the links but not the assets they point to; the error code keeps the destructor from
    // throwing.
    fs::remove_all(directory, ignored);
}

// Turns every symbolic link on the way to `relativePath` into a real directory of links, so that
// one file can be changed without touching the project's own assets.
void GameRun::materialize(const fs::path& relativePath)
{
    // Works from the top down, since a deeper link can only be replaced once the directory holding
    // it is real. For "assets/a/b.txt", `assets` is already real, a linked `a` becomes a directory
    // with one link per entry, and b.txt itself stays a link for the caller to deal with.
    fs::path current = directory;
    for (const auto& part : relativePath.parent_path()) {
        current /= part;
        if (fs::is_symlink(current)) {
            const fs::path target = fs::read_symlink(current);
            fs::remove(current);
            fs::create_directory(current);
            for (const auto& entry : fs::directory_iterator(target)) {
                fs::create_symlink(entry.path(), current / entry.path().filename());
            }
        } else if (!fs::exists(current)) {
            fs::create_directory(current);
        }
    }
}

void GameRun::writeAsset(const std::string& relativePath, const std::string& bytes)
{
    materialize(relativePath);
    const fs::path file = directory / relativePath;
    // Removing the link first matters: opening it for writing would follow it and overwrite the
    // project's file. It is no error if nothing is there.
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << bytes;
}

void GameRun::removeAsset(const std::string& relativePath)
{
    materialize(relativePath);
    fs::remove(directory / relativePath);
}

void GameRun::preload(const std::string& library)
{
    // Libraries keep the order of the calls, and start() puts them ahead of those in the test's
    // own LD_PRELOAD.
    preloads += ":" + library;
}

void GameRun::setEnvironment(const std::string& name, const std::optional<std::string>& value)
{
    // A missing value is kept as an entry too: it tells start() to unset the variable in the game.
    environment[name] = value;
}

void GameRun::runAs(uid_t userId, gid_t groupId)
{
    user = {userId, groupId};
}

void GameRun::limitAddressSpace(rlim_t bytes)
{
    addressSpace = bytes;
}

void GameRun::start()
{
    start(BRINE_GAME_BINARY, directory);
}

// Returns as soon as the child is forked, without waiting for the game to come up. A child that
// cannot get as far as the game ends with 125 (memory limit), 126 (user) or 127 (directory or
// program), which waitForExit() reports.
void GameRun::start(const fs::path& program, const fs::path& startDirectory)
{
    const std::string outputPath = (directory / "stdout.txt").string();
    const std::string frameCountPath = (directory / "frames.txt").string();
    const std::string preload = joined(preloads.c_str(), std::getenv("LD_PRELOAD"));
    // The sanitizer runtime wants to be the first library; the frame counter comes before it here.
    const std::string asanOptions = joined(std::getenv("ASAN_OPTIONS"), "verify_asan_link_order=0");
    if (user) {
        // The user reaches the frame count, which the game keeps writing, and nothing else of ours.
        close(open(frameCountPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
        // Execute permission alone lets others pass through to a file whose name they know,
        // without listing the directory.
        fs::permissions(directory, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        if (chown(frameCountPath.c_str(), user->first, user->second) != 0) {
            throw std::runtime_error("cannot hand the frame count to the user");
        }
    }
    pid = fork();
    if (pid == 0) {
        if (chdir(startDirectory.c_str()) != 0) {
            _exit(127);
        }
        // Opened before the change of user below, who may not create files in this directory but
        // can go on using a descriptor that is already open.
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        dup2(in, STDIN_FILENO);
        setenv("LD_PRELOAD", preload.c_str(), 1);
        setenv("BRINE_FRAME_COUNT_FILE", frameCountPath.c_str(), 1);
        setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
        if (privateDisplay) {
            setenv("DISPLAY", privateDisplay->name().c_str(), 1);
        }
        // Comes after the variables set above, so a test can replace or unset any of them,
        // LD_PRELOAD and DISPLAY included.
        for (const auto& [name, value] : environment) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        // The order matters: after setuid has given up root, changing the groups would be refused.
        if (user && (setgroups(0, nullptr) != 0 || setgid(user->second) != 0 || setuid(user->first) != 0)) {
            _exit(126);
        }
        if (addressSpace) {
            // The limit survives execl and so holds for the game. Soft and hard limit are equal,
            // so an unprivileged game cannot raise it again.
            const rlimit limit{*addressSpace, *addressSpace};
            if (setrlimit(RLIMIT_AS, &limit) != 0) {
                _exit(125);
            }
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit ends the copy of the test program without running
        // its exit handlers.
        _exit(127);
    }
}

// Stores the id of the first visible window found for the process. Input, geometry and screenshots
// use that id, so this has to succeed before them. The wait also ends, with false, once the game
// has exited.
bool GameRun::waitForWindow(std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline && running()) {
        const std::string found = trimmed(runCommand(
            onDisplay("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null | head -n 1")));
        if (!found.empty()) {
            window = found;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

void GameRun::settle(std::chrono::milliseconds duration) const
{
    std::this_thread::sleep_for(duration);
}

// Gives 0 while the counter file is missing or still empty.
int GameRun::framesShown() const
{
    std::ifstream file(directory / "frames.txt");
    int frames = 0;
    file >> frames;
    return frames;
}

// `count` is a total since the start, not a number of further frames; for two more, pass
// framesShown() + 2.
bool GameRun::waitForFrames(int count, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (framesShown() < count) {
        if (!running() || std::chrono::steady_clock::now() > deadline) {
            // Read once more, since the game may have shown the last frames between the loop's
            // check and its exit.
            return framesShown() >= count;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

std::string GameRun::windowName() const
{
    return trimmed(runCommand(onDisplay("xdotool getwindowname " + window)));
}

glm::ivec2 GameRun::windowSize() const
{
    // "Geometry: WxH" is the third line of getwindowgeometry.
    const std::string text = runCommand(onDisplay("xdotool getwindowgeometry " + window));
    // "Geometry: 800x600" gives {800, 600}; if the tool printed no such text, the size stays {0,
    // 0}.
    glm::ivec2 size{0, 0};
    const size_t at = text.find("Geometry: ");
    if (at != std::string::npos) {
        std::sscanf(text.c_str() + at, "Geometry: %dx%d", &size.x, &size.y);
    }
    return size;
}

glm::ivec2 GameRun::windowPosition() const
{
    // "Position: X,Y (screen: N)" is the second line of getwindowgeometry.
    const std::string text = runCommand(onDisplay("xdotool getwindowgeometry " + window));
    // Stays {-1, -1} if the tool printed no position.
    glm::ivec2 position{-1, -1};
    const size_t at = text.find("Position: ");
    if (at != std::string::npos) {
        std::sscanf(text.c_str() + at, "Position: %d,%d", &position.x, &position.y);
    }
    return position;
}

double GameRun::cpuSeconds() const
{
    // Fields 14 and 15 of /proc/PID/stat, in clock ticks; the command's name before them, in
    // parentheses, may hold spaces, so the fields are counted from its closing one.
    const std::string stat = pid > 0 ? readFile("/proc/" + std::to_string(pid) + "/stat") : "";
    // The last parenthesis is searched for, because the name may contain some itself. Without a
    // process there is no text and the result is 0.
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) {
        return 0.0;
    }
    // Two characters on, past the parenthesis and the space, starts field 3. The loop drops fields
    // 3 to 13, which leaves 14 and 15 next. With 100 ticks a second, 250 and 50 ticks make 3.0
    // seconds.
    std::istringstream fields(stat.substr(nameEnd + 2));
    std::string field;
    for (int skipped = 3; skipped < 14 && fields >> field; ++skipped) {
    }
    unsigned long long user = 0;
    unsigned long long system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void GameRun::focusAndRun(const std::string& xdotoolArguments) const
{
    // Focus and input share one xdotool call, and --sync makes it wait for the focus to arrive, so
    // the keys that follow do not go to another window.
    runCommand(onDisplay("xdotool windowfocus --sync " + window + " " + xdotoolArguments + " 2>/dev/null"));
}

void GameRun::sendInput(const std::string& xdotoolCommands) const
{
    focusAndRun(xdotoolCommands);
}

// Leaves the focus alone: keys go to whichever window has it.
void GameRun::sendInputAsIs(const std::string& xdotoolCommands) const
{
    runCommand(onDisplay("xdotool " + xdotoolCommands + " 2>/dev/null"));
}

void GameRun::tapKey(const std::string& keysym) const
{
    focusAndRun("keydown " + keysym + " sleep 0.1 keyup " + keysym);
}

void GameRun::keyDown(const std::string& keysym) const
{
    focusAndRun("keydown " + keysym);
}

void GameRun::keyUp(const std::string& keysym) const
{
    focusAndRun("keyup " + keysym);
}

void GameRun::moveMouse(int x, int y) const
{
    // The coordinates count from the window's own corner, not the screen's.
    focusAndRun("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
}

void GameRun::mouseDown(int button) const
{
    focusAndRun("mousedown " + std::to_string(button));
}

void GameRun::mouseUp(int button) const
{
    focusAndRun("mouseup " + std::to_string(button));
}

void GameRun::scroll(int clicks) const
{
    // Wheel events go to the window under the pointer.
    const int button = clicks > 0 ? 4 : 5;
    // The pointer is first put at 400, 400 in the window. scroll(-3) then sends three clicks of
    // button 5, and a positive count uses button 4.
    focusAndRun("mousemove --window " + window + " 400 400 click --repeat " + std::to_string(std::abs(clicks))
                + " --delay 50 " + std::to_string(button));
}

Screenshot GameRun::screenshot(const std::string& savePath) const
{
    const std::string file = savePath.empty() ? (directory / "shot.png").string() : savePath;
    // Stored rather than deflated (quality 1): a shot then takes a tenth of a second instead of one.
    runCommand(onDisplay("import -window " + window + " -quality 1 " + file + " 2>/dev/null"));
    Screenshot shot;
    int channels = 0;
    // Asking for 3 channels gives three bytes per pixel whatever the file holds, which the
    // indexing below depends on. If loading fails, `rgb` stays empty.
    unsigned char* data = stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 3);
    if (data != nullptr) {
        const size_t count = static_cast<size_t>(shot.width) * shot.height;
        shot.rgb.resize(count);
        for (size_t i = 0; i < count; ++i) {
            shot.rgb[i] = {data[3 * i], data[3 * i + 1], data[3 * i + 2]};
        }
        stbi_image_free(data);
    }
    return shot;
}

// Not a mere query: the first call after the game has ended collects the child and stores its exit
// code.
bool GameRun::running()
{
    if (pid <= 0) {
        return false;
    }
    int status = 0;
    // With WNOHANG the call returns 0 at once while the child is still going.
    if (waitpid(pid, &status, WNOHANG) != pid) {
        return true;
    }
    // The system may give a collected process's number to another, so it is forgotten here and no
    // later kill can use it.
    pid = -1;
    // Death by a signal is told apart as shells do it: signal 11 gives 139.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

// A game still running at the deadline is killed and collected, and the empty result tells that
// apart from an exit code.
std::optional<int> GameRun::waitForExit(std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return exitCode;
}

std::string GameRun::onDisplay(const std::string& command) const
{
    // The assignment applies to the one command right after it, so in a pipeline the tool that
    // needs the display has to come first.
    return privateDisplay ? "DISPLAY=" + privateDisplay->name() + " " + command : command;
}

// Holds standard output and standard error together, as start() sends both to this file.
std::string GameRun::output() const
{
    return readFile(directory / "stdout.txt");
}

glm::ivec2 projectImageSize(const std::string& relativePath)
{
    glm::ivec2 size{0, 0};
    int channels = 0;
    const std::string path = std::string(BRINE_SOURCE_DIR) + "/" + relativePath;
    // Reads the size without decoding the pixels.
    stbi_info(path.c_str(), &size.x, &size.y, &channels);
    return size;
}

// Returns the directory in which the locale was built, or nothing when the C library or the system
// already provides it.
std::optional<std::string> localeMadeFor(const std::string& name, const std::filesystem::path& directory)
{
    if (name == "C" || name == "POSIX" || name.starts_with("C.")) {
        return std::nullopt;  // built into the C library
    }
    // The system's own: newlocale finds it by the name the locale variable gives.
    if (locale_t existing = newlocale(LC_MESSAGES_MASK, name.c_str(), nullptr)) {
        freelocale(existing);
        return std::nullopt;
    }
    // "de_DE.UTF-8": the definition de_DE in the character set UTF-8.
    const std::size_t dot = name.find('.');
    // Without a dot, `dot` is npos and substr takes the whole name, so "de_DE" is built from the
    // definition de_DE with the character set UTF-8.
    const std::string definition = name.substr(0, dot);
    const std::string charset = dot == std::string::npos ? "UTF-8" : name.substr(dot + 1);
    const std::filesystem::path locales = directory / "locales";
    std::filesystem::create_directories(locales);
    const std::string command = "localedef -i '" + definition + "' -f '" + charset + "' '" +
                                (locales / name).string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        // Marks the test as failed but does not stop it; the path is returned all the same.
        ADD_FAILURE() << "could not make the locale " << name << ": " << command;
    }
    return locales.string();
}
