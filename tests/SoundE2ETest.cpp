#include "support/FishPilot.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

// The real game's sound, written by OpenAL Soft's wave-file backend (named by ALSOFT_CONF) as it
// plays, in time: the ambience from the first second, a mine's boom when the fish swims into it,
// silence while paused; and a machine with no audio device at all, where the game plays silent.
// The recording's own growth is the test's clock: it waits for seconds of sound, not of the wall.

namespace {

using namespace std::chrono_literals;

const std::string settings = "[window]\nwidth=640\nheight=480\n";
const glm::vec3 firstMine{20.0f, -32.0f, 47.0f};
constexpr int recordingRate = 44100;  // frames per second the wave backend is told to write
constexpr double bytesPerSecond = recordingRate * 2 * sizeof(float);  // stereo float frames

// What the wave backend wrote: stereo float frames at its rate.
struct Recording {
    std::vector<float> samples;  // interleaved, left first
    int rate = 0;                // frames per second
    std::uintmax_t headerBytes = 0;

    size_t frameAt(double seconds) const
    {
        return std::min(samples.size() / 2, static_cast<size_t>(std::max(0.0, seconds) * rate));
    }
    double rms(double from, double to) const
    {
        double sum = 0.0;
        const size_t first = frameAt(from);
        const size_t last = frameAt(to);
        for (size_t i = 2 * first; i < 2 * last; ++i) {
            sum += samples[i] * samples[i];
        }
        return last > first ? std::sqrt(sum / static_cast<double>(2 * (last - first))) : 0.0;
    }
    // The loudest 100 ms stretch within [from, to): its RMS and where it starts, seconds.
    std::pair<double, double> loudest(double from, double to) const
    {
        std::pair<double, double> best{0.0, from};
        for (double start = from; start + 0.1 <= to; start += 0.02) {
            best = std::max(best, {rms(start, start + 0.1), start});
        }
        return best;
    }
    float peak(double from, double to) const
    {
        float largest = 0.0f;
        for (size_t i = 2 * frameAt(from); i < 2 * frameAt(to); ++i) {
            largest = std::max(largest, std::abs(samples[i]));
        }
        return largest;
    }
    double seconds() const { return rate == 0 ? 0.0 : static_cast<double>(samples.size() / 2) / rate; }
};

Recording readRecording(const std::filesystem::path& path)
{
    Recording recording;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr || info.channels != 2) {
        ADD_FAILURE() << "no stereo recording at " << path << ": " << sf_strerror(file);
        return recording;
    }
    recording.rate = info.samplerate;
    recording.samples.resize(static_cast<size_t>(info.frames) * 2);
    sf_readf_float(file, recording.samples.data(), info.frames);
    sf_close(file);
    recording.headerBytes = std::filesystem::file_size(path) - recording.samples.size() * sizeof(float);
    return recording;
}

class SoundE2ETest : public ::testing::Test {
protected:
    SoundE2ETest()
    {
        game.writeAsset("wave.conf", "drivers = wave\nfrequency = " + std::to_string(recordingRate)
                                         + "\nchannels = stereo\nsample-type = float32\n[wave]\nfile = "
                                         + heard().string() + "\n");
        game.setEnvironment("ALSOFT_CONF", (game.workDir() / "wave.conf").string());
    }

    std::filesystem::path heard() const { return game.workDir() / "heard.wav"; }
    std::uintmax_t bytesWritten() const
    {
        std::error_code noFileYet;
        const std::uintmax_t bytes = std::filesystem::file_size(heard(), noFileYet);
        return noFileYet ? 0 : bytes;
    }
    // Waits until the recording holds `seconds` more sound than `bytes` of it; false if the game
    // ended or the wall clock's generous minute ran out first.
    bool waitForSoundAfter(std::uintmax_t bytes, double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        const auto wanted = bytes + static_cast<std::uintmax_t>(seconds * bytesPerSecond);
        while (bytesWritten() < wanted) {
            if (!game.running() || std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }
    // Seconds of sound written so far, as far as the file's size tells while it is being written.
    double secondsWritten(const Recording& finished, std::uintmax_t bytes) const
    {
        return static_cast<double>(bytes - finished.headerBytes) / bytesPerSecond;
    }

    GameRun game{settings, XServer::Private};
};

TEST_F(SoundE2ETest, AmbienceFromTheStartAMineBoomsAndPauseIsSilent)
{
    game.start();
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForFrames(3, 180s)) << game.output();
    FishPilot pilot(game, false);
    pilot.tap("F6");
    // Swimming up to the mine, then on into it: the boom falls within the second swim.
    ASSERT_TRUE(pilot.swimTowards(firstMine, glm::distance(pilot.position, firstMine) - 6.0f)) << game.output();
    const std::uintmax_t beforeTheMine = bytesWritten();
    ASSERT_TRUE(pilot.swimTowards(firstMine, 6.0f)) << game.output();
    const std::uintmax_t afterTheMine = bytesWritten();
    ASSERT_TRUE(waitForSoundAfter(afterTheMine, 1.5)) << game.output();
    // The pause begins after the first of these and, the game having drawn frames since P, before
    // the second.
    const std::uintmax_t beforeThePause = bytesWritten();
    pilot.tap("p");
    ASSERT_TRUE(game.waitForFrames(game.framesShown() + 3, 60s)) << game.output();
    const std::uintmax_t paused = bytesWritten();
    ASSERT_TRUE(waitForSoundAfter(paused, 1.5)) << game.output();
    game.tapKey("Escape");
    ASSERT_EQ(game.waitForExit(60s), 0) << game.output();
    EXPECT_EQ(game.output(), "");

    const Recording recording = readRecording(heard());
    ASSERT_EQ(recording.rate, recordingRate);
    ASSERT_GT(recording.seconds(), 5.0);
    const double ambience = recording.rms(0.0, 1.0);
    EXPECT_GT(ambience, 0.01) << "the ambience in the first second";
    EXPECT_GT(recording.rms(0.0, 0.2), 0.005) << "the ambience from the first frame";

    const double approach = secondsWritten(recording, beforeTheMine);
    const double through = secondsWritten(recording, afterTheMine);
    const auto [swimming, swimmingAt] = recording.loudest(approach - 1.0, approach);
    const auto [boom, boomAt] = recording.loudest(approach, through + 0.5);
    EXPECT_GT(boom, 2.5 * ambience) << "the boom against the ambience";
    EXPECT_GT(boom, 1.5 * swimming) << "the boom against the swimming just before";
    EXPECT_LT(boomAt, through + 0.3) << "seconds into the recording; the fish swam through from " << approach
                                     << " to " << through;
    EXPECT_LT(recording.peak(0.0, recording.seconds()), 1.0f) << "nothing clips";

    // The pause ramps the sound down over 50 ms from the device's next mix or two; Escape came
    // 1.5 s of sound later.
    const double pauseBegan = secondsWritten(recording, beforeThePause);
    const double silentBy = secondsWritten(recording, paused) + 0.2;
    EXPECT_GT(recording.rms(pauseBegan - 0.5, pauseBegan), 0.005) << "before the pause: sound";
    EXPECT_EQ(recording.peak(silentBy, recording.seconds()), 0.0f) << "paused: silence from " << silentBy << " s";
}

TEST(SoundE2ENoDeviceTest, NoAudioDevicePlaysSilentWithOneLine)
{
    GameRun game(settings, XServer::Private);
    game.writeAsset("nowhere.conf", "drivers = wave\n[wave]\nfile = /nonexistent-directory/heard.wav\n");
    game.setEnvironment("ALSOFT_CONF", (game.workDir() / "nowhere.conf").string());
    game.start();
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForFrames(30, 180s)) << game.output();
    game.tapKey("m");
    game.tapKey("p");
    game.tapKey("p");
    ASSERT_TRUE(game.waitForFrames(game.framesShown() + 10, 60s)) << game.output();
    game.tapKey("Escape");
    EXPECT_EQ(game.waitForExit(60s), 0) << game.output();
    // OpenAL reports on standard error why it found no device; that is the library's word, not the game's.
    std::istringstream lines(game.output());
    std::vector<std::string> gameLines;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("AL lib: ", 0) != 0) {
            gameLines.push_back(line);
        }
    }
    EXPECT_EQ(gameLines, std::vector<std::string>{"Sound is off: no audio device"});
}

} // namespace
