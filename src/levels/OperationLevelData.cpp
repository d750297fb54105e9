#include "levels/OperationLevelData.h"

#include <optional>
#include <string>

#include "engine/JsonMapper.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace tessaly {

namespace {

// The text of a level resource, or nothing after logging that it is missing.
std::optional<std::string> LoadLevelText(const engine::Resources& resources, std::string_view path, engine::Log& log) {
    // Missing and empty are kept apart: a missing resource gives no value and is logged here,
    // while an existing but empty one is passed on as an empty string and reported by MapWrapper.
    std::optional<std::string> text = resources.LoadText(path);
    if (!text) {
        log.Error("Level data \"" + std::string(path) + "\" is missing");
    }
    return text;
}

// Maps JSON text onto a fresh wrapper. Empty text is reported here, once, and
// not handed to the mapper, which would report it a second time.
template <class Wrapper>
Wrapper MapWrapper(std::string_view lds, engine::Log& log, std::string_view source) {
    Wrapper wrapper;
    if (lds.empty()) {
        // The words every empty level text has logged, and which text it is.
        log.Error("Can't read \"" + std::string(source) + "\": the text is empty");
        return wrapper;
    }
    engine::json::FromJsonText(lds, wrapper, log, source);
    return wrapper;
}

}  // namespace

LevelTimeWrapper OperationLevelData::LoadLevelsTimeData(const engine::Resources& resources, engine::Log& log) {
    std::optional<std::string> text = LoadLevelText(resources, LEVELS_TIME_PATH, log);
    // A missing file skips the conversion, so it is logged once and not also as unreadable text.
    // With no source given, the parameter's default names the text in messages.
    return text ? LevelsTimeDataStringConvertLevelTimeWrapper(*text, log) : LevelTimeWrapper{};
}

LevelDataWrapper OperationLevelData::LoadLevelsMode1(const engine::Resources& resources, engine::Log& log) {
    std::optional<std::string> text = LoadLevelText(resources, LEVELS_MODE_1_PATH, log);
    return text ? LevelsMode1StringConvertLevelMode1Wrapper(*text, log) : LevelDataWrapper{};
}

LevelDataWrapper OperationLevelData::LoadLevelsMode2(const engine::Resources& resources, engine::Log& log) {
    std::optional<std::string> text = LoadLevelText(resources, LEVELS_MODE_2_PATH, log);
    return text ? LevelsMode2StringConvertLevelMode2Wrapper(*text, log) : LevelDataWrapper{};
}

LevelDataWrapper OperationLevelData::LoadLevelsMode3(const engine::Resources& resources, engine::Log& log) {
    std::optional<std::string> text = LoadLevelText(resources, LEVELS_MODE_3_PATH, log);
    return text ? LevelsMode3StringConvertLevelMode3Wrapper(*text, log) : LevelDataWrapper{};
}

LevelTimeWrapper OperationLevelData::LevelsTimeDataStringConvertLevelTimeWrapper(std::string_view lds, engine::Log& log,
                                                                                 std::string_view source) {
    return MapWrapper<LevelTimeWrapper>(lds, log, source);
}

LevelDataWrapper OperationLevelData::LevelsMode1StringConvertLevelMode1Wrapper(std::string_view lds, engine::Log& log,
                                                                               std::string_view source) {
    // The mode number here is only what the entries are checked against; it isn't written into
    // them.
    return ConvertLevelList(lds, 1, log, source);
}

LevelDataWrapper OperationLevelData::LevelsMode2StringConvertLevelMode2Wrapper(std::string_view lds, engine::Log& log,
                                                                               std::string_view source) {
    return ConvertLevelList(lds, 2, log, source);
}

LevelDataWrapper OperationLevelData::LevelsMode3StringConvertLevelMode3Wrapper(std::string_view lds, engine::Log& log,
                                                                               std::string_view source) {
    return ConvertLevelList(lds, 3, log, source);
}

LevelDataWrapper OperationLevelData::ConvertLevelList(std::string_view lds, int mode, engine::Log& log,
                                                      std::string_view source) {
    LevelDataWrapper wrapper = MapWrapper<LevelDataWrapper>(lds, log, source);
    // Runs on an empty list as well, where it reports nothing.
    ReportOddLevels(wrapper, mode, log, source);
    return wrapper;
}

// The list is kept exactly as the file gives it, since the catalogue and the
// saved progress address levels by list position; odd entries are only
// reported, so that whoever edits the file learns about them at start-up.
void OperationLevelData::ReportOddLevels(const LevelDataWrapper& wrapper, int mode, engine::Log& log,
                                         std::string_view source) {
    using std::to_string;
    const std::string file(source);
    const std::vector<LevelData>& levels = wrapper.LevelDataList;
    for (std::size_t position = 0; position < levels.size(); ++position) {
        const LevelData& level = levels[position];
        const std::string name = file + ": level " + to_string(level.id);
        // An empty reason means playable. A level with 3 columns and 21 rows gives "has a 3 x 21
        // board ...", which the message below continues after the position.
        const std::string unplayable = WhyUnplayable(level);
        if (!unplayable.empty()) {
            log.Error(name + " at position " + to_string(position) + " " + unplayable + "; it cannot be played");
        } else if (level.id != static_cast<int>(position)) {
            log.Warning(file + ": the level at position " + to_string(position) + " has id " + to_string(level.id) +
                        "; the game goes by the position");
        }
        // Independent of the checks above, so one level can be reported twice, for example for its
        // board and for its mode.
        if (level.mode != mode) {
            log.Warning(name + " has mode " + to_string(level.mode) + " in a list of mode " + to_string(mode));
        }
    }
}

}  // namespace tessaly
