// The real game started on damaged files: a level file, or the saved progress,
// truncated, empty, random, of the wrong types, with numbers no double holds
// or bytes that are not UTF-8. Each time the game starts, says what is wrong
// in one error line, keeps the original, and its dump still works.

#include <sqlite3.h>

#include <random>

#include "binary/BinaryRunner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace test_support;

struct DamagedText {
    const char* name;
    std::string text;
};

std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// Damage that any JSON file of the game can come to, given its sound text.
std::vector<DamagedText> DamagedVersionsOf(const std::string& sound) {
    return {
        {"truncated", sound.substr(0, sound.size() / 2)},
        {"empty", ""},
        {"random bytes", RandomBytes(3000, 7)},
        {"wrong types", R"({"LevelDataList": 5, "mode1CompletedLevels": {"id": "x"}})"},
        {"number beyond a double", R"({"LevelDataList": [{"id": 0, "mode": 1, "row": 1e400, "col": 3}],)"
                                   R"( "mode1CompletedLevels": [{"id": 0, "recordTime": 1e400}]})"},
        {"not UTF-8",
         "{\"LevelDataList\": [{\"id\": 0, \"image\": \"\xff\xfe\"}], \"mode1CompletedLevels\": \"\xc3(\"}"},
    };
}

class DamagedFilesBinaryTest : public ::testing::Test {
protected:
    // Plays two frames and dumps; the dump, or null when the game failed.
    json StartAndDump(const std::map<std::string, std::optional<std::string>>& environment = {}) {
        const fs::path dump = folder_ / "dump.json";
        fs::remove(dump);
        const Outcome run =
            RunGameWhenReady({"--headless", "--window", "108x192", "--data-dir", DataDir().string(), "--script",
                              folder_.Write("dump.txt", "ready\nframes 2\ndump " + dump.string() + "\n").string()},
                             folder_.Path(), environment);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.exitCode == 0 ? json::parse(TemporaryFolder::Read(dump)) : json();
    }
    fs::path DataDir() const { return folder_ / "data"; }

    static std::vector<std::string> Errors(const json& dump) {
        std::vector<std::string> errors;
        for (const json& line : dump.at("log")) {
            if (line.at("level") == "error") errors.push_back(line.at("text"));
        }
        return errors;
    }

    TemporaryFolder folder_;
};

TEST_F(DamagedFilesBinaryTest, ADamagedLevelFileIsReportedInOneLineAndTheGameStarts) {
    const fs::path shipped = fs::path(TESSALY_BINARY).parent_path() / "resources";
    const std::string sound = TemporaryFolder::Read(shipped / "Data" / "DataMode1.json");
    ASSERT_FALSE(sound.empty());
    for (const DamagedText& damage : DamagedVersionsOf(sound)) {
        SCOPED_TRACE(damage.name);
        // The shipped resources, with only the mode-1 level file damaged.
        const fs::path resources = folder_ / "resources";
        fs::remove_all(resources);
        fs::create_directories(resources / "Data");
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "Data")
                fs::create_directory_symlink(entry.path(), resources / entry.path().filename());
        }
        for (const char* file : {"DataMode2.json", "DataMode3.json", "LevelsTime.json"}) {
            fs::copy_file(shipped / "Data" / file, resources / "Data" / file);
        }
        folder_.Write("resources/Data/DataMode1.json", damage.text);
        fs::remove_all(DataDir());

        const json dump = StartAndDump({{"TESSALY_RESOURCES", resources.string()}});
        if (dump.is_null()) continue;
        const std::vector<std::string> errors = Errors(dump);
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        // Every report names the file, an empty one's ("Can't read ...") too.
        EXPECT_NE(errors[0].find("Data/DataMode1"), std::string::npos) << errors[0];
        EXPECT_EQ(TemporaryFolder::Read(resources / "Data" / "DataMode1.json"), damage.text);
    }
}

TEST_F(DamagedFilesBinaryTest, DamagedSavedProgressIsReportedInOneLineAndKeptAside) {
    const std::string sound =
        R"({"mode1CompletedLevels":[{"id":0,"recordTime":41.5,"recordMoves":30,"isUnlocked":true}],)"
        R"("mode2CompletedLevels":[],"mode3CompletedLevels":[]})";
    struct StoredValue {
        std::string name;
        std::string sql;       // the value as an SQL literal
        std::string original;  // what must be kept aside, as text
    };
    std::vector<StoredValue> cases;
    for (const DamagedText& damage : DamagedVersionsOf(sound)) {
        std::string hex;
        for (unsigned char byte : damage.text) {
            static const char digits[] = "0123456789abcdef";
            hex += digits[byte >> 4];
            hex += digits[byte & 15];
        }
        // Stored as text, as the game stores it, whatever bytes it holds.
        cases.push_back({damage.name, "CAST(x'" + hex + "' AS TEXT)", damage.text});
    }
    cases.push_back({"a real number", "1.5", "1.5"});
    cases.push_back({"a blob", "x'00ff41'",
                     std::string("\0\xff"
                                 "A",
                                 3)});

    for (const StoredValue& value : cases) {
        SCOPED_TRACE(value.name);
        fs::remove_all(DataDir());
        fs::create_directories(DataDir());
        const fs::path file = DataDir() / "prefs.sqlite";
        sqlite3* connection = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
        const std::string sql =
            "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
            "INSERT INTO preferences VALUES ('prefFirstTimeOpenApp', 1), ('prefKeyUserData', " +
            value.sql + ");";
        ASSERT_EQ(sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(connection);
        sqlite3_close(connection);

        const json dump = StartAndDump();
        if (dump.is_null()) continue;
        const std::vector<std::string> errors = Errors(dump);
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find("prefKeyUserData"), std::string::npos) << errors[0];
        EXPECT_TRUE(dump.at("prefs").contains("prefKeyUserDataUnreadable"));

        // The original is kept byte for byte in the file itself.
        ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection, "SELECT value FROM preferences WHERE key = 'prefKeyUserDataUnreadable'", -1,
                           &statement, nullptr);
        std::string kept = "(none)";
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
            kept = bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0))) : "";
        }
        sqlite3_finalize(statement);
        sqlite3_close(connection);
        EXPECT_EQ(kept, value.original);
    }
}

}  // namespace
