#pragma once
// Reads the four level data resources into their wrappers.

#include <string_view>

#include "levels/LevelData.h"

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace tessaly {

// Static loaders of the level lists and the time table. Nothing here fails
// loudly: every problem is written to the log and the caller gets a wrapper,
// with an empty list when nothing could be read.
class OperationLevelData {
public:
    static constexpr std::string_view LEVELS_TIME_PATH = "Data/LevelsTime";
    static constexpr std::string_view LEVELS_MODE_1_PATH = "Data/DataMode1";
    static constexpr std::string_view LEVELS_MODE_2_PATH = "Data/DataMode2";
    static constexpr std::string_view LEVELS_MODE_3_PATH = "Data/DataMode3";

    // The time table from "Data/LevelsTime".
    static LevelTimeWrapper LoadLevelsTimeData(const engine::Resources& resources, engine::Log& log);
    // The level lists from "Data/DataMode1", "Data/DataMode2" and "Data/DataMode3".
    static LevelDataWrapper LoadLevelsMode1(const engine::Resources& resources, engine::Log& log);
    static LevelDataWrapper LoadLevelsMode2(const engine::Resources& resources, engine::Log& log);
    static LevelDataWrapper LoadLevelsMode3(const engine::Resources& resources, engine::Log& log);

    // JSON text to wrapper. `source` names the text in log messages. Empty
    // text logs "Can't read" with its name; the level converters also report levels that
    // are too small to play, and ids or modes that do not fit the list.
    static LevelTimeWrapper LevelsTimeDataStringConvertLevelTimeWrapper(std::string_view lds, engine::Log& log,
                                                                        std::string_view source = LEVELS_TIME_PATH);
    static LevelDataWrapper LevelsMode1StringConvertLevelMode1Wrapper(std::string_view lds, engine::Log& log,
                                                                      std::string_view source = LEVELS_MODE_1_PATH);
    static LevelDataWrapper LevelsMode2StringConvertLevelMode2Wrapper(std::string_view lds, engine::Log& log,
                                                                      std::string_view source = LEVELS_MODE_2_PATH);
    static LevelDataWrapper LevelsMode3StringConvertLevelMode3Wrapper(std::string_view lds, engine::Log& log,
                                                                      std::string_view source = LEVELS_MODE_3_PATH);

private:
    static LevelDataWrapper ConvertLevelList(std::string_view lds, int mode, engine::Log& log, std::string_view source);
    static void ReportOddLevels(const LevelDataWrapper& wrapper, int mode, engine::Log& log, std::string_view source);
};

}  // namespace tessaly
