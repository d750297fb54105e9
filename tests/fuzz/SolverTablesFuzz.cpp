// Any bytes as the 4 x 4 solver's tables, which the page fetches over the
// network: they are read or refused, never crash the reader, and tables that
// are read cover every tile and rate the solved board zero moves away.

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "solver/PatternDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessaly::solver::AdditivePatternDatabases;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const std::optional<AdditivePatternDatabases> tables = AdditivePatternDatabases::Read(in);
    if (!tables) return 0;
    tessaly::solver::CellsOfTiles solved{};
    for (int tile = 1; tile < tessaly::solver::kFourByFourCells; ++tile) solved[tile] = static_cast<uint8_t>(tile - 1);
    solved[0] = tessaly::solver::kFourByFourCells - 1;
    FUZZ_CHECK(tables->Start(solved).total == 0, "the solved board is rated zero moves away");
    return 0;
}
