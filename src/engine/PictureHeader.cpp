#include "engine/PictureHeader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace engine {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Reads big- or little-endian numbers at checked offsets.
class ByteReader {
public:
    ByteReader(Bytes bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    std::optional<std::uint32_t> Read(std::size_t offset, std::size_t size) const {
        if (offset > bytes_.size() || size > bytes_.size() - offset) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint8_t byte = bytes_[bigEndian_ ? offset + i : offset + size - 1 - i];
            value = (value << 8) | byte;
        }
        return value;
    }
    std::optional<std::uint32_t> U16(std::size_t offset) const { return Read(offset, 2); }
    std::optional<std::uint32_t> U32(std::size_t offset) const { return Read(offset, 4); }

private:
    Bytes bytes_;
    bool bigEndian_;
};

bool StartsWith(Bytes bytes, std::span<const std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 6> kExifPrefix{'E', 'x', 'i', 'f', 0, 0};

// A PNG: the size from IHDR, complete when the chunks lead to IEND.
PictureHeader ReadPng(Bytes bytes) {
    PictureHeader header;
    header.format = PictureFormat::Png;
    const ByteReader reader(bytes, true);
    constexpr std::array<std::uint8_t, 4> kIhdr{'I', 'H', 'D', 'R'};
    if (!StartsWith(bytes.subspan(std::min<std::size_t>(12, bytes.size())), kIhdr)) return header;
    const auto width = reader.U32(16);
    const auto height = reader.U32(20);
    if (!width || !height) return header;
    // Sizes past 2^31 are not pictures anyone can open; they read as too large.
    header.width = static_cast<int>(std::min<std::uint32_t>(*width, 0x7FFFFFFF));
    header.height = static_cast<int>(std::min<std::uint32_t>(*height, 0x7FFFFFFF));
    std::size_t at = kPngSignature.size();
    while (const auto length = reader.U32(at)) {
        constexpr std::array<std::uint8_t, 4> kIend{'I', 'E', 'N', 'D'};
        if (StartsWith(bytes.subspan(std::min(at + 4, bytes.size())), kIend)) {
            header.complete = true;
            break;
        }
        // Length, type, data and checksum.
        const std::size_t next = at + 12 + static_cast<std::size_t>(*length);
        if (next <= at || next > bytes.size()) break;
        at = next;
    }
    return header;
}

// Markers that carry a frame's size: SOF0 to SOF15 except DHT (C4), JPG (C8) and DAC (CC).
bool IsStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM, the restarts, SOI.
bool StandsAlone(std::uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }

// Complete when an end-of-image marker follows the scan: inside the coded data
// a 0xFF byte is always followed by 0x00 or a restart marker, so FF D9 is the real end.
bool HasEndAfter(Bytes bytes, std::size_t scanStart) {
    for (std::size_t i = scanStart; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xD9) return true;
    }
    return false;
}

// A JPEG: its segments up to the first scan, for the frame's size and the Exif orientation.
PictureHeader ReadJpeg(Bytes bytes) {
    PictureHeader header;
    header.format = PictureFormat::Jpeg;
    const ByteReader reader(bytes, true);
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xFF) return header;  // not a marker where one must be
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (StandsAlone(marker)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9) return header;  // ended before any scan
        const auto length = reader.U16(at + 2);
        if (!length || *length < 2) return header;
        const std::size_t payload = at + 4;
        const std::size_t end = at + 2 + *length;
        if (end > bytes.size()) return header;
        const Bytes segment = bytes.subspan(payload, end - payload);
        if (marker == 0xE1 && StartsWith(segment, kExifPrefix)) {
            header.orientation = ExifOrientation(segment.subspan(kExifPrefix.size()));
        } else if (IsStartOfFrame(marker) && header.width == 0) {
            const ByteReader frame(segment, true);
            header.height = static_cast<int>(frame.U16(1).value_or(0));
            header.width = static_cast<int>(frame.U16(3).value_or(0));
        } else if (marker == 0xDA) {
            header.complete = HasEndAfter(bytes, end);
            return header;
        }
        at = end;
    }
    return header;
}

}  // namespace

int ExifOrientation(std::span<const std::uint8_t> tiff) {
    if (tiff.size() < 8) return 1;
    const bool bigEndian = tiff[0] == 'M' && tiff[1] == 'M';
    if (!bigEndian && !(tiff[0] == 'I' && tiff[1] == 'I')) return 1;
    const ByteReader reader(tiff, bigEndian);
    if (reader.U16(2) != 42u) return 1;
    const auto directory = reader.U32(4);
    if (!directory) return 1;
    const auto entries = reader.U16(*directory);
    if (!entries) return 1;
    constexpr std::uint32_t kOrientationTag = 0x0112;
    constexpr std::uint32_t kShortType = 3;
    for (std::uint32_t i = 0; i < *entries; ++i) {
        const std::size_t entry = static_cast<std::size_t>(*directory) + 2 + 12 * static_cast<std::size_t>(i);
        const auto tag = reader.U16(entry);
        if (!tag) return 1;
        if (*tag != kOrientationTag) continue;
        if (reader.U16(entry + 2) != kShortType || reader.U32(entry + 4) != 1u) return 1;
        const std::uint32_t value = reader.U16(entry + 8).value_or(1);
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}

PictureHeader ReadPictureHeader(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, kPngSignature)) return ReadPng(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ReadJpeg(bytes);
    return {};
}

}  // namespace engine
