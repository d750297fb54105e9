#pragma once
// An SDL stream that appends whatever is written to a string, so SDL's
// encoders write into memory and the caller decides how the bytes reach a file.

#include <string>

struct SDL_RWops;

namespace engine {

// A write-only stream into `bytes`; it frees itself when closed.
SDL_RWops* StringSink(std::string& bytes);

}  // namespace engine
