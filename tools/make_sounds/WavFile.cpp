/*
 * Builds a complete WAV file in memory, header first and samples after, then writes it to disk in
 * one go. Both public overloads reduce their sound to a list of channel pointers and a frame count
 * for writeChannels, which does the size check, the header and the file handling. Because the
 * sizes in the header are computed before any sample is added, they must agree with what samples()
 * appends.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessaly::sounds {

namespace {

constexpr int kBitsPerSample = 16;

// Scaling by 32767 on both sides keeps the range symmetric: -1 becomes -32767, and 0.5 gives
// 16383.5, which rounds away from zero to 16384.
std::int16_t toPcm(float sample) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

// Bytes in the order the RIFF format wants them: little-endian, whatever the machine.
class ByteWriter {
public:
    // The array of five is four characters plus the terminator, which is left out of the file.
    void text(const char (&fourCharacters)[5]) { bytes_.insert(bytes_.end(), fourCharacters, fourCharacters + 4); }
    void u16(std::uint16_t value) {
        bytes_.push_back(static_cast<char>(value & 0xFF));
        bytes_.push_back(static_cast<char>(value >> 8));
    }
    void u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value & 0xFFFF));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    // The channels interleaved frame by frame, as 16-bit samples.
    void samples(const std::vector<const Signal*>& channels, std::size_t frames) {
        // Space is reserved once, then each channel fills its own slots: in stereo the right
        // channel starts at byte 2 and moves 4 bytes per frame. Every channel must hold at least
        // `frames` samples, as nothing here checks.
        const std::size_t start = bytes_.size();
        bytes_.resize(start + frames * channels.size() * 2);
        char* out = bytes_.data() + start;
        const std::size_t channelCount = channels.size();
        for (std::size_t c = 0; c < channelCount; ++c) {
            const float* in = channels[c]->data();
            char* to = out + 2 * c;
            for (std::size_t frame = 0; frame < frames; ++frame, to += 2 * channelCount) {
                const auto pcm = static_cast<std::uint16_t>(toPcm(in[frame]));
                to[0] = static_cast<char>(pcm & 0xFF);
                to[1] = static_cast<char>(pcm >> 8);
            }
        }
    }
    const std::vector<char>& bytes() const { return bytes_; }

private:
    std::vector<char> bytes_;
};

// `channels` points at one signal per channel, all of `frames` samples.
void writeChannels(const std::filesystem::path& file, const std::vector<const Signal*>& channels, std::size_t frames) {
    const auto channelCount = static_cast<std::uint16_t>(channels.size());
    const std::uint16_t blockAlign = channelCount * (kBitsPerSample / 8);
    const std::uint64_t dataBytes = static_cast<std::uint64_t>(frames) * blockAlign;
    // The limit leaves room for the 36 added to the RIFF size below, which must also fit in 32
    // bits. The product is 64-bit so that it cannot wrap before this test, and throwing here
    // leaves an existing file untouched.
    if (dataBytes > 0xFFFFFF00u) throw std::runtime_error("sound too long for a WAV file: " + file.string());

    ByteWriter out;
    out.text("RIFF");
    // Everything after this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header, plus the samples. One mono second has 88200 data bytes, so this holds 88236.
    out.u32(static_cast<std::uint32_t>(36 + dataBytes));
    out.text("WAVE");
    out.text("fmt ");
    out.u32(16);  // size of the PCM format block
    out.u16(1);   // uncompressed PCM
    out.u16(channelCount);
    out.u32(kSampleRate);
    out.u32(kSampleRate * blockAlign);
    out.u16(blockAlign);
    out.u16(kBitsPerSample);
    out.text("data");
    out.u32(static_cast<std::uint32_t>(dataBytes));
    out.samples(channels, frames);

    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(out.bytes().data(), static_cast<std::streamsize>(out.bytes().size()));
    // Closing flushes the buffer, so the check that follows catches a failed open, write or flush
    // alike.
    stream.close();
    if (!stream) throw std::runtime_error("could not write " + file.string());
}

}  // namespace

void writeWav(const std::filesystem::path& file, const Signal& mono) { writeChannels(file, {&mono}, mono.size()); }

void writeWav(const std::filesystem::path& file, const StereoSignal& stereo) {
    // Both channels are read for the left one's length, so a shorter right one would be read past
    // its end.
    if (stereo.left.size() != stereo.right.size())
        throw std::invalid_argument("stereo channels differ in length: " + file.string());
    writeChannels(file, {&stereo.left, &stereo.right}, stereo.left.size());
}

}  // namespace tessaly::sounds
