// Composes every sound the game plays and writes them as WAV files into the folder given on
// the command line. Run by the build; the output is the same, byte for byte, on every run.

#include <exception>
#include <filesystem>
#include <iostream>

#include "Mastering.h"
#include "Pieces.h"
#include "WavFile.h"

namespace {

using namespace tessaly::sounds;

// A short sound, the file it goes to and how loud its loudest moment is, in dB below full
// scale. The sounds heard on every move sit lower so they never tire the ear.
struct ShortSound {
    const char* fileName;
    Signal (*compose)();
    double peakDecibels;
};

constexpr ShortSound kShortSounds[] = {
    {"bg_win.wav", composeWinJingle, -3.0},
    {"bg_lose.wav", composeLoseJingle, -4.0},
    {"eff_slide.wav", makeSlideSound, -6.0},
    {"eff_button.wav", makeButtonSound, -3.0},
    {"eff_hint.wav", makeHintSound, -3.0},
    {"eff_shuffle.wav", makeShuffleSound, -3.0},
    {"eff_undo.wav", makeUndoSound, -3.0},
    {"eff_move.wav", makeMoveSound, -4.0},
    {"eff_tile_click.wav", makeTileClickSound, -6.0},
    {"eff_refuse.wav", makeRefuseSound, -9.0},
};

void writeAll(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    writeWav(folder / "bg_music.wav", composeBackgroundMusic());
    for (const ShortSound& sound : kShortSounds) {
        Signal samples = sound.compose();
        scaleToPeak(samples, sound.peakDecibels);
        writeWav(folder / sound.fileName, samples);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "tessaly_make_sounds") << " OUTDIR\n";
        return 2;
    }
    try {
        writeAll(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "tessaly_make_sounds: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
