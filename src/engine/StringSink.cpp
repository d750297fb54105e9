/*
 * Gives SDL a stream whose callbacks append to the caller's string. The stream holds a bare
 * pointer to that string, so the string must outlive it and stay where it is until the close.
 */
#include "engine/StringSink.h"

#include <SDL.h>

namespace engine {

SDL_RWops* StringSink(std::string& bytes) {
    SDL_RWops* sink = SDL_AllocRW();
    if (sink == nullptr) return nullptr;
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->hidden.unknown.data1 = &bytes;
    sink->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    sink->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto end = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        // Writes only append, so the position is always the end. A zero offset from there gives
        // the length, as SDL_RWtell asks; real moves fail with -1.
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? end : -1;
    };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    sink->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return sink;
}

}  // namespace engine
