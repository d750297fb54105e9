// Kills the real game (SIGKILL) at many points while it wins levels, and
// checks after every kill that the saved progress is whole: the file opens and
// passes SQLite's integrity check, every record a dump showed before the kill
// is still there, no win is half-saved (a highest level without its record, or
// a record beyond the highest level; a row of the history of solves without
// its win, or a win without its row), and the game starts again on it and
// reads every row of the history back.
//
// Kills land on every write the store makes (strace stops the game at its
// n-th pwrite64, when strace is installed) and at random moments. The number
// of kills is TESSALY_CRASH_KILLS (a few dozen by default; scripts/crash-test.sh
// asks for hundreds).

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

#include "binary/BinaryRunner.h"
#include "binary/ThreeByThree.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test_support;

constexpr int kDefaultKills = 30;

int KillsWanted() {
    const char* asked = std::getenv("TESSALY_CRASH_KILLS");
    return asked && std::atoi(asked) > 0 ? std::atoi(asked) : kDefaultKills;
}

// One record of the saved progress: best time and moves of one level.
struct Record {
    double time = 0;
    int moves = 0;
};
using Records = std::map<std::pair<int, int>, Record>;  // (mode, id) -> record

Records RecordsOf(const std::string& userData) {
    Records records;
    const json parsed = json::parse(userData);
    for (int mode = 1; mode <= 3; ++mode) {
        for (const json& record : parsed.at("mode" + std::to_string(mode) + "CompletedLevels")) {
            records[{mode, record.at("id").get<int>()}] = {record.at("recordTime").get<double>(),
                                                           record.at("recordMoves").get<int>()};
        }
    }
    return records;
}

// One row of the history of solves as the file holds it.
struct StoredSolve {
    std::string kind;
    std::string level;
    long long timeMs = 0;
    long long lineMoves = 0;
    int missingColumns = 0;  // of the columns every solve has
};

// The preferences file as another program sees it: integrity, every value as text, the solves.
struct StoredFile {
    std::string integrity;
    std::map<std::string, std::string> values;
    std::vector<StoredSolve> solves;
};

StoredFile ReadStore(const fs::path& file) {
    StoredFile stored;
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        stored.integrity = std::string("cannot open: ") + sqlite3_errmsg(connection);
        sqlite3_close(connection);
        return stored;
    }
    auto query = [&](const char* sql, auto&& row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK) return;
        while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
        sqlite3_finalize(statement);
    };
    auto text = [](sqlite3_stmt* statement, int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                     : std::string();
    };
    query("PRAGMA integrity_check", [&](sqlite3_stmt* statement) { stored.integrity += text(statement, 0); });
    query("SELECT key, value FROM preferences",
          [&](sqlite3_stmt* statement) { stored.values[text(statement, 0)] = text(statement, 1); });
    // No table before the first win.
    query(
        "SELECT kind, level, timeMs, lineMoves, (finishedAt IS NULL) + (kind IS NULL) + (columns IS NULL) +"
        " (rows IS NULL) + (tileMode IS NULL) + (level IS NULL) + (picture IS NULL) + (timeMs IS NULL) +"
        " (tileSlides IS NULL) + (lineMoves IS NULL) + (startBoard IS NULL) + (moves IS NULL) FROM solves ORDER BY _id",
        [&](sqlite3_stmt* statement) {
            stored.solves.push_back({text(statement, 0), text(statement, 1), sqlite3_column_int64(statement, 2),
                                     sqlite3_column_int64(statement, 3), sqlite3_column_int(statement, 4)});
        });
    sqlite3_close(connection);
    return stored;
}

class CrashSafetyBinaryTest : public ::testing::Test {
protected:
    // Saved progress with the first level of modes 1 and 2 solved, as the game writes it.
    static void WriteProgressOfAPlayer(const fs::path& file) {
        fs::create_directories(file.parent_path());
        sqlite3* connection = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
        const char* sql =
            "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
            "INSERT INTO preferences VALUES ('prefFirstTimeOpenApp', 1), ('prefKeyHighestLevelMode1', 0),"
            " ('prefKeyHighestLevelMode2', 0), ('prefKeyHighestLevelMode3', -1), ('prefKeyUserData',"
            " '{\"mode1CompletedLevels\":[{\"id\":0,\"recordTime\":41.5,\"recordMoves\":30,\"isUnlocked\":true}],"
            "\"mode2CompletedLevels\":[{\"id\":0,\"recordTime\":52.0,\"recordMoves\":28,\"isUnlocked\":true}],"
            "\"mode3CompletedLevels\":[]}');";
        EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(connection);
        sqlite3_close(connection);
    }

    // Runs the game, killed at its n-th pwrite64 (through strace) or after `delay`; true when it was killed.
    bool RunUntilKilled(const std::vector<std::string>& arguments, std::optional<int> atWrite,
                        std::chrono::milliseconds delay) {
        const fs::path out = folder_ / "kill-out.txt";
        const fs::path err = folder_ / "kill-err.txt";
        pid_t pid = -1;
        if (atWrite) {
            std::vector<std::string> traced = {
                "-f",          "-qq",
                "-o",          "/dev/null",
                "-e",          "trace=pwrite64",
                "-e",          "inject=pwrite64:signal=SIGKILL:when=" + std::to_string(*atWrite),
                TESSALY_BINARY};
            traced.insert(traced.end(), arguments.begin(), arguments.end());
            pid = Spawn(strace_->string(), traced, {}, out, err);
        } else {
            pid = Spawn(TESSALY_BINARY, arguments, {}, out, err);
        }
        EXPECT_GT(pid, 0);
        const auto started = std::chrono::steady_clock::now();
        int status = 0;
        bool killedByUs = false;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (!atWrite && std::chrono::steady_clock::now() - started >= delay) {
                kill(pid, SIGKILL);
                killedByUs = true;
                waitpid(pid, &status, 0);
                break;
            }
            if (std::chrono::steady_clock::now() - started > kRunTimeout) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "the game did not finish within " << kRunTimeout.count() << " s";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (killedByUs) return !(WIFEXITED(status));
        if (WIFSIGNALED(status)) return true;
        // strace reports the signal that ended the game as its own. A run whose loading
        // outlasted `ready` (see RunGameWhenReady) played nothing: nothing to check.
        const std::string errors = TemporaryFolder::Read(err);
        if (errors.find("was not ready") == std::string::npos) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << errors;
        }
        return false;
    }

    // Which of the game's pwrite64 calls (counting from 1) write data rather
    // than a byte that only grows the shared-memory index, from one traced run.
    std::vector<int> DataWrites(const std::vector<std::string>& arguments) {
        const fs::path trace = folder_ / "trace.txt";
        std::vector<std::string> traced = {"-f", "-qq", "-o", trace.string(), "-e", "trace=pwrite64", TESSALY_BINARY};
        traced.insert(traced.end(), arguments.begin(), arguments.end());
        const pid_t pid = Spawn(strace_->string(), traced, {}, folder_ / "trace-out.txt", folder_ / "trace-err.txt");
        int status = 0;
        waitpid(pid, &status, 0);
        // A traced run that missed `ready` (see RunGameWhenReady) leaves this round to the random kills.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
        std::vector<int> writes;
        std::istringstream lines(TemporaryFolder::Read(trace));
        int index = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("pwrite64(") == std::string::npos) continue;
            ++index;
            const auto equals = line.rfind("= ");
            if (equals != std::string::npos && std::atoi(line.c_str() + equals + 2) > 1) writes.push_back(index);
        }
        return writes;
    }

    // The history of solves is whole after a kill: the win being played is in it (one row more
    // than the dump showed before) exactly when its win was saved (it cleared the level in
    // progress), every row has all its columns, and the records of the levels played are the
    // best of their rows.
    void CheckHistoryAfterKill(const StoredFile& stored, const Records& after, const json& solvesBefore,
                               const std::vector<std::pair<int, int>>& played, bool levelWin) {
        const std::size_t before = solvesBefore.at("count").get<std::size_t>();
        if (levelWin) {
            const bool winSaved = !stored.values.contains("prefKeyLevelInProgress");
            EXPECT_EQ(stored.solves.size(), before + (winSaved ? 1 : 0))
                << (winSaved ? "a win saved without its row" : "a row saved without its win");
            if (stored.solves.size() == before + (winSaved ? 1 : 0)) ++checkedHistories_;
            winsFoundSaved_ += winSaved ? 1 : 0;
        } else {
            // Free play keeps no level in progress: its win is its row, there or not.
            const bool winSaved = stored.solves.size() == before + 1;
            EXPECT_TRUE(stored.solves.size() == before || winSaved) << stored.solves.size() << " rows after " << before;
            EXPECT_TRUE(!winSaved || stored.solves.back().kind == "free");
            if (stored.solves.size() == before || winSaved) ++checkedHistories_;
            winsFoundSaved_ += winSaved ? 1 : 0;
        }
        for (const StoredSolve& solve : stored.solves) EXPECT_EQ(solve.missingColumns, 0) << "half a row";
        for (const auto& [mode, id] : played) {
            const std::string name = std::to_string(mode) + ":" + std::to_string(id);
            std::optional<long long> bestTime, bestMoves;
            for (const StoredSolve& solve : stored.solves) {
                if (solve.level != name) continue;
                bestTime = std::min(bestTime.value_or(solve.timeMs), solve.timeMs);
                bestMoves = std::min(bestMoves.value_or(solve.lineMoves), solve.lineMoves);
            }
            const auto record = after.find({mode, id});
            const Record kept = record == after.end() ? Record{} : record->second;
            EXPECT_NEAR(kept.time * 1000.0, static_cast<double>(bestTime.value_or(0)), 1.0)
                << "the record of level " << name << " is not the best of its rows";
            EXPECT_EQ(kept.moves, bestMoves.value_or(0)) << "level " << name;
        }
    }

    // Everything that must hold after a kill, given the records and solves a dump showed before it.
    void CheckAfterKill(const fs::path& dataDir, const json& shownBefore, const json& solvesBefore,
                        const std::vector<std::pair<int, int>>& played, bool levelWin) {
        ++checkedKills_;
        const StoredFile stored = ReadStore(dataDir / "prefs.sqlite");
        ASSERT_EQ(stored.integrity, "ok");
        const Records before = RecordsOf(shownBefore.at("prefKeyUserData").get<std::string>());
        ASSERT_TRUE(stored.values.contains("prefKeyUserData"));
        const Records after = RecordsOf(stored.values.at("prefKeyUserData"));
        for (const auto& [level, record] : before) {
            ++checkedRecords_;
            const auto kept = after.find(level);
            if (kept == after.end()) {
                ++lostRecords_;
                ADD_FAILURE() << "the record of level " << level.second << " of mode " << level.first << " was lost";
                continue;
            }
            // Records only ever improve: a kept one is at least as good as the one shown.
            EXPECT_TRUE(record.time == 0 || (kept->second.time > 0 && kept->second.time <= record.time));
            EXPECT_TRUE(record.moves == 0 || (kept->second.moves > 0 && kept->second.moves <= record.moves));
        }
        for (int mode = 1; mode <= 3; ++mode) {
            const std::string key = "prefKeyHighestLevelMode" + std::to_string(mode);
            const int shown = shownBefore.value(key, -1);
            const int highest = stored.values.contains(key) ? std::stoi(stored.values.at(key)) : -1;
            EXPECT_GE(highest, shown) << key;
            // Whole wins only: every level up to the highest is solved, and the next solved one would extend it.
            for (int id = 0; id <= highest; ++id) {
                const auto record = after.find({mode, id});
                EXPECT_TRUE(record != after.end() && record->second.time > 0)
                    << key << " is " << highest << " but level " << id << " has no solved record";
            }
            const auto next = after.find({mode, highest + 1});
            EXPECT_FALSE(next != after.end() && next->second.time > 0)
                << "level " << highest + 1 << " of mode " << mode << " is solved but " << key << " is " << highest;
        }
        CheckHistoryAfterKill(stored, after, solvesBefore, played, levelWin);
        // And the game itself starts on what is left.
        const fs::path dump = folder_ / "restart.json";
        const Outcome restart =
            RunGameWhenReady({"--headless", "--window", "108x192", "--data-dir", dataDir.string(), "--script",
                              folder_.Write("restart.txt", "ready\nframes 2\ndump " + dump.string() + "\n").string()},
                             folder_.Path());
        ASSERT_EQ(restart.exitCode, 0) << restart.err;
        const json restarted = json::parse(TemporaryFolder::Read(dump));
        const json prefs = restarted.at("prefs");
        EXPECT_GE(RecordsOf(prefs.at("prefKeyUserData").get<std::string>()).size(), after.size());
        EXPECT_EQ(restarted.at("solves").at("count").get<std::size_t>(), stored.solves.size())
            << "the game reads every row back";
        EXPECT_EQ(restarted.at("solves").at("unreadable"), 0);
    }

    // strace, when it is installed and may trace here (some containers forbid ptrace).
    std::optional<fs::path> UsableStrace() {
        std::optional<fs::path> strace = FindProgram("strace");
        if (!strace) return strace;
        const pid_t pid = Spawn(strace->string(), {"-f", "-qq", "-o", "/dev/null", "true"}, {},
                                folder_ / "probe-out.txt", folder_ / "probe-err.txt");
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return std::nullopt;
        return strace;
    }

    TemporaryFolder folder_;
    std::optional<fs::path> strace_ = UsableStrace();
    int checkedKills_ = 0;
    int killsAtWrites_ = 0;
    int writesNotReached_ = 0;
    int checkedRecords_ = 0;
    int lostRecords_ = 0;
    int checkedHistories_ = 0;
    int winsFoundSaved_ = 0;
};

TEST_F(CrashSafetyBinaryTest, KillsWhileWinningLevelsNeverLoseOrHalfSaveProgressOrHistory) {
    // A player who has solved the first level of the numbered modes wins their
    // second, 3 x 3, levels again and again with new boards (the first win of
    // each moves the highest level on, the later ones improve its record), and
    // 3 x 3 free-play boards in between, each win a row of the history.
    const std::pair<int, int> levels[] = {{1, 1}, {2, 1}};
    const std::vector<std::string> starts[] = {{"--level", "1:1"}, {"--level", "2:1"}, {"--free", "3x3"}};
    const int killsWanted = KillsWanted();
    // Spread over the three kinds of win, so that even a short run kills each of them.
    const int killsPerRound = std::max(1, (killsWanted + 2) / 3);
    std::mt19937 random(20261223);
    const fs::path progress = folder_ / "progress";
    WriteProgressOfAPlayer(progress / "prefs.sqlite");
    int kills = 0;
    int wins = 0;
    const auto started = std::chrono::steady_clock::now();

    for (int round = 0; kills < killsWanted; ++round) {
        const std::vector<std::string>& start = starts[round % std::size(starts)];
        const bool levelWin = start.front() == "--level";
        // A small picture: drawing is most of the time a frame takes, and the checks need none of it.
        std::vector<std::string> common = {"--headless", "--window", "108x192", "--data-dir", progress.string()};
        common.insert(common.end(), start.begin(), start.end());
        common.insert(common.end(), {"--seed", std::to_string(100 + round), "--fixed-dt", "0.0166667", "--script"});
        auto withScript = [&](const std::string& name, const std::string& text) {
            std::vector<std::string> arguments = common;
            arguments.push_back(folder_.Write(name, text).string());
            return arguments;
        };

        // Look at the board (and at the progress as a dump shows it) without killing anything.
        const fs::path look = folder_ / "look.json";
        const Outcome lookRun =
            RunGameWhenReady(withScript("look.txt", "ready\nwait 1\ndump " + look.string() + "\n"), folder_.Path());
        ASSERT_EQ(lookRun.exitCode, 0) << lookRun.err;
        const json shown = json::parse(TemporaryFolder::Read(look));
        ASSERT_EQ(shown.at("state"), "Play");
        const Board board = DumpedBoard(shown);
        const std::vector<int> taps = Solve(board);
        json grid;
        for (const json& object : shown.at("objects")) {
            if (object.at("path").get<std::string>().ends_with("/PuzzleGrid")) grid = object;
        }
        ASSERT_FALSE(grid.is_null());
        const fs::path won = folder_ / "won.json";
        // A picture level shows its picture for three seconds before the win is saved.
        const auto play = withScript("play.txt", "ready\nwait 1\n" + TapScript(board, taps, grid.at("rect")) +
                                                     "wait 4\ndump " + won.string() + "\n");

        // Kill the winning run at each of its writes of data, then at a few
        // random moments, every time on a fresh copy of the progress from before the win.
        auto freshCopy = [&] {
            const fs::path copy = folder_ / "killed";
            fs::remove_all(copy);
            fs::copy(progress, copy, fs::copy_options::recursive);
            std::vector<std::string> arguments = play;
            std::replace(arguments.begin(), arguments.end(), progress.string(), copy.string());
            return std::make_pair(copy, arguments);
        };
        std::vector<std::optional<int>> killPoints;
        if (strace_) {
            for (int write : DataWrites(freshCopy().second)) killPoints.emplace_back(write);
            // In no fixed order, so that a few dozen kills reach the win's own writes at the end of the run too.
            std::shuffle(killPoints.begin(), killPoints.end(), random);
        }
        killPoints.insert(killPoints.end(), 3, std::nullopt);
        const int killsBefore = kills;
        for (const std::optional<int>& atWrite : killPoints) {
            if (kills == killsWanted || kills - killsBefore == killsPerRound) break;
            const auto [copy, arguments] = freshCopy();
            const std::chrono::milliseconds delay(std::uniform_int_distribution<int>(50, 900)(random));
            // A run that ends before its random moment, or whose other writers (the event
            // outbox) wrote less this time so that it never reached the write, has nothing to check.
            if (!RunUntilKilled(arguments, atWrite, delay)) {
                if (atWrite) ++writesNotReached_;
                continue;
            }
            ++kills;
            if (atWrite) ++killsAtWrites_;
            CheckAfterKill(copy, shown.at("prefs"), shown.at("solves"), {std::begin(levels), std::end(levels)},
                           levelWin);
        }

        // Then win for real, so that the next round starts from more progress.
        const Outcome winRun = RunGameWhenReady(play, folder_.Path());
        ASSERT_EQ(winRun.exitCode, 0) << winRun.err;
        const json wonDump = json::parse(TemporaryFolder::Read(won));
        if (levelWin) ASSERT_EQ(wonDump.at("popup"), "Win");
        ASSERT_EQ(wonDump.at("solves").at("count").get<int>(), wins + 1) << "the win is a row of the history";
        ++wins;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "crash safety: " << kills << " kills (" << checkedKills_ << " checked, " << killsAtWrites_
              << " of them at writes of data, " << writesNotReached_ << " traced writes not reached), "
              << checkedRecords_ << " records checked, " << lostRecords_ << " lost, " << checkedHistories_
              << " histories whole (" << winsFoundSaved_ << " with the win saved), " << wins << " wins, " << seconds
              << " s" << (strace_ ? "" : " (no strace: random moments only)") << "\n";
    EXPECT_EQ(lostRecords_, 0);
    EXPECT_EQ(ReadStore(progress / "prefs.sqlite").solves.size(), static_cast<std::size_t>(wins)) << "a row a win";
}

TEST_F(CrashSafetyBinaryTest, TwoGamesOnOneDataFolderNeverLoseAWinInSilence) {
    // Game B starts first and is frozen in the middle of its level (its progress read); game A then
    // wins a level and closes; B wakes up and wins its own. Every win is kept, or its game said at once,
    // on screen and on its error output, that it keeps nothing.
    const fs::path progress = folder_ / "progress";
    WriteProgressOfAPlayer(progress / "prefs.sqlite");
    auto arguments = [&](const std::string& level, const std::string& name, const std::string& script) {
        return std::vector<std::string>{"--headless",
                                        "--window",
                                        "108x192",
                                        "--data-dir",
                                        progress.string(),
                                        "--level",
                                        level,
                                        "--seed",
                                        "31",
                                        "--fixed-dt",
                                        "0.0166667",
                                        "--script",
                                        folder_.Write(name, script).string()};
    };
    // The taps that win a level, found from a first look at its board.
    auto winningTaps = [&](const std::string& level) {
        const fs::path look = folder_ / "look.json";
        const Outcome run = RunGameWhenReady(
            arguments(level, "look.txt", "ready\nwait 1\ndump " + look.string() + "\n"), folder_.Path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const json shown = json::parse(TemporaryFolder::Read(look));
        json grid;
        for (const json& object : shown.at("objects")) {
            if (object.at("path").get<std::string>().ends_with("/PuzzleGrid")) grid = object;
        }
        const Board board = DumpedBoard(shown);
        return TapScript(board, Solve(board), grid.at("rect"));
    };
    const std::string tapsA = winningTaps("1:1");
    const std::string tapsB = winningTaps("2:1");

    const fs::path readB = folder_ / "b-read.json";
    const fs::path wonB = folder_ / "b-won.json";
    const fs::path outB = folder_ / "b-out.txt";
    const fs::path errB = folder_ / "b-err.txt";
    const pid_t gameB = Spawn(TESSALY_BINARY,
                              arguments("2:1", "b.txt",
                                        "ready\nwait 1\ndump " + readB.string() + "\nwait 30\n" + tapsB +
                                            "wait 4\ndump " + wonB.string() + "\n"),
                              {}, outB, errB);
    ASSERT_GT(gameB, 0);
    const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
    while (!fs::exists(readB) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(gameB, SIGSTOP);
    ASSERT_TRUE(fs::exists(readB)) << TemporaryFolder::Read(errB);

    const fs::path wonA = folder_ / "a-won.json";
    const Outcome runA = RunGame(
        arguments("1:1", "a.txt", "ready\nwait 1\n" + tapsA + "wait 4\ndump " + wonA.string() + "\n"), folder_.Path());
    kill(gameB, SIGCONT);
    int status = 0;
    waitpid(gameB, &status, 0);
    ASSERT_EQ(runA.exitCode, 0) << runA.err;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TemporaryFolder::Read(errB);

    const json dumpA = json::parse(TemporaryFolder::Read(wonA));
    const json dumpB = json::parse(TemporaryFolder::Read(wonB));
    ASSERT_EQ(dumpA.at("popup"), "Win");
    ASSERT_EQ(dumpB.at("popup"), "Win");
    const Records kept = RecordsOf(ReadStore(progress / "prefs.sqlite").values.at("prefKeyUserData"));
    struct Game {
        const char* name;
        std::pair<int, int> level;
        const json& dump;
        std::string err;
    };
    const Game games[] = {{"A", {1, 1}, dumpA, runA.err}, {"B", {2, 1}, dumpB, TemporaryFolder::Read(errB)}};
    int told = 0;
    for (const Game& game : games) {
        const bool winKept = kept.contains(game.level) && kept.at(game.level).time > 0;
        const bool saidSo = game.dump.at("screens").at("savingNotice").get<bool>() &&
                            game.err.find("another game is running on the data folder") != std::string::npos;
        EXPECT_TRUE(winKept || saidSo) << "game " << game.name << " lost its win in silence";
        told += saidSo;
    }
    // Only the game that came second keeps nothing; the one holding the folder keeps its win.
    EXPECT_LE(told, 1);
    EXPECT_TRUE(kept.contains({2, 1}) && kept.at({2, 1}).time > 0) << "the first game's win is kept";
}

}  // namespace
