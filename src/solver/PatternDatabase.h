#pragma once
// Pattern databases for the 4 x 4 board. One database covers a few tiles and
// holds, for every placement of just those tiles, the fewest moves *of those
// tiles* that bring them home while the others are free to move at no cost.
// Databases over disjoint tile sets can therefore be added and still never
// overestimate: the sum is the heuristic of the optimal 4 x 4 search.

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <vector>

namespace tessaly::solver {

inline constexpr int kFourByFourCells = 16;

// Where each tile stands, by tile number (entry 0 is the gap).
using CellsOfTiles = std::array<uint8_t, kFourByFourCells>;

class PatternDatabase {
public:
    // Walks back from solved over every placement of the tiles (1 to 15, up to 7 of them).
    static PatternDatabase Generate(std::vector<int> tiles);

    const std::vector<int>& Tiles() const { return tiles_; }
    // The number of placements, and so of entries.
    size_t Size() const { return moves_.size(); }
    // The placement's entry index, read from where its tiles stand.
    uint32_t IndexOf(const CellsOfTiles& cells) const;
    uint8_t MovesAt(uint32_t index) const { return moves_[index]; }
    uint8_t Moves(const CellsOfTiles& cells) const { return moves_[IndexOf(cells)]; }
    // The entry for the pattern's tiles standing in these cells, given in the order of Tiles().
    uint8_t MovesOfPlacement(const uint8_t* cellsOfTiles) const;

    void Write(std::ostream& out) const;
    // nullopt when the stream holds no well-formed database.
    static std::optional<PatternDatabase> Read(std::istream& in);

private:
    std::vector<int> tiles_;
    std::vector<uint8_t> moves_;
};

// Disjoint databases that together cover tiles 1 to 15. Each position is
// looked up twice: as it stands, and reflected in the main diagonal (which
// keeps the solved board and so every distance); the larger sum is the
// estimate. The reflection sees the tiles grouped another way, so it often
// knows more than the first look-up, at no cost in memory.
class AdditivePatternDatabases {
public:
    static constexpr int kMaxParts = 4;

    // The partition the game ships: six, six and three tiles.
    static std::vector<std::vector<int>> StandardPartition();
    static AdditivePatternDatabases Generate(const std::vector<std::vector<int>>& partition);

    // The estimate split by database, so one move updates only its tile's parts.
    struct Scores {
        int total = 0;                                   // the larger of the two sums
        int sum = 0;                                     // of parts
        int mirroredSum = 0;                             // of mirroredParts
        std::array<uint8_t, kMaxParts> parts{};          // the position as it stands
        std::array<uint8_t, kMaxParts> mirroredParts{};  // the position reflected
    };
    Scores Start(const CellsOfTiles& cells) const;
    Scores Moved(const Scores& before, const CellsOfTiles& cells, int tile, int from, int to) const;

    void Write(std::ostream& out) const;
    // nullopt when the stream is not a full partition of tiles 1 to 15.
    static std::optional<AdditivePatternDatabases> Read(std::istream& in);

private:
    void IndexTiles();
    // A part's entry for the reflected position, read from the position's own cells.
    uint8_t MirroredMoves(size_t part, const CellsOfTiles& cells) const;

    std::vector<PatternDatabase> parts_;
    std::array<int8_t, kFourByFourCells> partOfTile_{};
    // The part whose reflected look-up a tile's move changes: the part of the tile's mirror image.
    std::array<int8_t, kFourByFourCells> mirroredPartOfTile_{};
};

}  // namespace tessaly::solver
