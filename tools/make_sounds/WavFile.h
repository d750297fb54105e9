#pragma once
// Saving sounds as the 16-bit PCM WAV files the game loads.

#include <filesystem>

#include "Signal.h"

namespace tessaly::sounds {

// Writes a mono sound. Samples beyond [-1, 1] are clamped. Throws std::runtime_error when
// the file cannot be written.
void writeWav(const std::filesystem::path& file, const Signal& mono);

// Writes a stereo sound; both channels must be the same length.
void writeWav(const std::filesystem::path& file, const StereoSignal& stereo);

}  // namespace tessaly::sounds
