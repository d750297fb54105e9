// Any history of solves, as a damaged or edited preferences file may hold it,
// sorted into the statistics screen's groups, figured, charted and exported:
// every solve the history reads back is counted in exactly one group, every
// chart stays within its hundred solves and its histogram counts them all,
// and the exported table reads back as CSV with one row per solve.
//
// The input is a list of solves, each a kind (one byte), a size (two bytes),
// a time (eight bytes), tile slides and line moves (two bytes each), a level
// (one byte) and a few moves (a count, then a cell and a time each).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "core/SolveHistory.h"
#include "core/SolveStatistics.h"
#include "core/SolvesCsv.h"
#include "engine/MemoryPreferenceStore.h"
#include "support/CsvReader.h"
#include "ui/SolveCharts.h"

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::int64_t Int64() {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = value << 8 | Byte();
        return static_cast<std::int64_t>(value);
    }
    int Int16() { return Byte() << 8 | Byte(); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The solved board of the size in its stored text form, "3x3:1,2,3/4,5,6/7,8,0".
std::string SolvedBoardText(int columns, int rows) {
    std::string text = std::to_string(columns) + "x" + std::to_string(rows) + ":";
    for (int cell = 0; cell < columns * rows; ++cell) {
        if (cell > 0) text += cell % columns == 0 ? "/" : ",";
        text += std::to_string(cell + 1 == columns * rows ? 0 : cell + 1);
    }
    return text;
}

tessaly::SolveRecord SolveFrom(Bytes& bytes) {
    static const char* const kKinds[] = {"free", "daily", "level", "", "mystery"};
    static const char* const kLevels[] = {"", "1:0", "2:17", "3:5", "9:1", "x", "2:"};
    tessaly::SolveRecord solve;
    solve.kind = kKinds[bytes.Byte() % 5];
    solve.columns = bytes.Byte() % 16;
    solve.rows = bytes.Byte() % 16;
    solve.timeMs = bytes.Int64();
    solve.tileSlides = bytes.Int16() - 100;
    solve.lineMoves = bytes.Int16() - 100;
    const std::uint8_t level = bytes.Byte();
    solve.level = kLevels[level % 7];
    solve.tileMode = level / 7 % 4;
    solve.finishedAtMs = solve.timeMs ^ 0x5DEECE66DLL;
    solve.startBoard = SolvedBoardText(std::max(solve.columns, 1), std::max(solve.rows, 1));
    std::int64_t atMs = 0;
    for (int move = bytes.Byte() % 4; move > 0; --move) {
        atMs += bytes.Byte();
        solve.moves.push_back({{bytes.Byte() % 15, bytes.Byte() % 15}, atMs});
    }
    return solve;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::MemoryPreferenceStore store;
    tessaly::SolveHistory history(store);
    Bytes bytes(data, size);
    while (!bytes.Empty()) history.Add(SolveFrom(bytes));

    const std::vector<tessaly::SolveRecord> solves = history.All();
    const tessaly::SolveStatistics statistics(solves);
    std::size_t counted = 0;
    for (const tessaly::SolveGroup& group : statistics.Groups()) {
        const std::vector<tessaly::SolveRecord> members = statistics.SolvesOf(group);
        const tessaly::GroupFigures figures = statistics.FiguresOf(group);
        FUZZ_CHECK(figures.solves == static_cast<int>(members.size()) && !members.empty(), "a group counts its solves");
        FUZZ_CHECK(figures.totalTimeMs >= 0, "time played never runs backwards");
        FUZZ_CHECK(!figures.personalBests.empty() && figures.averages.best == figures.personalBests.back().timeMs,
                   "the last personal best is the best single");
        counted += members.size();

        const tessaly::Chart times = tessaly::TimesChart(members);
        for (const tessaly::ChartLine& line : times.lines) {
            FUZZ_CHECK(line.values.size() == std::min(members.size(), tessaly::kChartedSolves), "a hundred at most");
        }
        FUZZ_CHECK(times.y.ticks.size() <= 5 && times.x.ticks.size() <= 6, "the axes keep their few ticks");
        int binned = 0;
        for (const tessaly::HistogramBin& bin : tessaly::HistogramChart(members).bars) binned += bin.count;
        FUZZ_CHECK(binned == static_cast<int>(members.size()), "the histogram counts every solve once");
        tessaly::MovesPerSecondChart(members);
    }
    FUZZ_CHECK(counted == solves.size(), "every solve is in exactly one group");

    const auto table = test_support::ReadCsv(tessaly::SolvesToCsv(solves));
    FUZZ_CHECK(table && table->size() == solves.size() + 1, "the export reads back, a row a solve");
    return 0;
}
