// Any bytes as the preferences file: the store opens it, or keeps a damaged
// file whole under a new name and starts a new one, or falls back to memory
// leaving the file exactly as it was; it never crashes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzCheck.h"
#include "engine/Log.h"
#include "engine/SqlitePreferenceStore.h"

namespace {

// Binary mode and the raw stream iterator keep every byte, whitespace included, so the result can
// be compared exactly with the input.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessaly-fuzz-prefs-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.sqlite";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    engine::Log log;
    log.SetEcho(false);
    bool saving = false;
    {
        engine::SqlitePreferenceStore store(file, log);
        saving = store.IsSaving();
        for (const engine::PreferenceEntry& entry : store.Entries()) store.GetString(entry.key);
        {
            engine::PreferenceTransaction together(store);
            store.SetInt("prefKeyHighestLevelMode1", 3);
            store.SetString("prefKeyUserData", "{}");
        }
        FUZZ_CHECK(store.GetInt("prefKeyHighestLevelMode1") == 3, "a write reads back at once");
    }
    const std::filesystem::path kept = folder / "prefs.sqlite.damaged";
    if (std::filesystem::exists(kept)) {
        FUZZ_CHECK(ReadAll(kept) == bytes, "a damaged file is kept whole under its new name");
    } else if (!saving) {
        FUZZ_CHECK(ReadAll(file) == bytes, "a file the store cannot use is left as it was");
    }
    std::filesystem::remove_all(folder);
    return 0;
}
