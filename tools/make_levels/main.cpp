// Authoring tool: rebuilds the generated level lists DataMode1.json and
// DataMode2.json from the time table LevelsTime.json in the same folder.
//
//   tessaly_make_levels RESOURCE_DATA_DIR

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonMapper.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "levels/LevelData.h"
#include "levels/LevelListGenerator.h"
#include "levels/OperationLevelData.h"

namespace {

using tessaly::LevelData;
using tessaly::LevelDataWrapper;
using tessaly::LevelTimeWrapper;

// One record as a single line: {"id": 0, "mode": 1, ...}.
std::string OneLine(const nlohmann::ordered_json& object) {
    std::string line = "{";
    const char* separator = "";
    for (const auto& [key, value] : object.items()) {
        // Dumping the key as JSON adds its quotes and escapes. The separator is empty before the
        // first pair and a comma afterwards, and an object without pairs gives {}.
        line += separator + nlohmann::json(key).dump() + ": " + value.dump();
        separator = ", ";
    }
    return line + "}";
}

// The level file text, one level per line so that a diff shows which levels changed.
std::string LevelFileText(const std::vector<LevelData>& levels) {
    std::string text = "{\n  \"LevelDataList\": [\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        text += "    " + OneLine(engine::json::ToJson(levels[i]));
        // JSON allows no comma after the last level; with no levels the loop is skipped and the
        // list is simply empty.
        text += i + 1 < levels.size() ? ",\n" : "\n";
    }
    return text + "  ]\n}\n";
}

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps each line feed as it is on Windows too, so the files hold the same bytes
    // wherever they are made.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the test below also catches a failure that appears only then,
    // such as a full disk.
    out.close();
    if (!out) {
        std::cerr << "tessaly_make_levels: cannot write " << file.string() << '\n';
        return false;
    }
    std::cout << "wrote " << file.string() << '\n';
    return true;
}

// Warns about every timed level whose size the table lacks: such a level
// would silently get the default limit.
void ReportMissingSizes(const std::vector<LevelData>& levels, const LevelTimeWrapper& times, engine::Log& log) {
    for (const LevelData& level : levels) {
        const bool listed = std::ranges::any_of(times.LevelTimeList, [&](const tessaly::LevelTime& entry) {
            return entry.row == level.row && entry.col == level.col;
        });
        // A time of 0 marks a level without a limit, which needs no entry in the table.
        if (level.time != 0 && !listed) {
            log.Warning("LevelsTime.json has no limit for " + std::to_string(level.row) + " rows x " +
                        std::to_string(level.col) + " columns; level " + std::to_string(level.id) + " gets " +
                        std::to_string(level.time) + " s");
        }
    }
}

bool HasErrors(const engine::Log& log) {
    return std::ranges::any_of(log.Entries(),
                               [](const engine::LogEntry& entry) { return entry.level == engine::LogLevel::Error; });
}

}  // namespace

// Exit codes: 2 for wrong usage, 1 when the table is missing or faulty or a file cannot be
// written, 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tessaly_make_levels RESOURCE_DATA_DIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    engine::Log log;
    const engine::Resources resources(folder, log);

    const std::optional<std::string> timeText = resources.LoadText("LevelsTime");
    if (!timeText) {
        std::cerr << "tessaly_make_levels: " << (folder / "LevelsTime.json").string() << " is missing\n";
        return 1;
    }
    const LevelTimeWrapper times =
        tessaly::OperationLevelData::LevelsTimeDataStringConvertLevelTimeWrapper(*timeText, log, "LevelsTime.json");
    // The converter reports its problems through the log, so the log is read before anything is
    // generated; warnings alone do not stop the run.
    if (HasErrors(log)) {
        std::cerr << "tessaly_make_levels: LevelsTime.json has errors; nothing written\n";
        return 1;
    }

    const std::vector<LevelData> mode1 = tessaly::GenerateLevelsMode1(times);
    const std::vector<LevelData> mode2 = tessaly::GenerateLevelsMode2(times);
    // Comes after the error check and adds only warnings, so the files are still written.
    ReportMissingSizes(mode1, times, log);

    // The && skips the second file when the first one fails.
    const bool written = WriteFile(folder / "DataMode1.json", LevelFileText(mode1)) &&
                         WriteFile(folder / "DataMode2.json", LevelFileText(mode2));
    return written ? 0 : 1;
}
