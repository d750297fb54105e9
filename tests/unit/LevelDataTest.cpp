/*
 * Checks level data and saved results on their way between JSON text and the game's lists, from
 * the shipped files to texts that are broken on purpose. Text goes in through the converters or
 * loaders of each mode, and the tests compare both the list that comes out and the reports left in
 * an engine::Log. The two belong together: a level with a bad size or id stays in the list and is
 * reported, while text that cannot be parsed gives an empty list. Log entries pile up, so tests
 * that count them start from a new or cleared log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/JsonMapper.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "levels/LevelData.h"
#include "levels/LevelListGenerator.h"
#include "levels/OperationLevelData.h"
#include "levels/UserData.h"

namespace tessaly {

// Failure messages show levels by their fields instead of their bytes.
static void PrintTo(const LevelData& level, std::ostream* out) {
    *out << "{id " << level.id << ", mode " << level.mode << ", " << level.col << " x " << level.row << ", time "
         << level.time << ", image \"" << level.image << "\", vipLevel " << level.vipLevel << "}";
}

namespace {

using engine::LogLevel;

// Counts entries of the level whatever their text, so an unexpected extra report makes a test fail
// too.
int CountAt(const engine::Log& log, LogLevel level) {
    return static_cast<int>(std::ranges::count(log.Entries(), level, &engine::LogEntry::level));
}

std::string Dump(const engine::Log& log) {
    std::string text;
    for (const engine::LogEntry& entry : log.Entries()) {
        text += std::string(engine::Log::LevelName(entry.level)) + ": " + entry.text + "\n";
    }
    return text;
}

// Rows come before columns here, while reports and failure messages print columns first: Level(0,
// 1, 3, 4) has 3 rows and 4 columns and is shown as "4 x 3". The defaults are the values that a
// level gets for fields its text leaves out.
LevelData Level(int id, int mode, int row, int col, int time = 0, std::string image = "", int vipLevel = 0) {
    return LevelData{id, mode, row, col, time, std::move(image), vipLevel};
}

TEST(IsPlayable, NeedsAtLeastTwoRowsAndTwoColumns) {
    // Both sides are tested against the limits one by one. The huge boards show why a check of the
    // cell count would not do: 50000 x 50000 is 2,500,000,000, more than a 32-bit int holds.
    const struct {
        int row;
        int col;
        bool playable;
    } cases[] = {{2, 2, true},
                 {3, 3, true},
                 {14, 2, true},
                 {1, 5, false},
                 {5, 1, false},
                 {0, 0, false},
                 {-3, 4, false},
                 {4, -3, false},
                 {kLargestBoardSide, kLargestBoardSide, true},
                 {kLargestBoardSide + 1, 3, false},
                 {3, kLargestBoardSide + 1, false},
                 {50000, 50000, false},
                 {INT_MAX, INT_MAX, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsPlayable(Level(0, 1, c.row, c.col)), c.playable) << c.row << " rows x " << c.col << " columns";
    }
}

TEST(IsPlayable, NeedsAnIdThatCanBeShownAsALevelNumber) {
    // The board is a playable 3 x 3 throughout, so only the id decides: 0 and kLargestLevelId are
    // the two ends of the accepted range.
    EXPECT_TRUE(IsPlayable(Level(0, 1, 3, 3)));
    EXPECT_TRUE(IsPlayable(Level(kLargestLevelId, 1, 3, 3)));
    EXPECT_FALSE(IsPlayable(Level(kLargestLevelId + 1, 1, 3, 3)));
    EXPECT_FALSE(IsPlayable(Level(INT_MAX, 1, 3, 3)));
    EXPECT_FALSE(IsPlayable(Level(-1, 1, 3, 3)));
}

// ---- The shipped data files -------------------------------------------------

class ShippedLevelData : public ::testing::Test {
protected:
    ShippedLevelData() : resources_(TESSALY_SOURCE_DIR "/resources", log_) { log_.SetEcho(false); }

    // Declared before resources_, whose initializer takes this log; members are built in the order
    // of their declaration.
    engine::Log log_;
    engine::Resources resources_;
};

TEST_F(ShippedLevelData, LoadsWithoutAnyReport) {
    // The lists must also hold something: a load that gave nothing and stayed silent would
    // otherwise pass the check of the log at the end.
    EXPECT_FALSE(OperationLevelData::LoadLevelsTimeData(resources_, log_).LevelTimeList.empty());
    EXPECT_FALSE(OperationLevelData::LoadLevelsMode1(resources_, log_).LevelDataList.empty());
    EXPECT_FALSE(OperationLevelData::LoadLevelsMode2(resources_, log_).LevelDataList.empty());
    EXPECT_FALSE(OperationLevelData::LoadLevelsMode3(resources_, log_).LevelDataList.empty());
    EXPECT_TRUE(log_.Entries().empty()) << Dump(log_);
}

TEST_F(ShippedLevelData, GeneratedListsMatchTheirRule) {
    const LevelTimeWrapper times = OperationLevelData::LoadLevelsTimeData(resources_, log_);
    // The stored lists of modes 1 and 2 must equal what the generator makes of the time table. A
    // change to the table or to the generator's rule therefore needs these data files written
    // again.
    EXPECT_EQ(OperationLevelData::LoadLevelsMode1(resources_, log_).LevelDataList, GenerateLevelsMode1(times));
    EXPECT_EQ(OperationLevelData::LoadLevelsMode2(resources_, log_).LevelDataList, GenerateLevelsMode2(times));
}

TEST_F(ShippedLevelData, TimeTableHasOneLimitForEveryUsedSizeGrowingWithTheBoard) {
    const LevelTimeWrapper times = OperationLevelData::LoadLevelsTimeData(resources_, log_);
    std::vector<LevelData> boards = GenerateLevelsMode1(times);
    const LevelDataWrapper mode3 = OperationLevelData::LoadLevelsMode3(resources_, log_);
    boards.insert(boards.end(), mode3.LevelDataList.begin(), mode3.LevelDataList.end());
    for (const LevelData& board : boards) {
        // Rows and columns are matched in order, so 3 x 4 and 4 x 3 are two different entries.
        // Exactly one must match: a missing size and a size listed twice both fail.
        const auto entries = std::ranges::count_if(times.LevelTimeList, [&](const LevelTime& entry) {
            return entry.row == board.row && entry.col == board.col;
        });
        EXPECT_EQ(entries, 1) << board.row << " x " << board.col << " (mode " << board.mode << ")";
    }
    for (const LevelTime& small : times.LevelTimeList) {
        EXPECT_GT(small.time, 0) << small.row << " x " << small.col;
        for (const LevelTime& large : times.LevelTimeList) {
            // Only boards with more cells must have more time. Sizes with equally many cells, such
            // as 3 x 4 and 4 x 3 with 12 each, are not compared, and neither is an entry with
            // itself.
            if (large.row * large.col > small.row * small.col) {
                EXPECT_GT(large.time, small.time)
                    << large.row << " x " << large.col << " against " << small.row << " x " << small.col;
            }
        }
    }
}

TEST_F(ShippedLevelData, DailyPuzzlesGrowSlowlyThroughVariedPictures) {
    const std::vector<LevelData> levels = OperationLevelData::LoadLevelsMode3(resources_, log_).LevelDataList;
    // An assertion that ends the test, because front() below needs a list that is not empty.
    ASSERT_GE(levels.size(), 30u);
    std::set<std::string> pictureNames;
    // The allowed pictures are "1a" to "50a"; a level with no picture or one of another name
    // fails.
    for (int n = 1; n <= 50; ++n) {
        pictureNames.insert(std::to_string(n) + "a");
    }
    EXPECT_EQ(levels.front().row, 3);
    EXPECT_EQ(levels.front().col, 3);
    int timed = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelData& level = levels[i];
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_EQ(level.id, static_cast<int>(i));
        EXPECT_EQ(level.mode, 3);
        EXPECT_EQ(level.vipLevel, 0);
        EXPECT_GE(std::min(level.row, level.col), 3);
        EXPECT_TRUE(pictureNames.contains(level.image)) << level.image;
        timed += level.time > 0 ? 1 : 0;
        // The first level has no predecessor, so the comparisons below start with the second.
        if (i == 0) {
            continue;
        }
        const LevelData& before = levels[i - 1];
        EXPECT_GE(level.row, before.row);
        EXPECT_GE(level.col, before.col);
        // With the two checks above, neither side shrinks and at most one grows. After 3 x 3 may
        // come 3 x 3, 3 x 4 or 4 x 3, but not 4 x 4, whose sides add up to 8 where 7 is the most
        // allowed.
        EXPECT_LE(level.row + level.col, before.row + before.col + 1) << "grows by one row or column at most";
        // Looks back over five levels, or over as many as there are: level 2 is compared with
        // levels 1 and 0. A picture may return on the sixth level after its last use at the
        // earliest.
        for (std::size_t back = 1; back <= std::min<std::size_t>(i, 5); ++back) {
            EXPECT_NE(level.image, levels[i - back].image) << "picture repeated after " << back << " levels";
        }
    }
    // Some levels must have a time limit and some must not; all of one kind fails.
    EXPECT_GT(timed, 0);
    EXPECT_LT(timed, static_cast<int>(levels.size()));
}

// ---- Level text that is broken in some way ----------------------------------

struct LevelTextCase {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters
    // and digits.
    const char* name;
    const char* text;
    std::vector<LevelData> levels;  // the list the game gets
    // Errors and warnings are exact counts, so one fault reported twice fails as well.
    int errors;
    int warnings;
    std::vector<const char*> reported;  // fragments the reports must contain
};

// How much is lost depends on the fault. A field of the wrong type falls back to its default, so
// "fast" gives time 0 and the level's other fields stay. An unplayable size is kept with one
// error, which names columns first: row 0 with col 3 is reported as "3 x 0". Text that does not
// parse loses the whole list, and 1e400 counts as such because no double can hold it. Keys are
// matched by case, so "Row" does not replace "row". Ids out of order or a foreign mode give only
// warnings.
const LevelTextCase LEVEL_TEXT_CASES[] = {
    {"WellFormed",
     R"({"LevelDataList": [{"id": 0, "mode": 1, "row": 3, "col": 4, "time": 90, "image": "7a", "vipLevel": 2}]})",
     {Level(0, 1, 3, 4, 90, "7a", 2)},
     0,
     0,
     {}},
    {"EmptyObjectGivesAnEmptyList", "{}", {}, 0, 0, {}},
    {"WrongTypeKeepsTheRestOfTheLevel",
     R"({"LevelDataList": [{"id": 0, "mode": 1, "row": 3, "col": 4, "time": "fast", "image": "2a"},
                           {"id": 1, "mode": 1, "row": 5, "col": 5, "time": 60}]})",
     {Level(0, 1, 3, 4, 0, "2a"), Level(1, 1, 5, 5, 60)},
     1,
     0,
     {"Data/DataMode1", "time"}},
    {"ZeroRowsIsKeptAndReported",
     R"({"LevelDataList": [{"id": 0, "mode": 1, "row": 3, "col": 3}, {"id": 1, "mode": 1, "row": 0, "col": 3}]})",
     {Level(0, 1, 3, 3), Level(1, 1, 0, 3)},
     1,
     0,
     {"Data/DataMode1", "level 1", "3 x 0"}},
    {"NegativeColumnsIsKeptAndReported",
     R"({"LevelDataList": [{"id": 0, "mode": 1, "row": 4, "col": -2}]})",
     {Level(0, 1, 4, -2)},
     1,
     0,
     {"Data/DataMode1", "level 0", "-2 x 4"}},
    {"SingleRowIsKeptAndReported",
     R"({"LevelDataList": [{"id": 0, "mode": 1, "row": 1, "col": 6}]})",
     {Level(0, 1, 1, 6)},
     1,
     0,
     {"level 0", "6 x 1"}},
    {"HugeBoardIsKeptAndReported",
     R"({"LevelDataList": [{"id": 0, "mode": 1, "row": 2147483647, "col": 2147483647}]})",
     {Level(0, 1, INT_MAX, INT_MAX)},
     1,
     0,
     {"level 0", "2147483647 x 2147483647", "2 to 20"}},
    {"OneColumnTooManyIsReported",
     R"({"LevelDataList": [{"id": 0, "mode": 1, "row": 3, "col": 21}]})",
     {Level(0, 1, 3, 21)},
     1,
     0,
     {"level 0", "21 x 3"}},
    {"IdBeyondAnyLevelNumberIsReportedOnce",
     R"({"LevelDataList": [{"id": 2147483647, "mode": 1, "row": 3, "col": 3}]})",
     {Level(INT_MAX, 1, 3, 3)},
     1,
     0,
     {"position 0", "id 2147483647"}},
    {"NumberBeyondADoubleGivesAnEmptyList",
     R"({"LevelDataList": [{"id": 0, "mode": 1, "row": 3, "col": 3, "time": 1e400}]})",
     {},
     1,
     0,
     {"Data/DataMode1", "1e400"}},
    {"MissingSizeIsReported",
     R"({"LevelDataList": [{"id": 0, "mode": 1}]})",
     {Level(0, 1, 0, 0)},
     1,
     0,
     {"level 0", "0 x 0"}},
    {"NotJsonGivesAnEmptyList", R"({"LevelDataList": [{"id": 0, "mode": 1,)", {}, 1, 0, {"Data/DataMode1"}},
    {"RootNotAnObjectGivesAnEmptyList", R"([{"id": 0, "mode": 1, "row": 3, "col": 3}])", {}, 1, 0, {"Data/DataMode1"}},
    {"UnknownKeyIsIgnored",
     R"({"LevelDataList": [{"id": 0, "mode": 1, "row": 3, "col": 3, "colour": "red", "Row": 9}], "extra": 1})",
     {Level(0, 1, 3, 3)},
     0,
     0,
     {}},
    {"AbsentImageAndVipLevelGiveAnOrdinaryPlainLevel",
     R"({"LevelDataList": [{"id": 0, "mode": 1, "row": 3, "col": 3, "time": 30}]})",
     {Level(0, 1, 3, 3, 30)},
     0,
     0,
     {}},
    {"OutOfOrderIdsStayInFileOrder",
     R"({"LevelDataList": [{"id": 1, "mode": 1, "row": 3, "col": 3}, {"id": 0, "mode": 1, "row": 4, "col": 3}]})",
     {Level(1, 1, 3, 3), Level(0, 1, 4, 3)},
     0,
     2,
     {"position 0", "id 1", "position 1", "id 0"}},
    {"ForeignModeIsKeptAndReported",
     R"({"LevelDataList": [{"id": 0, "mode": 2, "row": 3, "col": 3, "image": "1a"}]})",
     {Level(0, 2, 3, 3, 0, "1a")},
     0,
     1,
     {"Data/DataMode1", "mode 2"}},
};

class LevelText : public ::testing::TestWithParam<LevelTextCase> {};

TEST_P(LevelText, GivesTheListAndTheReportsExpected) {
    const LevelTextCase& c = GetParam();
    engine::Log log;
    log.SetEcho(false);
    // Called without a source name, so the reports must use the converter's own default,
    // "Data/DataMode1", which several cases look for.
    const LevelDataWrapper wrapper = OperationLevelData::LevelsMode1StringConvertLevelMode1Wrapper(c.text, log);
    EXPECT_EQ(wrapper.LevelDataList, c.levels);
    EXPECT_EQ(CountAt(log, LogLevel::Error), c.errors) << Dump(log);
    EXPECT_EQ(CountAt(log, LogLevel::Warning), c.warnings) << Dump(log);
    // All reports are joined first, since the fragments of one case may be spread over several:
    // the ids out of order give two warnings, each naming its own position and id.
    std::string reports;
    for (const engine::LogEntry& entry : log.Entries()) {
        reports += entry.text + "\n";
    }
    for (const char* fragment : c.reported) {
        EXPECT_NE(reports.find(fragment), std::string::npos) << "no report mentions " << fragment << "\n" << reports;
    }
}

// Each row runs as a test of its own, such as
// Cases/LevelText.GivesTheListAndTheReportsExpected/WellFormed, so that one case can be run or can
// fail alone.
INSTANTIATE_TEST_SUITE_P(Cases, LevelText, ::testing::ValuesIn(LEVEL_TEXT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

using LevelConverter = LevelDataWrapper (*)(std::string_view, engine::Log&, std::string_view);

TEST(LevelTextOfEachMode, IsCheckedAgainstItsOwnModeAndNamedByItsOwnResource) {
    const struct {
        // A call through a function pointer cannot use default arguments, so the source name is
        // passed explicitly in the loop below.
        LevelConverter convert;
        int mode;
        const char* resource;
    } converters[] = {
        {&OperationLevelData::LevelsMode1StringConvertLevelMode1Wrapper, 1, "Data/DataMode1"},
        {&OperationLevelData::LevelsMode2StringConvertLevelMode2Wrapper, 2, "Data/DataMode2"},
        {&OperationLevelData::LevelsMode3StringConvertLevelMode3Wrapper, 3, "Data/DataMode3"},
    };
    for (const auto& c : converters) {
        SCOPED_TRACE(c.resource);
        // Tries each converter with each mode, nine pairs in all. Text of mode 3 given to the
        // converter of mode 2, for example, must leave one warning for the mode and one error that
        // names Data/DataMode2.
        for (int fileMode = 1; fileMode <= 3; ++fileMode) {
            engine::Log log;
            log.SetEcho(false);
            // The single column makes the level unplayable on purpose: it forces an error in each
            // round, and with it a report in which the resource's name can be checked.
            const std::string text =
                R"({"LevelDataList": [{"id": 0, "mode": )" + std::to_string(fileMode) + R"(, "row": 3, "col": 1}]})";
            const LevelDataWrapper wrapper = c.convert(text, log, c.resource);
            ASSERT_EQ(wrapper.LevelDataList.size(), 1u);
            EXPECT_EQ(CountAt(log, LogLevel::Warning), fileMode == c.mode ? 0 : 1) << Dump(log);
            EXPECT_EQ(log.Count(LogLevel::Error, c.resource), 1) << Dump(log);
        }
    }
}

struct TimeTextCase {
    const char* name;
    const char* text;
    std::vector<LevelTime> entries;
    int errors;
};

// A value of the wrong type is an error, an absent one is not: in the second case both times come
// out as 0, but only the array [90] is reported.
const TimeTextCase TIME_TEXT_CASES[] = {
    {"WellFormed",
     R"({"LevelTimeList": [{"row": 3, "col": 3, "time": 90}, {"row": 4, "col": 3, "time": 120}]})",
     {{3, 3, 90}, {4, 3, 120}},
     0},
    {"WrongTypeKeepsTheRest",
     R"({"LevelTimeList": [{"row": 3, "col": 3, "time": [90]}, {"row": 4, "col": 3}]})",
     {{3, 3, 0}, {4, 3, 0}},
     1},
    {"NotJson", "LevelTimeList: 3x3 = 90", {}, 1},
    {"UnknownKeyIsIgnored",
     R"({"LevelTimeList": [{"row": 3, "col": 3, "time": 90, "note": "easy"}]})",
     {{3, 3, 90}},
     0},
};

class TimeText : public ::testing::TestWithParam<TimeTextCase> {};

TEST_P(TimeText, GivesTheTableAndTheErrorsExpected) {
    const TimeTextCase& c = GetParam();
    engine::Log log;
    log.SetEcho(false);
    const LevelTimeWrapper wrapper = OperationLevelData::LevelsTimeDataStringConvertLevelTimeWrapper(c.text, log);
    // Must end the test on a mismatch, as the loop below indexes the result by the length of the
    // expected table.
    ASSERT_EQ(wrapper.LevelTimeList.size(), c.entries.size());
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        EXPECT_EQ(wrapper.LevelTimeList[i].row, c.entries[i].row) << "entry " << i;
        EXPECT_EQ(wrapper.LevelTimeList[i].col, c.entries[i].col) << "entry " << i;
        EXPECT_EQ(wrapper.LevelTimeList[i].time, c.entries[i].time) << "entry " << i;
    }
    EXPECT_EQ(CountAt(log, LogLevel::Error), c.errors) << Dump(log);
    // The converter was given no source name here either, so this checks the one it falls back to.
    if (c.errors > 0) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Data/LevelsTime")) << Dump(log);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeText, ::testing::ValuesIn(TIME_TEXT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Loading from a resource folder -----------------------------------------

// A resource folder of its own per test, with only the files the test writes.
class LevelResourceFolder : public ::testing::Test {
protected:
    LevelResourceFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(::testing::TempDir()) / "tessaly-level-data" / test->name();
        // Clears what an earlier run may have left if it ended before its destructor ran; a stale
        // file would make a resource that should be missing readable.
        std::filesystem::remove_all(root_);
        // Write opens files below "Data" and an ofstream creates no folders, so this one has to
        // exist beforehand.
        std::filesystem::create_directories(root_ / "Data");
        log_.SetEcho(false);
    }
    ~LevelResourceFolder() override { std::filesystem::remove_all(root_); }

    // Takes the resource's name as the loaders use it, without the extension. Empty text still
    // creates a file, which is what tells an empty resource from a missing one in the tests below.
    void Write(const std::string& resource, const std::string& text) const {
        std::ofstream(root_ / (resource + ".json"), std::ios::binary) << text;
    }

    std::filesystem::path root_;
    engine::Log log_;
};

struct Loader {
    const char* resource;
    // The loaders return two different wrapper types; reducing each to the length of its list lets
    // one loop run them all.
    std::function<std::size_t(const engine::Resources&, engine::Log&)> loadedCount;
};

const Loader LOADERS[] = {
    {"Data/LevelsTime",
     [](const engine::Resources& r, engine::Log& l) {
         return OperationLevelData::LoadLevelsTimeData(r, l).LevelTimeList.size();
     }},
    {"Data/DataMode1", [](const engine::Resources& r,
                          engine::Log& l) { return OperationLevelData::LoadLevelsMode1(r, l).LevelDataList.size(); }},
    {"Data/DataMode2", [](const engine::Resources& r,
                          engine::Log& l) { return OperationLevelData::LoadLevelsMode2(r, l).LevelDataList.size(); }},
    {"Data/DataMode3", [](const engine::Resources& r,
                          engine::Log& l) { return OperationLevelData::LoadLevelsMode3(r, l).LevelDataList.size(); }},
};

TEST_F(LevelResourceFolder, MissingResourceGivesAnEmptyListAndOneErrorNamingIt) {
    const engine::Resources resources(root_, log_);
    for (const Loader& loader : LOADERS) {
        // Each loader is judged on its own reports; without this the second one would already find
        // two errors.
        log_.Clear();
        EXPECT_EQ(loader.loadedCount(resources, log_), 0u) << loader.resource;
        EXPECT_EQ(CountAt(log_, LogLevel::Error), 1) << Dump(log_);
        EXPECT_TRUE(log_.Contains(LogLevel::Error, loader.resource)) << Dump(log_);
    }
}

TEST_F(LevelResourceFolder, EmptyResourceLogsCantReadOnceNamingItAndNothingElse) {
    for (const Loader& loader : LOADERS) {
        Write(loader.resource, "");
    }
    const engine::Resources resources(root_, log_);
    for (const Loader& loader : LOADERS) {
        log_.Clear();
        EXPECT_EQ(loader.loadedCount(resources, log_), 0u) << loader.resource;
        // Counts entries of all levels, so the empty text may not also cause a parse error or a
        // warning. It has to be an assertion because front() needs an entry.
        ASSERT_EQ(log_.Entries().size(), 1u) << Dump(log_);
        EXPECT_EQ(log_.Entries().front().level, LogLevel::Error);
        EXPECT_EQ(log_.Entries().front().text,
                  "Can't read \"" + std::string(loader.resource) + "\": the text is empty");
    }
}

TEST_F(LevelResourceFolder, EmptyTimeTableLeavesTheLevelListsLoading) {
    Write("Data/LevelsTime", "");
    const std::string level = R"({"LevelDataList": [{"id": 0, "mode": MODE, "row": 3, "col": 3}]})";
    for (int mode = 1; mode <= 3; ++mode) {
        std::string text = level;
        // Puts the number in place of the word MODE, so mode 2 gets "mode": 2. Each file must
        // carry its own mode, or its loader would add a warning and break the count of entries at
        // the end.
        text.replace(text.find("MODE"), 4, std::to_string(mode));
        Write("Data/DataMode" + std::to_string(mode), text);
    }
    const engine::Resources resources(root_, log_);
    EXPECT_TRUE(OperationLevelData::LoadLevelsTimeData(resources, log_).LevelTimeList.empty());
    EXPECT_EQ(OperationLevelData::LoadLevelsMode1(resources, log_).LevelDataList, std::vector{Level(0, 1, 3, 3)});
    EXPECT_EQ(OperationLevelData::LoadLevelsMode2(resources, log_).LevelDataList, std::vector{Level(0, 2, 3, 3)});
    EXPECT_EQ(OperationLevelData::LoadLevelsMode3(resources, log_).LevelDataList, std::vector{Level(0, 3, 3, 3)});
    EXPECT_EQ(log_.Count(LogLevel::Error, "Can't read"), 1) << Dump(log_);
    // The log is not cleared between the four loads, so this single entry is the time table's: the
    // three level lists loaded without a report.
    EXPECT_EQ(log_.Entries().size(), 1u) << Dump(log_);
}

TEST_F(LevelResourceFolder, BrokenResourceIsNamedByItsPath) {
    // Two depths of damage: this text parses and its level with zero columns is kept, while the
    // next one is no JSON and gives an empty list. Either way there is one error under the
    // resource's own path, two in all.
    Write("Data/DataMode2", R"({"LevelDataList": [{"id": 0, "mode": 2, "row": 3, "col": 0, "image": "5a"}]})");
    Write("Data/DataMode3", "not json");
    const engine::Resources resources(root_, log_);
    EXPECT_EQ(OperationLevelData::LoadLevelsMode2(resources, log_).LevelDataList,
              std::vector{Level(0, 2, 3, 0, 0, "5a")});
    EXPECT_TRUE(OperationLevelData::LoadLevelsMode3(resources, log_).LevelDataList.empty());
    EXPECT_EQ(log_.Count(LogLevel::Error, "Data/DataMode2"), 1) << Dump(log_);
    EXPECT_EQ(log_.Count(LogLevel::Error, "Data/DataMode3"), 1) << Dump(log_);
    EXPECT_EQ(CountAt(log_, LogLevel::Error), 2) << Dump(log_);
}

// ---- Saved results ----------------------------------------------------------

std::vector<std::string> KeysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

TEST(UserDataJson, WritesTheKeysInTheStoredOrder) {
    UserData data;
    data.mode2CompletedLevels.push_back({4, 80.5f, 31, true});
    // Parsed as ordered_json because the plain json type sorts its keys, which would hide the
    // stored order. The record shows the difference: sorted, "isUnlocked" would come before
    // "recordTime".
    const nlohmann::ordered_json stored = nlohmann::ordered_json::parse(engine::json::ToJsonText(data));
    EXPECT_EQ(KeysOf(stored),
              (std::vector<std::string>{"mode1CompletedLevels", "mode2CompletedLevels", "mode3CompletedLevels"}));
    ASSERT_EQ(stored["mode2CompletedLevels"].size(), 1u);
    const nlohmann::ordered_json& record = stored["mode2CompletedLevels"][0];
    EXPECT_EQ(KeysOf(record), (std::vector<std::string>{"id", "recordTime", "recordMoves", "isUnlocked"}));
    EXPECT_TRUE(record["id"].is_number_integer());
    EXPECT_TRUE(record["recordTime"].is_number());
    EXPECT_TRUE(record["recordMoves"].is_number_integer());
    EXPECT_TRUE(record["isUnlocked"].is_boolean());
    // A mode without records is written as an empty array, not left out or written as null.
    EXPECT_TRUE(stored["mode1CompletedLevels"].is_array());
    EXPECT_TRUE(stored["mode3CompletedLevels"].is_array());
}

TEST(UserDataJson, ReadsBackWhatItWrites) {
    UserData data;
    // The ids 0, 2, 1 are out of order on purpose, so a list sorted on the way would show. Times
    // such as 95.2 and 0.1 have no exact binary form and put the number of written digits to use.
    data.mode1CompletedLevels = {{0, 95.2f, 40, true}, {2, 0.0f, 0, true}, {1, 1234.567f, 9999, false}};
    data.mode3CompletedLevels = {{7, 0.1f, 3, true}};
    engine::Log log;
    log.SetEcho(false);
    UserData readBack;
    EXPECT_TRUE(engine::json::FromJsonText(engine::json::ToJsonText(data), readBack, log, "prefKeyUserData"));
    EXPECT_EQ(readBack, data);
    EXPECT_TRUE(log.Entries().empty()) << Dump(log);
}

TEST(UserDataJson, ReadsARecordWithoutTheUnlockedFlagAsOpen) {
    engine::Log log;
    log.SetEcho(false);
    UserData data;
    engine::json::FromJsonText(R"({"mode1CompletedLevels": [{"id": 3, "recordTime": 12.5, "recordMoves": 20}]})", data,
                               log, "prefKeyUserData");
    // The text has no "isUnlocked", and the record still comes out as unlocked. The lists it does
    // not mention stay empty.
    EXPECT_EQ(data.mode1CompletedLevels, (std::vector<LevelSaveData>{{3, 12.5f, 20, true}}));
    EXPECT_TRUE(data.mode2CompletedLevels.empty());
}

TEST(LevelSaveData, ComparesById) {
    const struct {
        int id;
        int otherId;
        int sign;
    } cases[] = {{1, 2, -1}, {2, 1, 1}, {3, 3, 0}, {INT_MIN, INT_MAX, -1}, {INT_MAX, INT_MIN, 1}, {-1, 0, -1}};
    for (const auto& c : cases) {
        // The other fields differ in every case, so equal ids must give 0 although the times,
        // moves and flags do not match.
        const LevelSaveData a{c.id, 50.0f, 10, true};
        const LevelSaveData b{c.otherId, 20.0f, 90, false};
        const int result = a.CompareTo(b);
        // Only the sign counts: a result of -7 becomes 0 - 1 = -1, and any positive one becomes 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.id << " against " << c.otherId;
    }
}

TEST(UserData, FindsTheListOfEachMode) {
    UserData data;
    // Compares addresses: the caller gets the list inside the object and not a copy, so changes
    // through the pointer reach the data, and the pointer is good only while the object lives.
    EXPECT_EQ(data.ListOfMode(1), &data.mode1CompletedLevels);
    EXPECT_EQ(data.ListOfMode(2), &data.mode2CompletedLevels);
    EXPECT_EQ(data.ListOfMode(3), &data.mode3CompletedLevels);
    // Modes outside 1 to 3 have no list, so a caller with an unchecked mode must be ready for
    // null. as_const picks the const overload, which has to agree with the other one.
    for (int mode : {0, 4, -1}) {
        EXPECT_EQ(data.ListOfMode(mode), nullptr) << "mode " << mode;
        EXPECT_EQ(std::as_const(data).ListOfMode(mode), nullptr) << "mode " << mode;
    }
    EXPECT_EQ(std::as_const(data).ListOfMode(2), &data.mode2CompletedLevels);
}

}  // namespace
}  // namespace tessaly
