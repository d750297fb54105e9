#pragma once
// Reading back what a headless display drew: the frame's bytes, one pixel, and
// whether a frame drawn only where it changed looks exactly like one drawn whole.

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"

namespace test_support {

// The frame so far as RGBA bytes, row by row.
inline std::vector<std::uint8_t> FramePixels(engine::Engine& engine) {
    SDL_Surface* frame = engine.GetDisplay()->GetRenderer().ReadPixels();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(frame->pitch) * static_cast<std::size_t>(frame->h));
    std::memcpy(bytes.data(), frame->pixels, bytes.size());
    SDL_FreeSurface(frame);
    return bytes;
}

// How many bytes of the frame as it stands differ from the same frame drawn
// whole and plainly: every picture blended, none copied from a flattened picture.
inline int DifferenceFromWholeRedraw(engine::Engine& engine) {
    const std::vector<std::uint8_t> drawn = FramePixels(engine);
    engine::Renderer& renderer = engine.GetDisplay()->GetRenderer();
    renderer.FlattenPictures(false);
    engine.DrawWholeFrame();
    renderer.FlattenPictures(true);
    const std::vector<std::uint8_t> whole = FramePixels(engine);
    int differences = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) differences += drawn[i] != whole[i];
    return differences;
}

}  // namespace test_support
