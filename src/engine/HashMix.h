#pragma once
// Small helpers for hashing plain values together.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

// Folds `value` into `seed` (the boost hash_combine mix).
inline void HashMix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// The bits of a 32-bit value (std::bit_cast is missing from the browser build's library).
template <typename T>
std::uint32_t BitsOf(const T& value) {
    static_assert(sizeof(T) == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace engine
