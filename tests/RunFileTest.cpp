/*
 * Encodes one small, well-formed run and hands the bytes to the decoder as they are, spoiled after
 * encoding, or encoded from a run that was spoiled first. The two ways of spoiling reach different
 * checks: changed bytes try the frame of the file, changed runs try the values inside a sound
 * frame. The byte offsets restate the format by hand, so a change of layout has to be followed in
 * the constants, the helpers and the case tables together. Failure texts are compared word for
 * word.
 */
#include "save/RunFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

// The best run's file: what the game writes it reads back bit for bit; whatever else is in the file
// (cut short, changed, another program's, a newer game's, another tank's) is told apart and not
// taken.

namespace {

// Given to encode as the layout the run was recorded in and to decode as the one it must match.
constexpr std::uint64_t tank = 0x1234'5678'9abc'def0ull;
// Within the header the cases rely on the name at 0 (8 bytes), the format at 8 and the sample
// count at 28, both numbers four bytes long with the low byte first.
constexpr size_t headerSize = 36;
constexpr size_t sampleSize = 20;

// The run has to pass the decoder's check of values, because ImplausibleRunTest spoils one thing
// in it at a time. 0.2 s is six thirtieths, so there are 8 samples: time 0, the six thirtieths and
// the win. The second pickup falls exactly at the win, which is still accepted.
RecordedRun sampleRun()
{
    RecordedRun run;
    run.seconds = 0.2;
    for (size_t k = 0; k < RecordedRun::sampleCountFor(run.seconds); ++k) {
        const auto t = static_cast<float>(k);
        run.samples.push_back({{t, -40.0f + t, 45.0f - 2.0f * t}, -90.0f + 0.5f * t, -3.0f * t});
    }
    run.pickups = {{0.05, {43.0f, -29.0f, 43.0f}}, {0.2, {-4.0f, -1.0f, 0.0f}}};
    return run;
}

// Compares without tolerance, since the numbers must survive unrounded. The sizes are asserted
// before the loops so that a shorter list is not indexed past its end.
void expectSameRun(const RecordedRun& read, const RecordedRun& written)
{
    EXPECT_EQ(read.seconds, written.seconds);
    ASSERT_EQ(read.samples.size(), written.samples.size());
    for (size_t k = 0; k < read.samples.size(); ++k) {
        EXPECT_EQ(read.samples[k].position, written.samples[k].position) << k;
        EXPECT_EQ(read.samples[k].yaw, written.samples[k].yaw) << k;
        EXPECT_EQ(read.samples[k].pitch, written.samples[k].pitch) << k;
    }
    ASSERT_EQ(read.pickups.size(), written.pickups.size());
    for (size_t k = 0; k < read.pickups.size(); ++k) {
        EXPECT_EQ(read.pickups[k].time, written.pickups[k].time) << k;
        EXPECT_EQ(read.pickups[k].place, written.pickups[k].place) << k;
    }
}

TEST(RunFileTest, ReadsBackWhatItWrites)
{
    const RecordedRun written = sampleRun();
    const std::string bytes = runFile::encode(written, tank);
    // 36 + 160 + 40 + 8 = 244 bytes: a pickup takes 20, and 8 more bytes close the file after the
    // last one.
    EXPECT_EQ(bytes.size(), headerSize + 8 * sampleSize + 2 * 20 + 8);
    // The length 12 is passed because the literal holds NUL bytes, at the first of which a plain
    // conversion would stop.
    EXPECT_EQ(bytes.substr(0, 12), std::string("BRINERUN\x01\0\0\0", 12)) << "the name, then format 1, little-endian";
    const runFile::Decoded read = runFile::decode(bytes, tank);
    ASSERT_TRUE(read.run.has_value()) << read.failure;
    EXPECT_EQ(read.failure, "");
    expectSameRun(*read.run, written);
}

struct DamageCase {
    const char* name;
    std::function<std::string(std::string)> damage;
    std::string failure;
};

// Keeps the file's length as long as `with` ends inside it. The PNG signature is 8 bytes long,
// like the name, so it replaces the name and nothing else.
std::string replaced(std::string bytes, size_t at, const std::string& with)
{
    bytes.replace(at, with.size(), with);
    return bytes;
}

// Exclusive or changes the byte whatever it held. One flipped bit may leave a number that is still
// plausible, so a check of ranges alone would not notice it.
std::string flipped(std::string bytes, size_t at)
{
    bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x10);
    return bytes;
}

// Writes the low byte first: 2 becomes 02 00 00 00. The four bytes must lie inside the string, as
// the index is not checked.
std::string withU32(std::string bytes, size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xffu);
    }
    return bytes;
}

class DamagedRunFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRunFileTest, IsToldApartAndGivesNoRun)
{
    const std::string bytes = GetParam().damage(runFile::encode(sampleRun(), tank));
    const runFile::Decoded read = runFile::decode(bytes, tank);
    EXPECT_FALSE(read.run.has_value());
    EXPECT_EQ(read.failure, GetParam().failure);
    EXPECT_FALSE(read.otherLayout) << "a file of no use to any game";
}

// The expected texts fix the order of the checks. Twelve bytes of text are "not a run file" though
// shorter than a header, while five bytes of the right name are "truncated": the name is judged
// before the length. A newer format is reported although the closing bytes were not adapted to it.
// The huge count asks for 4294967295 * 20 bytes, which does not fit in 32 bits; a product that
// wrapped round would miss the "truncated" expected here.
INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedRunFileTest,
    ::testing::Values(
        DamageCase{"Empty", [](std::string) { return std::string(); }, "truncated"},
        DamageCase{"CutInTheName", [](std::string b) { return b.substr(0, 5); }, "truncated"},
        DamageCase{"CutInTheHeader", [](std::string b) { return b.substr(0, 30); }, "truncated"},
        DamageCase{"CutInTheSamples", [](std::string b) { return b.substr(0, headerSize + 50); }, "truncated"},
        DamageCase{"LastByteMissing", [](std::string b) { return b.substr(0, b.size() - 1); }, "truncated"},
        DamageCase{"ByteAppended", [](std::string b) { return b + "x"; }, "damaged"},
        DamageCase{"SampleByteFlipped", [](std::string b) { return flipped(b, headerSize + 3 * sampleSize + 2); },
                   "damaged"},
        DamageCase{"PickupByteFlipped", [](std::string b) { return flipped(b, b.size() - 12); }, "damaged"},
        DamageCase{"FormatZero", [](std::string b) { return withU32(b, 8, 0); }, "damaged"},
        DamageCase{"NewerFormat", [](std::string b) { return withU32(b, 8, 2); },
                   "written by a newer version of the game (format 2)"},
        DamageCase{"AnotherProgramsFile", [](std::string b) { return replaced(b, 0, "\x89PNG\r\n\x1a\n"); },
                   "not a run file"},
        DamageCase{"Text", [](std::string) { return std::string("best = 61.2\n"); }, "not a run file"},
        DamageCase{"TooLarge",
                   [](std::string b) { return b + std::string(runFile::largestSize, '\0'); }, "too large"},
        DamageCase{"HugeSampleCount", [](std::string b) { return withU32(b, 28, 0xffffffffu); }, "truncated"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// The bytes are sound and just the expected number differs, so `otherLayout` is set here, whereas
// the damaged files must leave it unset.
TEST(RunFileTest, ARunOfAnotherTankIsNotTaken)
{
    const runFile::Decoded read = runFile::decode(runFile::encode(sampleRun(), tank), tank + 1);
    EXPECT_FALSE(read.run.has_value());
    EXPECT_EQ(read.failure, "recorded in another tank layout");
    EXPECT_TRUE(read.otherLayout);
}

// Runs no game records, written by the encoder itself so that only the check of the values can
// turn them away.
struct ImplausibleCase {
    const char* name;
    std::function<void(RecordedRun&)> change;
};

class ImplausibleRunTest : public ::testing::TestWithParam<ImplausibleCase> {};

TEST_P(ImplausibleRunTest, IsTakenForDamage)
{
    RecordedRun run = sampleRun();
    GetParam().change(run);
    const runFile::Decoded read = runFile::decode(runFile::encode(run, tank), tank);
    EXPECT_FALSE(read.run.has_value());
    EXPECT_EQ(read.failure, "damaged");
}

// NaN compares false with every number, so a check that asks whether a value is too small or too
// large lets it pass; the check has to ask whether the value is in range.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, ImplausibleRunTest,
    ::testing::Values(
        ImplausibleCase{"SampleMissing", [](RecordedRun& r) { r.samples.pop_back(); }},
        ImplausibleCase{"SampleTooMany", [](RecordedRun& r) { r.samples.push_back({}); }},
        ImplausibleCase{"NegativeTime", [](RecordedRun& r) { r.seconds = -0.2; }},
        ImplausibleCase{"TimeNotANumber", [](RecordedRun& r) { r.seconds = std::nan(""); }},
        ImplausibleCase{"LongerThanAnHour", [](RecordedRun& r) { r.seconds = RecordedRun::longestRun + 1.0; }},
        ImplausibleCase{"PositionNotANumber", [](RecordedRun& r) { r.samples[2].position.y = nan; }},
        ImplausibleCase{"PositionInfinite", [](RecordedRun& r) { r.samples[0].position.x = infinity; }},
        ImplausibleCase{"PositionFarAway", [](RecordedRun& r) { r.samples[1].position.z = 1e9f; }},
        ImplausibleCase{"YawInfinite", [](RecordedRun& r) { r.samples[3].yaw = -infinity; }},
        ImplausibleCase{"PitchOverTheTop", [](RecordedRun& r) { r.samples[4].pitch = 120.0f; }},
        ImplausibleCase{"PickupAfterTheWin", [](RecordedRun& r) { r.pickups[1].time = 0.3; }},
        ImplausibleCase{"PickupsOutOfOrder", [](RecordedRun& r) { std::swap(r.pickups[0], r.pickups[1]); }},
        ImplausibleCase{"PickupNowhere", [](RecordedRun& r) { r.pickups[0].place.x = nan; }},
        ImplausibleCase{"TooManyPickups",
                        [](RecordedRun& r) { r.pickups.assign(runFile::largestPickupCount + 1, {0.1, {}}); }}),
    [](const ::testing::TestParamInfo<ImplausibleCase>& info) { return info.param.name; });

} // namespace
