#pragma once

#include <filesystem>

#include "Image.h"

namespace tessaly::paint {

// Writes `image` as a PNG file; throws std::runtime_error with the reason if it cannot.
void savePng(const Image& image, const std::filesystem::path& file);

}  // namespace tessaly::paint
