#pragma once
// file:// addresses, read without the HTTP client: only a regular file is
// opened, so that a pipe or a terminal named by a setting can never leave a
// reader waiting for a writer that never comes.

#include <string_view>

#include "engine/Http.h"

namespace engine {

// Whether the address starts with "file:" (in any case).
bool IsFileAddress(std::string_view url);

// Reads the file the address names, as an answer of 200 with its content, or an error saying why not.
HttpResponse ReadFileAddress(const HttpRequest& request);

}  // namespace engine
