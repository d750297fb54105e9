#pragma once
// Writes the JSON index of a sprite atlas in the format the game reads:
// {"texture": "...", "sprites": [{"name", "x", "y", "w", "h", "border"?}, ...]}.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace tessaly::paint {

inline void writeAtlasIndex(const std::filesystem::path& indexFile, const std::string& textureName,
                            const nlohmann::ordered_json& sprites) {
    const nlohmann::ordered_json index = {{"texture", textureName}, {"sprites", sprites}};
    std::ofstream out(indexFile, std::ios::binary | std::ios::trunc);
    out << index.dump(2) << '\n';
    out.close();
    if (!out) throw std::runtime_error("cannot write " + indexFile.string());
}

}  // namespace tessaly::paint
