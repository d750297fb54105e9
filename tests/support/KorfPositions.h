#pragma once
// Korf's 100 random 15-puzzle positions (tests/data/korf100.txt) with their
// published optimal lengths, turned to the game's solved layout. The table's
// solved position has the blank top left; turning the board half a turn and
// renumbering tile t as 16 - t gives the game's layout (1 to 15, blank bottom
// right) and keeps every solution length.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solver/Position.h"

namespace tessaly::testing {

struct KorfPosition {
    int number = 0;
    int optimalMoves = 0;
    solver::Position position;
};

inline std::vector<KorfPosition> ReadKorfPositions(const std::string& file) {
    std::vector<KorfPosition> positions;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        KorfPosition entry;
        entry.position = {4, 4, std::vector<int>(16)};
        fields >> entry.number >> entry.optimalMoves;
        for (int cell = 0; cell < 16; ++cell) {
            int tile = 0;
            fields >> tile;
            entry.position.tiles[15 - cell] = tile == 0 ? 0 : 16 - tile;
        }
        if (fields) positions.push_back(entry);
    }
    return positions;
}

}  // namespace tessaly::testing
