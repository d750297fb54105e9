// Paints the level pictures and their preview atlas into the folder given on the command line.

#include "paint/Canvas.h"
#include "paint/PngFile.h"
#include "PreviewAtlas.h"
#include "Scenes.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using namespace tessaly::pictures;
    if (argc != 2) {
        std::cerr << "usage: tessaly_make_pictures OUTDIR\n";
        return 1;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        PreviewAtlas previews;
        const auto& scenes = levelPictures();
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const std::string name = std::to_string(i + 1) + "a";
            Canvas canvas(kPictureSize, kPictureSize);
            scenes[i](canvas);
            const Image picture = canvas.toImage();
            savePng(picture, folder / (name + ".png"));
            previews.add(name, picture);
        }
        previews.save(folder, "previews.png", "previews.json");
    } catch (const std::exception& error) {
        std::cerr << "tessaly_make_pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
