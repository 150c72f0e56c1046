#include "support/GameRun.h"
#include "support/MenuLayout.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

// The menu on the real binary, driven by real keys and clicks: the volume turned down in it is
// kept in the settings file and heard quieter, a key given in it swims and the old one no longer,
// a click on Resume resumes, and Quit and Escape end the game with exit code 0.

namespace {

using namespace std::chrono_literals;

// A quality named keeps the word to a slow machine (made slower by the tests beside it) out of the
// output checked.
const std::string settingsFile = "; the player's own notes\n[window]\nwidth=800\nheight=800\n"
                                 "[graphics]\nquality=full\n[audio]\nvolume = 0.8 ; as shipped\n";
constexpr int recordingRate = 44100;
constexpr double bytesPerSecond = recordingRate * 2 * sizeof(float);

// RMS of the stereo float recording from `from` to `to` seconds.
double rmsOf(const std::filesystem::path& path, double from, double to)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        ADD_FAILURE() << "no recording at " << path;
        return 0.0;
    }
    std::vector<float> samples(static_cast<size_t>(info.frames) * 2);
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    const auto frameAt = [&](double seconds) {
        return std::min(samples.size() / 2, static_cast<size_t>(seconds * info.samplerate));
    };
    double sum = 0.0;
    for (size_t i = 2 * frameAt(from); i < 2 * frameAt(to); ++i) {
        sum += samples[i] * samples[i];
    }
    const size_t count = 2 * (frameAt(to) - frameAt(from));
    return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

class MenuE2ETest : public ::testing::Test {
protected:
    MenuE2ETest()
    {
        game.writeAsset("wave.conf", "drivers = wave\nfrequency = " + std::to_string(recordingRate) +
                                         "\nchannels = stereo\nsample-type = float32\n[wave]\nfile = " +
                                         heard().string() + "\n");
        game.setEnvironment("ALSOFT_CONF", (game.workDir() / "wave.conf").string());
    }

    void start()
    {
        game.start();
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        ASSERT_TRUE(game.waitForFrames(3, 180s)) << game.output();
        game.tapKey("F6");  // without the glow the software renderer draws twice as many frames
    }

    // Keys one after another, each handled before the next: the menu acts as a key goes down.
    void keys(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            game.tapKey(name);
            ASSERT_TRUE(game.waitForFrames(game.framesShown() + 2, 120s)) << "the game stopped drawing";
        }
    }

    std::filesystem::path heard() const { return game.workDir() / "heard.wav"; }
    double secondsHeard() const
    {
        std::error_code noFileYet;
        const auto bytes = std::filesystem::file_size(heard(), noFileYet);
        return noFileYet ? 0.0 : static_cast<double>(bytes) / bytesPerSecond;
    }
    void waitForSound(double seconds)
    {
        const double until = secondsHeard() + seconds;
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (secondsHeard() < until && std::chrono::steady_clock::now() < deadline && game.running()) {
            std::this_thread::sleep_for(20ms);
        }
    }
    std::string settingsNow() const { return readFile(game.workDir() / "assets/settings.ini"); }

    // How far the view of the open water moved while `key` was held for some frames.
    double viewMovedHolding(const std::string& key)
    {
        const auto water = [this] {
            EXPECT_TRUE(game.waitForFrames(game.framesShown() + 3, 120s));
            const Screenshot shot = game.screenshot();
            return shot.crop(0, 0, shot.width, 320);
        };
        const Screenshot before = water();
        game.keyDown(key);
        EXPECT_TRUE(game.waitForFrames(game.framesShown() + 20, 120s));
        game.keyUp(key);
        const double moved = before.meanDifference(water());
        std::cout << key << " moved the view by " << moved << std::endl;
        return moved;
    }

    GameRun game{settingsFile, XServer::Private};
};

TEST_F(MenuE2ETest, TheVolumeTurnedDownIsKeptAndHeardQuieterAndAClickOnResumeResumes)
{
    start();
    waitForSound(1.5);
    const double loudFrom = secondsHeard() - 1.0;
    const double loud = rmsOf(heard(), loudFrom, loudFrom + 1.0);

    // P, down to Options, Sound, the volume three steps down, back twice, up to Resume.
    keys({"p", "Down", "Down", "Return", "Return", "Left", "Left", "Left"});
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (settingsNow().find("volume = 0.5 ; as shipped") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(settingsNow(), "; the player's own notes\n[window]\nwidth=800\nheight=800\n"
                             "[graphics]\nquality=full\n[audio]\nvolume = 0.5 ; as shipped\n")
        << "the value changed, the rest as the player wrote it";
    keys({"BackSpace", "BackSpace", "Up", "Up"});

    const std::vector<MenuBox> items = mainPageItemBoxes({800, 800});
    ASSERT_EQ(items.size(), 7u);
    const glm::vec2 resume = (items[0].min + items[0].max) * 0.5f;
    const int framesBefore = game.framesShown();
    game.moveMouse(static_cast<int>(resume.x), static_cast<int>(resume.y));
    game.mouseDown(1);
    game.mouseUp(1);
    ASSERT_TRUE(game.waitForFrames(framesBefore + 5, 120s));
    waitForSound(1.5);
    const double quietFrom = secondsHeard() - 1.0;
    const double quiet = rmsOf(heard(), quietFrom, quietFrom + 1.0);
    std::cout << "ambience RMS at 0.8: " << loud << ", at 0.5: " << quiet << std::endl;
    EXPECT_GT(loud, 1e-4) << "the ambience plays";
    EXPECT_GT(quiet, 1e-4) << "resumed: the ambience plays again";
    EXPECT_LT(quiet, loud * 0.8) << "three steps down is quieter";
    EXPECT_GT(quiet, loud * 0.4);

    // The menu again, down to Quit, chosen.
    keys({"p", "Up"});
    game.tapKey("Return");
    EXPECT_EQ(game.waitForExit(60s), 0);
    EXPECT_EQ(game.output(), "");
}

TEST_F(MenuE2ETest, AKeyGivenInControlsSwimsAndIsKeptAndEscapeInTheMenuQuits)
{
    start();
    // P, down to Controls, Swim forward, the Up arrow; P resumes.
    keys({"p", "Down", "Down", "Down", "Return", "Return", "Up", "p"});
    EXPECT_LT(viewMovedHolding("w"), 1.0) << "W no longer swims";
    EXPECT_GT(viewMovedHolding("Up"), 2.0) << "Up swims";
    EXPECT_NE(settingsNow().find("[keys]\nforward = UP\n"), std::string::npos) << settingsNow();
    keys({"p"});
    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0);
    EXPECT_EQ(game.output(), "");
}

} // namespace
