// Writes the 4 x 4 pattern databases the best-solution search reads:
// make_solver_tables OUTPUT_DIR  ->  OUTPUT_DIR/fifteen.pdb

#include <filesystem>
#include <fstream>
#include <iostream>

#include "solver/PatternDatabase.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_solver_tables OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const auto databases = tessaly::solver::AdditivePatternDatabases::Generate(
        tessaly::solver::AdditivePatternDatabases::StandardPartition());
    const std::filesystem::path file = folder / "fifteen.pdb";
    // Writing under a temporary name means that a run stopped partway leaves an earlier
    // fifteen.pdb as it was.
    const std::filesystem::path partial = folder / "fifteen.pdb.partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        databases.Write(out);
        if (!out) {
            std::cerr << "make_solver_tables: cannot write " << partial << "\n";
            return 1;
        }
    }
    // The stream's scope has ended, so the file is closed before it is renamed. Both names are in
    // the same folder, and an existing fifteen.pdb is replaced.
    std::filesystem::rename(partial, file);
    return 0;
}
