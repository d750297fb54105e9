// Any text mapped onto each record the game reads from JSON: nothing may
// crash, and whatever was read must write out and read back the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/JsonMapper.h"
#include "engine/Log.h"
#include "levels/LevelData.h"
#include "levels/UserData.h"

namespace {

template <class Record>
void MapAndRoundTrip(std::string_view text, engine::Log& log) {
    Record record;
    engine::json::FromJsonText(text, record, log, "fuzz");
    const std::string written = engine::json::ToJsonText(record);
    Record reread;
    FUZZ_CHECK(engine::json::FromJsonText(written, reread, log, "fuzz"), "what the mapper writes, it reads cleanly");
    FUZZ_CHECK(engine::json::ToJsonText(reread) == written, "a record reads back as it was written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log log;
    log.SetEcho(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    MapAndRoundTrip<tessaly::LevelDataWrapper>(text, log);
    MapAndRoundTrip<tessaly::LevelTimeWrapper>(text, log);
    MapAndRoundTrip<tessaly::UserData>(text, log);
    return 0;
}
