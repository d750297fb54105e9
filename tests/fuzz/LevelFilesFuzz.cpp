// Any text as a level file or the time table: loading never crashes, every
// level the loader lets through builds a board, and no number overflows.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "core/Board.h"
#include "engine/Log.h"
#include "levels/OperationLevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessaly::OperationLevelData;
    engine::Log log;
    log.SetEcho(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    OperationLevelData::LevelsTimeDataStringConvertLevelTimeWrapper(text, log);
    for (auto convert : {&OperationLevelData::LevelsMode1StringConvertLevelMode1Wrapper,
                         &OperationLevelData::LevelsMode2StringConvertLevelMode2Wrapper,
                         &OperationLevelData::LevelsMode3StringConvertLevelMode3Wrapper}) {
        for (const tessaly::LevelData& level : convert(text, log, "fuzz").LevelDataList) {
            if (!tessaly::IsPlayable(level)) continue;
            const tessaly::Board board(level.col, level.row);
            FUZZ_CHECK(board.CellCount() == level.col * level.row, "a playable level builds its whole board");
            FUZZ_CHECK(board.IsSolved(), "a new board starts solved");
        }
    }
    return 0;
}
