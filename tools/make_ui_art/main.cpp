// Paints the UI sprite sheet, ui.png, and its index, ui.json, into the folder given on the
// command line.

#include <exception>
#include <filesystem>
#include <iostream>

#include "Artwork.h"
#include "SpriteSheet.h"

namespace {

// Wide enough for the logo; the sheet then comes out roughly square.
constexpr int kSheetWidth = 1280;

}  // namespace

int main(int argc, char** argv) {
    using namespace tessaly::uiart;
    if (argc != 2) {
        std::cerr << "usage: tessaly_make_ui_art OUTDIR\n";
        return 1;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        SpriteSheet sheet(kSheetWidth);
        for (const SpriteRecipe& recipe : uiSprites()) {
            Layer layer(recipe.width, recipe.height);
            recipe.paint(layer);
            sheet.add(recipe.name, layer.toImage(), recipe.border);
        }
        sheet.save(folder, "ui.png", "ui.json");
    } catch (const std::exception& error) {
        std::cerr << "tessaly_make_ui_art: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
