#include "save/BestRecord.h"

#include "save/RunFile.h"
#include "support/ChildProcess.h"
#include "support/FileCallTrace.h"
#include "support/ReadFile.h"
#include "support/ScratchDirectory.h"
#include "support/StdoutCapture.h"
#include "support/StillRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <thread>

// The best time and the run that set it, as one record: a new best's time is saved off the frame
// and its run only after it, both before the game ends; a slower win changes nothing; a file the
// game could not read or judge is never replaced; the ghost races only the best time's run.

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t tank = 42;
constexpr std::int64_t newYearsEve = 1798750361;  // 2026-12-31T20:52:41Z

std::shared_ptr<const RecordedRun> sharedRunOf(double seconds, float x)
{
    return std::make_shared<const RecordedRun>(stillRun(seconds, x));
}

// What stands at `path`, to tell whether anything replaced it: a link's target, or a file's bytes.
std::string whatIsAt(const fs::path& path)
{
    return fs::is_symlink(path) ? "a link to " + fs::read_symlink(path).string() : readFile(path);
}

// TIME, RUN and TABLE in `text` stand for the best time's, the best run's and the best times' files.
std::string withPaths(std::string text, const fs::path& timeFile, const fs::path& runFile)
{
    const fs::path tableFile = timeFile.parent_path() / "best-times";
    for (const auto& [name, path] :
         {std::pair{"TABLE", tableFile}, std::pair{"TIME", timeFile}, std::pair{"RUN", runFile}}) {
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
            text.replace(at, std::string_view(name).size(), path.string());
        }
    }
    return text;
}

class BestRecordTest : public ::testing::Test {
protected:
    ScratchDirectory scratch;
    const fs::path timeFile = scratch.path() / "brine-dart" / "best-time";
    const fs::path runFile = scratch.path() / "brine-dart" / "best-run";
    const fs::path tableFile = scratch.path() / "brine-dart" / "best-times";
    std::int64_t now = newYearsEve;  // what the record's clock says

    BestRecord::Clock clock()
    {
        return [this] { return now; };
    }

    // The best time `seconds` and its run, as a game saved them.
    void keep(double seconds, float x) const
    {
        ASSERT_TRUE(BestTimeStore(timeFile).save(seconds));
        ASSERT_TRUE(BestRunStore(runFile, tank).save(stillRun(seconds, x)));
    }

    std::optional<RecordedRun> keptRun() const { return BestRunStore(runFile, tank).read().contents; }

    // Lets the user nobody (whom the tests under root become) reach the files' directory and write
    // in it, so that only a file's own mode stands in the way.
    void openTheWayForNobody() const
    {
        fs::create_directories(timeFile.parent_path());
        fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::others_exec);
        fs::permissions(timeFile.parent_path(), fs::perms::all);
    }

    // Makes a record as start-up does, in a child process (the user nobody when `asNobody`), and wins
    // in `seconds` with a run: everything it printed until the saves were done, then the line under
    // "YOU WON!" as "HUD: ..." and, when `withTable`, the best times as the menu would have them.
    ChildRun winInAChildProcess(double seconds, bool asNobody, bool withTable = false) const
    {
        return inChildProcess([&] {
            if (asNobody && !becomeNobodyIfRoot()) {
                return false;
            }
            BestRecord record(timeFile, runFile, tank);
            const WinTime time = record.recordWin(seconds, sharedRunOf(seconds, 7.0f));
            record.waitForSaves();
            std::cout << "HUD: " << winTimeText(time) << std::endl;
            if (withTable) {
                std::cout << "MENU: " << (record.bestTimesKept() ? "kept, " : "not kept, ")
                          << record.bestTimes().size() << " wins" << std::endl;
            }
            return true;
        });
    }
};

TEST_F(BestRecordTest, ANewBestSavesItsTimeAndThenItsRun)
{
    StdoutCapture capture;
    FileCallTrace trace;
    BestRecord record(timeFile, runFile, tank);
    const WinTime time = record.recordWin(12.5, sharedRunOf(12.5, 3.0f));
    EXPECT_TRUE(time.newBest);
    EXPECT_EQ(time.previousBest, std::nullopt);
    record.waitForSaves();
    EXPECT_EQ(readFile(timeFile), "12.500\n");
    const std::optional<RecordedRun> run = keptRun();
    ASSERT_TRUE(run.has_value());
    EXPECT_DOUBLE_EQ(run->seconds, 12.5);
    EXPECT_EQ(run->samples.back().position.x, 3.0f);
    std::vector<std::string> replaced;
    for (const FileCall& call : trace.calls()) {
        if (call.function == "rename") {
            replaced.push_back(call.newPath);
        }
    }
    EXPECT_EQ(replaced, (std::vector<std::string>{fs::weakly_canonical(timeFile).string(),
                                                  fs::weakly_canonical(runFile).string(),
                                                  fs::weakly_canonical(tableFile).string()}))
        << "the time first, then its run, then the best times";
    EXPECT_EQ(trace.callsOn(std::this_thread::get_id()), 0u) << "nothing is flushed or renamed on the winning frame";
    EXPECT_EQ(capture.text(), "");
}

// The game may end the moment after a win: whatever is queued is saved before the record goes.
TEST_F(BestRecordTest, WinsJustBeforeTheEndAreAllSaved)
{
    {
        BestRecord record(timeFile, runFile, tank);
        for (const double seconds : {50.0, 40.0, 30.0, 20.0, 10.0}) {
            EXPECT_TRUE(record.recordWin(seconds, sharedRunOf(seconds, static_cast<float>(seconds))).newBest);
        }
    }
    EXPECT_EQ(readFile(timeFile), "10.000\n");
    const std::optional<RecordedRun> run = keptRun();
    ASSERT_TRUE(run.has_value());
    EXPECT_DOUBLE_EQ(run->seconds, 10.0);
    EXPECT_EQ(run->samples.back().position.x, 10.0f);
}

TEST_F(BestRecordTest, ASlowerWinKeepsBothFiles)
{
    keep(40.0, 1.0f);
    const std::string time = readFile(timeFile);
    const std::string run = readFile(runFile);
    StdoutCapture capture;
    BestRecord record(timeFile, runFile, tank);
    const WinTime win = record.recordWin(75.0, sharedRunOf(75.0, 2.0f));
    EXPECT_EQ(winTimeText(win), "Time 75.0 s   Best 40.0 s   2nd best");
    record.waitForSaves();
    EXPECT_EQ(readFile(timeFile), time);
    EXPECT_EQ(readFile(runFile), run);
    EXPECT_EQ(capture.text(), "");
}

// The best time's place cannot be made: the player is told of a new best (the frame cannot know
// yet), the save says why it failed, and the old run stays, for no run is a best without its time.
TEST_F(BestRecordTest, ANewBestWhoseTimeIsNotSavedLeavesTheRunAndCountsForTheNextWin)
{
    scratch.write("blocked", "a file where the best time's directory should be");
    const fs::path blockedTime = scratch.path() / "blocked" / "best-time";
    ASSERT_TRUE(BestRunStore(runFile, tank).save(stillRun(40.0, 1.0f)));
    const std::string run = readFile(runFile);
    StdoutCapture capture;
    BestRecord record(blockedTime, runFile, tank);
    EXPECT_EQ(winTimeText(record.recordWin(30.0, sharedRunOf(30.0, 2.0f))), "Time 30.0 s   New best!");
    // Judged against the best the player was shown, saved or not.
    EXPECT_EQ(winTimeText(record.recordWin(35.0, sharedRunOf(35.0, 3.0f))),
              "Time 35.0 s   Best 30.0 s   2nd best");
    record.waitForSaves();
    EXPECT_EQ(readFile(runFile), run);
    EXPECT_EQ(capture.text(),
              withPaths("ERROR: Ignoring the best run in 'RUN': it is not the run of the best time. No ghost this time.\n"
                        "ERROR: Failed to save the best time to 'TIME': Not a directory\n"
                        "ERROR: Failed to save the best times to 'TABLE': Not a directory\n"
                        "ERROR: Failed to save the best times to 'TABLE': Not a directory\n",
                        blockedTime, runFile));
}

struct KeptFileCase {
    std::string name;
    std::function<void(const fs::path& timeFile, const fs::path& runFile)> make;
    bool asNobody;
    std::string output;  // from start-up to the saves' end; TIME and RUN stand for the files' paths
    bool runReplaced;    // by the win's run; else the run file stays as it was (no run is saved without its time)
};

void PrintTo(const KeptFileCase& kept, std::ostream* out)
{
    *out << kept.name;
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void linkTo(const fs::path& link, const fs::path& target)
{
    fs::create_directories(link.parent_path());
    fs::create_symlink(target, link);
}

void forbidden(const fs::path& path, const std::string& bytes)
{
    writeFile(path, bytes);
    fs::permissions(path, fs::perms::none);
}

std::string runFileOf(double seconds, std::uint64_t layout)
{
    return runFile::encode(stillRun(seconds, 1.0f), layout);
}

// A best time of 40 s that the game could not read, or read and found no time in: a win in 75 s
// shows its time alone and replaces nothing, and says so in one line.
class UnjudgedBestTimeTest : public BestRecordTest, public ::testing::WithParamInterface<KeptFileCase> {};

TEST_P(UnjudgedBestTimeTest, IsKeptAndTheWinShowsOnlyItsTime)
{
    const KeptFileCase& kept = GetParam();
    openTheWayForNobody();
    kept.make(timeFile, runFile);
    const std::string before = whatIsAt(timeFile);
    const ChildRun run = winInAChildProcess(75.0, kept.asNobody);
    EXPECT_TRUE(run.succeeded);
    EXPECT_EQ(run.output, withPaths(kept.output, timeFile, runFile));
    EXPECT_EQ(whatIsAt(timeFile), before);
    EXPECT_FALSE(fs::exists(runFile)) << "no run without its time";
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnjudgedBestTimeTest,
    ::testing::Values(
        KeptFileCase{"NoPermission", [](const fs::path& time, const fs::path&) { forbidden(time, "40.000\n"); },
                     true,
                     "ERROR: Failed to read the best time from 'TIME': Permission denied\n"
                     "ERROR: Not saving the best time to 'TIME': it could not be read (Permission denied).\n"
                     "HUD: Time 75.0 s\n",
                     false},
        KeptFileCase{"ReadError", [](const fs::path& time, const fs::path&) { linkTo(time, "/proc/self/mem"); },
                     false,
                     "ERROR: Failed to read the best time from 'TIME': Input/output error\n"
                     "ERROR: Not saving the best time to 'TIME': it could not be read (Input/output error).\n"
                     "HUD: Time 75.0 s\n",
                     false},
        KeptFileCase{"LinkToItself", [](const fs::path& time, const fs::path&) { linkTo(time, time); }, false,
                     "ERROR: Failed to read the best time from 'TIME': Too many levels of symbolic links\n"
                     "ERROR: Not saving the best time to 'TIME': it could not be read (Too many levels of "
                     "symbolic links).\n"
                     "HUD: Time 75.0 s\n",
                     false},
        KeptFileCase{"NoTime", [](const fs::path& time, const fs::path&) { writeFile(time, "forty seconds\n"); },
                     false,
                     "ERROR: 'TIME' holds no valid best time. Ignoring it.\n"
                     "ERROR: Not saving the best time to 'TIME': it holds no valid best time.\n"
                     "HUD: Time 75.0 s\n",
                     false},
        KeptFileCase{"TooLarge",
                     [](const fs::path& time, const fs::path&) { writeFile(time, std::string(1 << 20, '4')); },
                     false,
                     "ERROR: 'TIME' holds no valid best time. Ignoring it.\n"
                     "ERROR: Not saving the best time to 'TIME': it holds no valid best time.\n"
                     "HUD: Time 75.0 s\n",
                     false}),
    [](const ::testing::TestParamInfo<KeptFileCase>& info) { return info.param.name; });

// A best time of 40 s and a run file that is whatever the case makes: a win in 30 s saves its time,
// and its run over nothing, a run, or a run of another tank; a run file the game could not read or
// judge stays, with one line.
class BestRunFileAtAWinTest : public BestRecordTest, public ::testing::WithParamInterface<KeptFileCase> {};

TEST_P(BestRunFileAtAWinTest, IsReplacedOnlyIfNothingUnjudgedIsLost)
{
    const KeptFileCase& kept = GetParam();
    openTheWayForNobody();
    writeFile(timeFile, "40.000\n");
    kept.make(timeFile, runFile);
    const std::string before = whatIsAt(runFile);
    const ChildRun run = winInAChildProcess(30.0, kept.asNobody);
    EXPECT_TRUE(run.succeeded);
    EXPECT_EQ(run.output, withPaths(kept.output, timeFile, runFile));
    EXPECT_EQ(readFile(timeFile), "30.000\n");
    if (kept.runReplaced) {
        const std::optional<RecordedRun> saved = keptRun();
        ASSERT_TRUE(saved.has_value());
        EXPECT_DOUBLE_EQ(saved->seconds, 30.0);
    } else {
        EXPECT_EQ(whatIsAt(runFile), before);
    }
}

std::string damagedRunFile(size_t at)
{
    std::string bytes = runFileOf(40.0, tank);
    bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BestRunFileAtAWinTest,
    ::testing::Values(
        KeptFileCase{"NoRunYet", [](const fs::path&, const fs::path&) {}, false, "HUD: Time 30.0 s   New best!\n",
                     true},
        KeptFileCase{"TheBestTimesRun",
                     [](const fs::path&, const fs::path& run) { writeFile(run, runFileOf(40.0, tank)); }, false,
                     "HUD: Time 30.0 s   New best!\n", true},
        KeptFileCase{"AnotherTanksRun",
                     [](const fs::path&, const fs::path& run) { writeFile(run, runFileOf(40.0, tank + 1)); }, false,
                     "ERROR: Ignoring the best run in 'RUN': recorded in another tank layout. No ghost this time.\n"
                     "HUD: Time 30.0 s   New best!\n",
                     true},
        KeptFileCase{"Truncated",
                     [](const fs::path&, const fs::path& run) { writeFile(run, runFileOf(40.0, tank).substr(0, 100)); },
                     false,
                     "ERROR: Ignoring the best run in 'RUN': truncated. No ghost this time.\n"
                     "ERROR: Not saving the best run to 'RUN': it is truncated.\n"
                     "HUD: Time 30.0 s   New best!\n",
                     false},
        KeptFileCase{"Damaged", [](const fs::path&, const fs::path& run) { writeFile(run, damagedRunFile(100)); },
                     false,
                     "ERROR: Ignoring the best run in 'RUN': damaged. No ghost this time.\n"
                     "ERROR: Not saving the best run to 'RUN': it is damaged.\n"
                     "HUD: Time 30.0 s   New best!\n",
                     false},
        KeptFileCase{"NotARunFile", [](const fs::path&, const fs::path& run) { writeFile(run, "40.000\n"); }, false,
                     "ERROR: Ignoring the best run in 'RUN': not a run file. No ghost this time.\n"
                     "ERROR: Not saving the best run to 'RUN': it is not a run file.\n"
                     "HUD: Time 30.0 s   New best!\n",
                     false},
        KeptFileCase{"NewerFormat",
                     [](const fs::path&, const fs::path& run) {
                         std::string bytes = runFileOf(40.0, tank);
                         bytes[8] = 7;
                         writeFile(run, bytes);
                     },
                     false,
                     "ERROR: Ignoring the best run in 'RUN': written by a newer version of the game (format 7). No "
                     "ghost this time.\n"
                     "ERROR: Not saving the best run to 'RUN': it is written by a newer version of the game (format "
                     "7).\n"
                     "HUD: Time 30.0 s   New best!\n",
                     false},
        KeptFileCase{"TooLarge",
                     [](const fs::path&, const fs::path& run) {
                         writeFile(run, runFileOf(40.0, tank) + std::string(runFile::largestSize, 'x'));
                     },
                     false,
                     "ERROR: Ignoring the best run in 'RUN': too large. No ghost this time.\n"
                     "ERROR: Not saving the best run to 'RUN': it is too large.\n"
                     "HUD: Time 30.0 s   New best!\n",
                     false},
        KeptFileCase{"ReadError", [](const fs::path&, const fs::path& run) { linkTo(run, "/proc/self/mem"); }, false,
                     "ERROR: Failed to read the best run from 'RUN': Input/output error\n"
                     "ERROR: Not saving the best run to 'RUN': it could not be read (Input/output error).\n"
                     "HUD: Time 30.0 s   New best!\n",
                     false},
        KeptFileCase{"NoPermission",
                     [](const fs::path&, const fs::path& run) { forbidden(run, runFileOf(40.0, tank)); }, true,
                     "ERROR: Failed to read the best run from 'RUN': Permission denied\n"
                     "ERROR: Not saving the best run to 'RUN': it could not be read (Permission denied).\n"
                     "HUD: Time 30.0 s   New best!\n",
                     false}),
    [](const ::testing::TestParamInfo<KeptFileCase>& info) { return info.param.name; });

struct StartCase {
    std::string name;
    std::optional<std::string> bestTime;  // the file's contents; none: no file
    double runSeconds;                    // the best run's win
    bool raced;                           // the first game's ghost races it
    std::string output;                   // RUN and TIME stand for the files' paths
};

void PrintTo(const StartCase& start, std::ostream* out)
{
    *out << start.name;
}

class BestRunAtStartTest : public BestRecordTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(BestRunAtStartTest, IsRacedOnlyWhenItWasWonInTheBestTime)
{
    const StartCase& start = GetParam();
    if (start.bestTime) {
        writeFile(timeFile, *start.bestTime);
    }
    writeFile(runFile, runFileOf(start.runSeconds, tank));
    StdoutCapture capture;
    const BestRecord record(timeFile, runFile, tank);
    ASSERT_EQ(record.startingRun() != nullptr, start.raced);
    if (start.raced) {
        EXPECT_DOUBLE_EQ(record.startingRun()->seconds, start.runSeconds);
    }
    EXPECT_EQ(capture.text(), withPaths(start.output, timeFile, runFile));
}

const std::string notTheBestTimesRun =
    "ERROR: Ignoring the best run in 'RUN': it is not the run of the best time. No ghost this time.\n";

INSTANTIATE_TEST_SUITE_P(
    Files, BestRunAtStartTest,
    ::testing::Values(StartCase{"WonInTheBestTime", "12.500\n", 12.5, true, ""},
                      StartCase{"WithinTheMillisecondTheFileKeeps", "12.500\n", 12.5004, true, ""},
                      StartCase{"SlowerThanTheBest", "11.000\n", 12.5, false, notTheBestTimesRun},
                      StartCase{"FasterThanTheBest", "13.000\n", 12.5, false, notTheBestTimesRun},
                      StartCase{"WithoutABestTime", std::nullopt, 12.5, false, notTheBestTimesRun},
                      StartCase{"BesideABestTimeThatIsNone", "soon\n", 12.5, false,
                                "ERROR: 'TIME' holds no valid best time. Ignoring it.\n" + notTheBestTimesRun}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

// A best time from before there was a table leads it, undated, until a win is placed; then the
// table is saved with each win's moment, and a new start reads it back as the game knew it.
TEST_F(BestRecordTest, WinsTakeTheirPlacesAmongTheBestTimesBeginningWithTheBestTimeKept)
{
    writeFile(timeFile, "61.200\n");
    StdoutCapture capture;
    BestRecord record(timeFile, runFile, tank, clock());
    EXPECT_EQ(record.bestTimes(), (std::vector<BestTimeEntry>{{61.2, std::nullopt}}));
    EXPECT_TRUE(record.bestTimesKept());
    EXPECT_FALSE(fs::exists(tableFile)) << "nothing is saved before a win";
    const WinTime second = record.recordWin(73.4, nullptr);
    EXPECT_EQ(second.place, 2);
    EXPECT_EQ(winTimeText(second), "Time 73.4 s   Best 61.2 s   2nd best");
    now += 3600;
    const WinTime best = record.recordWin(55.0, nullptr);
    EXPECT_EQ(best.place, 1);
    EXPECT_EQ(winTimeText(best), "Time 55.0 s   New best!");
    now += 60;
    EXPECT_EQ(record.recordWin(73.4, nullptr).place, 4) << "after the win as fast before it";
    const std::vector<BestTimeEntry> expected{
        {55.0, newYearsEve + 3600}, {61.2, std::nullopt}, {73.4, newYearsEve}, {73.4, newYearsEve + 3660}};
    EXPECT_EQ(record.bestTimes(), expected);
    record.waitForSaves();
    EXPECT_EQ(readFile(tableFile), "brine-dart best-times 1\n"
                                   "55.000 2026-12-31T21:52:41Z\n"
                                   "61.200 -\n"
                                   "73.400 2026-12-31T20:52:41Z\n"
                                   "73.400 2026-12-31T21:53:41Z\n");
    EXPECT_EQ(readFile(timeFile), "55.000\n");
    EXPECT_EQ(BestRecord(timeFile, runFile, tank).bestTimes(), expected);
    EXPECT_EQ(capture.text(), "");
}

std::string tableFileOf(const std::vector<std::string>& lines)
{
    std::string text = "brine-dart best-times 1\n";
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST_F(BestRecordTest, AWinSlowerThanTheTenthIsNotPlacedAndChangesNoFile)
{
    writeFile(timeFile, "10.000\n");
    std::vector<std::string> tenWins;
    for (int seconds = 10; seconds <= 100; seconds += 10) {
        tenWins.push_back(std::to_string(seconds) + ".000 2026-01-15T08:00:00Z");
    }
    writeFile(tableFile, tableFileOf(tenWins));
    const std::string before = readFile(tableFile);
    StdoutCapture capture;
    FileCallTrace trace;
    BestRecord record(timeFile, runFile, tank, clock());
    const WinTime win = record.recordWin(100.0, nullptr);
    EXPECT_EQ(win.place, std::nullopt) << "as fast as the tenth is not among the ten";
    EXPECT_EQ(winTimeText(win), "Time 100.0 s   Best 10.0 s");
    record.waitForSaves();
    EXPECT_EQ(trace.calls(), std::vector<FileCall>{}) << "nothing saved";
    EXPECT_EQ(readFile(tableFile), before);
    EXPECT_EQ(record.bestTimes().size(), 10u);
    EXPECT_EQ(capture.text(), "");
}

// The best time's file keeps a new best to the millisecond: read back for the next win, it is the
// win the table has already.
TEST_F(BestRecordTest, ANewBestReadBackFromItsFileIsNotPlacedTwice)
{
    BestRecord record(timeFile, runFile, tank, clock());
    const double steps62 = 62.0 / 60.0;  // seconds, kept as 1.033
    EXPECT_EQ(record.recordWin(steps62, nullptr).place, 1);
    record.waitForSaves();
    ASSERT_EQ(readFile(timeFile), "1.033\n");
    EXPECT_EQ(winTimeText(record.recordWin(2.0, nullptr)), "Time 2.0 s   Best 1.0 s   2nd best");
    EXPECT_EQ(record.bestTimes(), (std::vector<BestTimeEntry>{{steps62, newYearsEve}, {2.0, newYearsEve}}));
}

// A save of the table that failed while the best time's went through leaves a table without the
// best: the next start puts it back in, undated.
TEST_F(BestRecordTest, ABestTimeTheTableLacksLeadsItWithoutADate)
{
    writeFile(timeFile, "40.000\n");
    writeFile(tableFile, tableFileOf({"50.000 2026-01-15T08:00:00Z"}));
    BestRecord record(timeFile, runFile, tank, clock());
    EXPECT_EQ(record.bestTimes(), (std::vector<BestTimeEntry>{{40.0, std::nullopt}, {50.0, 1768464000}}));
    EXPECT_EQ(winTimeText(record.recordWin(45.0, nullptr)), "Time 45.0 s   Best 40.0 s   2nd best");
}

// A best time the game could not judge is not lost from the table: the table begins without it,
// and it takes its place once it can be read again.
TEST_F(BestRecordTest, ABestTimeThatCouldNotBeJudgedJoinsTheTableOnceItCanBe)
{
    writeFile(timeFile, "forty seconds\n");
    StdoutCapture capture;
    {
        BestRecord record(timeFile, runFile, tank, clock());
        const WinTime win = record.recordWin(75.0, nullptr);
        EXPECT_EQ(win.place, 1);
        EXPECT_EQ(winTimeText(win), "Time 75.0 s");
    }
    writeFile(timeFile, "40.000\n");
    EXPECT_EQ(BestRecord(timeFile, runFile, tank).bestTimes(),
              (std::vector<BestTimeEntry>{{40.0, std::nullopt}, {75.0, newYearsEve}}));
    EXPECT_EQ(capture.text(), withPaths("ERROR: 'TIME' holds no valid best time. Ignoring it.\n"
                                        "ERROR: Not saving the best time to 'TIME': it holds no valid best time.\n",
                                        timeFile, runFile));
}

// The table's file is judged again when it is saved: one changed since start-up into something the
// game cannot judge is kept too.
TEST_F(BestRecordTest, ATableFileOfANewerGameWrittenSinceStartUpIsKept)
{
    BestRecord record(timeFile, runFile, tank, clock());
    const std::string newer = "brine-dart best-times 2\n61.200 2026-01-15T08:00:00Z\n";
    writeFile(tableFile, newer);
    StdoutCapture capture;
    EXPECT_EQ(record.recordWin(75.0, nullptr).place, 1) << "among the wins the game knows";
    record.waitForSaves();
    EXPECT_EQ(readFile(tableFile), newer);
    EXPECT_EQ(capture.text(), withPaths("ERROR: Not saving the best times to 'TABLE': it is written by a newer "
                                        "version of the game (format 2).\n",
                                        timeFile, runFile));
}

// A table the game could not read or judge at start-up: the win places nowhere, shows the time and
// the best as before, the table stays as it was (one line), and the menu is told.
class UnjudgedBestTimesTest : public BestRecordTest, public ::testing::WithParamInterface<KeptFileCase> {};

TEST_P(UnjudgedBestTimesTest, AreKeptAndTheWinTakesNoPlace)
{
    const KeptFileCase& kept = GetParam();
    openTheWayForNobody();
    writeFile(timeFile, "40.000\n");
    kept.make(timeFile, runFile);
    const std::string before = whatIsAt(tableFile);
    const ChildRun run = winInAChildProcess(50.0, kept.asNobody, true);
    EXPECT_TRUE(run.succeeded);
    EXPECT_EQ(run.output, withPaths(kept.output, timeFile, runFile));
    EXPECT_EQ(whatIsAt(tableFile), before);
}

const std::string notKept = "HUD: Time 50.0 s   Best 40.0 s\nMENU: not kept, 0 wins\n";

INSTANTIATE_TEST_SUITE_P(
    Files, UnjudgedBestTimesTest,
    ::testing::Values(
        KeptFileCase{"NoPermission",
                     [](const fs::path& time, const fs::path&) {
                         forbidden(time.parent_path() / "best-times", tableFileOf({"45.000 -"}));
                     },
                     true,
                     "ERROR: Failed to read the best times from 'TABLE': Permission denied\n"
                     "ERROR: Not saving the best times to 'TABLE': it could not be read (Permission denied).\n"
                         + notKept,
                     false},
        KeptFileCase{"ReadError",
                     [](const fs::path& time, const fs::path&) {
                         linkTo(time.parent_path() / "best-times", "/proc/self/mem");
                     },
                     false,
                     "ERROR: Failed to read the best times from 'TABLE': Input/output error\n"
                     "ERROR: Not saving the best times to 'TABLE': it could not be read (Input/output error).\n"
                         + notKept,
                     false},
        KeptFileCase{"LinkToItself",
                     [](const fs::path& time, const fs::path&) {
                         linkTo(time.parent_path() / "best-times", time.parent_path() / "best-times");
                     },
                     false,
                     "ERROR: Failed to read the best times from 'TABLE': Too many levels of symbolic links\n"
                     "ERROR: Not saving the best times to 'TABLE': it could not be read (Too many levels of "
                     "symbolic links).\n"
                         + notKept,
                     false},
        KeptFileCase{"Damaged",
                     [](const fs::path& time, const fs::path&) {
                         writeFile(time.parent_path() / "best-times", tableFileOf({"45.000 yesterday"}));
                     },
                     false,
                     "ERROR: Ignoring the best times in 'TABLE': damaged.\n"
                     "ERROR: Not saving the best times to 'TABLE': it is damaged.\n"
                         + notKept,
                     false},
        KeptFileCase{"NewerFormat",
                     [](const fs::path& time, const fs::path&) {
                         writeFile(time.parent_path() / "best-times", "brine-dart best-times 3\n45.000 - -\n");
                     },
                     false,
                     "ERROR: Ignoring the best times in 'TABLE': written by a newer version of the game (format 3).\n"
                     "ERROR: Not saving the best times to 'TABLE': it is written by a newer version of the game "
                     "(format 3).\n"
                         + notKept,
                     false},
        KeptFileCase{"TooLarge",
                     [](const fs::path& time, const fs::path&) {
                         writeFile(time.parent_path() / "best-times", tableFileOf({std::string(1 << 17, '4')}));
                     },
                     false,
                     "ERROR: Ignoring the best times in 'TABLE': too large.\n"
                     "ERROR: Not saving the best times to 'TABLE': it is too large.\n"
                         + notKept,
                     false}),
    [](const ::testing::TestParamInfo<KeptFileCase>& info) { return info.param.name; });

} // namespace
