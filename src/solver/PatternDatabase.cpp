/*
 * Builds, stores and looks up tables of the fewest moves that a group of 4 x 4 tiles needs to get
 * home, counting only moves of that group's own tiles. Because the groups share no tile, their
 * entries can be added without counting a move twice, and the sum never exceeds the true solution
 * length. The same tables are read again for the board reflected in its diagonal, and the larger
 * sum is the estimate. A search calls Start once for its first position and then Moved for each
 * step, which looks up only the entries the moved tile can change.
 */
#include "solver/PatternDatabase.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "solver/Neighbours.h"

namespace tessaly::solver {

namespace {

// Marks a state the walk has not reached, so no real move count may be 255; Read refuses tables
// that contain it.
constexpr uint8_t kUnreached = 0xFF;
constexpr char kMagic[8] = {'T', 'S', 'L', 'Y', 'P', 'D', 'B', '1'};

// With 3 tiles this is 16 * 15 * 14 = 3360, with 6 tiles 5,765,760.
size_t PlacementCount(size_t tileCount) {
    size_t count = 1;
    for (size_t i = 0; i < tileCount; ++i) count *= kFourByFourCells - i;
    return count;
}

// A placement of k distinct cells as a number below 16 * 15 * ... * (16 - k + 1):
// each cell counted among the cells not yet taken. (Counting the smaller cells
// taken before by comparison beats a bit count where the processor has none.)
uint32_t RankPlacement(const uint8_t* cells, size_t count) {
    // For cells 5, 2, 7 the digits are 5, 2 and 7 - 2 = 5, as two taken cells lie below 7. The
    // rank is (5 * 15 + 2) * 14 + 5 = 1083.
    uint32_t rank = 0;
    for (size_t i = 0; i < count; ++i) {
        uint32_t takenBelow = 0;
        for (size_t j = 0; j < i; ++j) takenBelow += cells[j] < cells[i];
        rank = rank * static_cast<uint32_t>(kFourByFourCells - i) + (cells[i] - takenBelow);
    }
    return rank;
}

void UnrankPlacement(uint32_t rank, size_t count, uint8_t* cells) {
    std::array<uint32_t, kFourByFourCells> digits{};
    // The last digit was added last, so it comes off first: 1083 gives 5 (modulo 14), then 2
    // (modulo 15), then 5 (modulo 16).
    for (size_t i = count; i-- > 0;) {
        digits[i] = rank % static_cast<uint32_t>(kFourByFourCells - i);
        rank /= static_cast<uint32_t>(kFourByFourCells - i);
    }
    uint32_t taken = 0;
    for (size_t i = 0; i < count; ++i) {
        // The digit counts free cells only. With 5 and 2 taken, digit 5 skips the free cells 0, 1,
        // 3, 4 and 6 and lands on cell 7.
        uint32_t free = digits[i];
        int cell = 0;
        for (;; ++cell) {
            if (taken & (1u << cell)) continue;
            if (free == 0) break;
            --free;
        }
        cells[i] = static_cast<uint8_t>(cell);
        taken |= 1u << cell;
    }
}

// The cell's image in the main diagonal: row and column swapped. The gap's home,
// the last cell, is on the diagonal, so the solved board reflects into itself.
constexpr uint8_t MirrorCell(int cell) { return static_cast<uint8_t>(cell % 4 * 4 + cell / 4); }

// The tile whose home is the reflection of this tile's home.
constexpr int MirrorTile(int tile) { return MirrorCell(tile - 1) + 1; }

}  // namespace

// The cells must come in the order of tiles_, since the rank depends on it.
uint8_t PatternDatabase::MovesOfPlacement(const uint8_t* cellsOfTiles) const {
    return moves_[RankPlacement(cellsOfTiles, tiles_.size())];
}

uint32_t PatternDatabase::IndexOf(const CellsOfTiles& cells) const {
    std::array<uint8_t, kFourByFourCells> placement{};
    for (size_t i = 0; i < tiles_.size(); ++i) placement[i] = cells[tiles_[i]];
    return RankPlacement(placement.data(), tiles_.size());
}

// A breadth-first walk over (placement, gap cell) states, layer by layer. Moving
// the gap past a tile outside the pattern costs nothing, so each layer first
// spreads over the gap's free region; moving a pattern tile costs one and fills
// the next layer. The entry kept per placement is the best over gap cells.
PatternDatabase PatternDatabase::Generate(std::vector<int> tiles) {
    const size_t count = tiles.size();
    const size_t placements = PlacementCount(count);
    const GridNeighbours grid(4, 4);
    // One byte for each placement and gap cell: a group of 6 tiles needs 5,765,760 * 16 bytes,
    // about 92 MB, while the table is generated.
    std::vector<uint8_t> states(placements * kFourByFourCells, kUnreached);

    std::array<uint8_t, kFourByFourCells> home{};
    for (size_t i = 0; i < count; ++i) home[i] = static_cast<uint8_t>(tiles[i] - 1);
    // The walk runs backwards from the solved board, with the gap in cell 15. Moves can be undone,
    // so the distance from home is also the distance to it.
    states[RankPlacement(home.data(), count) * kFourByFourCells + (kFourByFourCells - 1)] = 0;

    for (int depth = 0;; ++depth) {
        bool reachedNext = false;
        for (uint32_t placement = 0; placement < placements; ++placement) {
            uint8_t* row = &states[size_t{placement} * kFourByFourCells];
            // Skips placements with no state in this layer before paying for the unranking.
            if (std::memchr(row, depth, kFourByFourCells) == nullptr) continue;
            std::array<uint8_t, kFourByFourCells> cells{};
            UnrankPlacement(placement, count, cells.data());
            std::array<int8_t, kFourByFourCells> tileInCell;
            // Holds the tile's index within the group, not its number; -1 marks a cell the gap can
            // enter for nothing.
            tileInCell.fill(-1);
            for (size_t i = 0; i < count; ++i) tileInCell[cells[i]] = static_cast<int8_t>(i);

            // Shared by all starts of this placement, so each connected region of gap cells is
            // walked once per layer.
            uint32_t expanded = 0;
            std::array<uint8_t, kFourByFourCells> stack{};
            for (int start = 0; start < kFourByFourCells; ++start) {
                if (row[start] != depth || (expanded & (1u << start))) continue;
                int top = 0;
                stack[top++] = static_cast<uint8_t>(start);
                expanded |= 1u << start;
                while (top > 0) {
                    const int gap = stack[--top];
                    for (int next : grid.Of(gap)) {
                        const int tile = tileInCell[next];
                        if (tile < 0) {
                            // The cell may already hold depth + 1, written by another placement
                            // earlier in this layer. Reaching it for free is cheaper, so the value
                            // is lowered.
                            if (row[next] > depth || row[next] == kUnreached) row[next] = static_cast<uint8_t>(depth);
                            if (!(expanded & (1u << next))) {
                                expanded |= 1u << next;
                                stack[top++] = static_cast<uint8_t>(next);
                            }
                            continue;
                        }
                        // The group's tile slides from next into the gap, which leaves the gap in
                        // next.
                        std::array<uint8_t, kFourByFourCells> moved = cells;
                        moved[tile] = static_cast<uint8_t>(gap);
                        uint8_t& entry = states[size_t{RankPlacement(moved.data(), count)} * kFourByFourCells + next];
                        // No comparison is needed: a state that has been reached holds at most
                        // depth + 1 already.
                        if (entry == kUnreached) {
                            entry = static_cast<uint8_t>(depth + 1);
                            reachedNext = true;
                        }
                    }
                }
            }
        }
        if (!reachedNext) break;
    }

    PatternDatabase database;
    database.tiles_ = std::move(tiles);
    database.moves_.resize(placements);
    for (size_t placement = 0; placement < placements; ++placement) {
        const uint8_t* row = &states[placement * kFourByFourCells];
        // The lookup does not know the gap's cell, so the smallest count is kept; a larger one
        // could overestimate and cost the search its optimal result. Gap cells covered by a tile
        // of the group are still 255 and lose here.
        database.moves_[placement] = *std::min_element(row, row + kFourByFourCells);
    }
    return database;
}

// The tiles are written in their stored order, because the table is indexed by that order and
// would be misread under another.
void PatternDatabase::Write(std::ostream& out) const {
    out.put(static_cast<char>(tiles_.size()));
    for (int tile : tiles_) out.put(static_cast<char>(tile));
    out.write(reinterpret_cast<const char*>(moves_.data()), static_cast<std::streamsize>(moves_.size()));
}

std::optional<PatternDatabase> PatternDatabase::Read(std::istream& in) {
    const int count = in.get();
    // Checked before the table is allocated: 7 tiles already mean 57,657,600 bytes.
    if (!in || count <= 0 || count > 7) return std::nullopt;
    PatternDatabase database;
    for (int i = 0; i < count; ++i) {
        const int tile = in.get();
        if (!in || tile < 1 || tile >= kFourByFourCells) return std::nullopt;
        database.tiles_.push_back(tile);
    }
    database.moves_.resize(PlacementCount(static_cast<size_t>(count)));
    in.read(reinterpret_cast<char*>(database.moves_.data()), static_cast<std::streamsize>(database.moves_.size()));
    // A short read sets the stream's fail state. An unreached entry is refused too, as the search
    // would take it for a real count of 255 moves.
    if (!in || std::find(database.moves_.begin(), database.moves_.end(), kUnreached) != database.moves_.end()) {
        return std::nullopt;
    }
    return database;
}

std::vector<std::vector<int>> AdditivePatternDatabases::StandardPartition() {
    // Each tile from 1 to 15 appears once. The groups of 6, 6 and 3 tiles take 5,765,760 +
    // 5,765,760 + 3360 table bytes.
    return {{1, 5, 6, 9, 10, 13}, {7, 8, 11, 12, 14, 15}, {2, 3, 4}};
}

// The groups must cover all the tiles 1 to 15 without overlap: a shared tile would have its moves
// counted twice, and a missing one would leave -1 as an index in Moved.
AdditivePatternDatabases AdditivePatternDatabases::Generate(const std::vector<std::vector<int>>& partition) {
    AdditivePatternDatabases databases;
    for (const auto& tiles : partition) databases.parts_.push_back(PatternDatabase::Generate(tiles));
    databases.IndexTiles();
    return databases;
}

void AdditivePatternDatabases::IndexTiles() {
    partOfTile_.fill(-1);
    mirroredPartOfTile_.fill(-1);
    for (size_t part = 0; part < parts_.size(); ++part) {
        for (int tile : parts_[part].Tiles()) {
            partOfTile_[tile] = static_cast<int8_t>(part);
            // Records which group's reflected lookup reads a tile. Tile 2 has its home in cell 1,
            // which reflects to cell 4, the home of tile 5; so when tile 5 moves, the reflected
            // entry of tile 2's group changes.
            mirroredPartOfTile_[MirrorTile(tile)] = static_cast<int8_t>(part);
        }
    }
}

// In the reflected position, tile t stands where the mirror tile of t stands, reflected.
uint8_t AdditivePatternDatabases::MirroredMoves(size_t part, const CellsOfTiles& cells) const {
    const std::vector<int>& tiles = parts_[part].Tiles();
    std::array<uint8_t, kFourByFourCells> placement{};
    // The group 2, 3, 4 is looked up with the reflected cells of tiles 5, 9 and 13.
    for (size_t i = 0; i < tiles.size(); ++i) placement[i] = MirrorCell(cells[MirrorTile(tiles[i])]);
    return parts_[part].MovesOfPlacement(placement.data());
}

AdditivePatternDatabases::Scores AdditivePatternDatabases::Start(const CellsOfTiles& cells) const {
    Scores scores;
    for (size_t part = 0; part < parts_.size(); ++part) {
        scores.parts[part] = parts_[part].Moves(cells);
        scores.mirroredParts[part] = MirroredMoves(part, cells);
        scores.sum += scores.parts[part];
        scores.mirroredSum += scores.mirroredParts[part];
    }
    // Neither sum overestimates, so the larger one does not either. In generated tables only the
    // home placement scores 0, so a total of 0 means every tile is home, which the search relies
    // on to stop.
    scores.total = std::max(scores.sum, scores.mirroredSum);
    return scores;
}

AdditivePatternDatabases::Scores AdditivePatternDatabases::Moved(const Scores& before, const CellsOfTiles& cells,
                                                                 int tile, int, int) const {
    // The cells must already show the position after the move, while before holds the scores from
    // ahead of it. A tile belongs to one group in each view, so one entry per sum is replaced: if
    // it falls from 12 to 11, the sum drops by 1.
    Scores scores = before;
    const int part = partOfTile_[tile];
    const uint8_t moves = parts_[part].Moves(cells);
    scores.sum += moves - scores.parts[part];
    scores.parts[part] = moves;
    const int mirroredPart = mirroredPartOfTile_[tile];
    const uint8_t mirroredMoves = MirroredMoves(static_cast<size_t>(mirroredPart), cells);
    scores.mirroredSum += mirroredMoves - scores.mirroredParts[mirroredPart];
    scores.mirroredParts[mirroredPart] = mirroredMoves;
    scores.total = std::max(scores.sum, scores.mirroredSum);
    return scores;
}

void AdditivePatternDatabases::Write(std::ostream& out) const {
    out.write(kMagic, sizeof kMagic);
    out.put(static_cast<char>(parts_.size()));
    for (const auto& part : parts_) part.Write(out);
}

std::optional<AdditivePatternDatabases> AdditivePatternDatabases::Read(std::istream& in) {
    char magic[sizeof kMagic] = {};
    in.read(magic, sizeof magic);
    // The mark is compared by length, as it has no terminating zero.
    if (!in || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return std::nullopt;
    const int count = in.get();
    if (!in || count <= 0 || count > kMaxParts) return std::nullopt;
    AdditivePatternDatabases databases;
    std::vector<int> covered;
    for (int i = 0; i < count; ++i) {
        std::optional<PatternDatabase> part = PatternDatabase::Read(in);
        if (!part) return std::nullopt;
        // The tiles are copied out before the part is moved from on the next line.
        covered.insert(covered.end(), part->Tiles().begin(), part->Tiles().end());
        databases.parts_.push_back(std::move(*part));
    }
    std::sort(covered.begin(), covered.end());
    std::vector<int> all(kFourByFourCells - 1);
    std::iota(all.begin(), all.end(), 1);
    // Equality with 1 to 15 rules out missing and repeated tiles together: a tile in two groups
    // would make the sorted list differ.
    if (covered != all) return std::nullopt;
    // The tile indexes are not in the file, so they are rebuilt before Moved can use them.
    databases.IndexTiles();
    return databases;
}

}  // namespace tessaly::solver
