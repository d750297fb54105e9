#pragma once
// Solving a 3 x 3 board the way a player would, by tapping tiles next to the
// gap: the shortest list of taps, and the script that taps them in the game.

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

using Board = std::array<int, 9>;  // row by row, 0 for the gap

// The shortest list of tiles to tap (each next to the gap) that solves a 3 x 3 board.
inline std::vector<int> Solve(const Board& start) {
    const Board solved = {1, 2, 3, 4, 5, 6, 7, 8, 0};
    std::map<Board, std::pair<Board, int>> cameFrom;  // board -> (previous board, tile tapped)
    std::queue<Board> open;
    open.push(start);
    cameFrom[start] = {start, 0};
    while (!open.empty()) {
        const Board board = open.front();
        open.pop();
        if (board == solved) break;
        const int gap = static_cast<int>(std::find(board.begin(), board.end(), 0) - board.begin());
        for (int step : {-3, 3, -1, 1}) {
            const int tile = gap + step;
            if (tile < 0 || tile >= 9 || ((step == -1 || step == 1) && tile / 3 != gap / 3)) continue;
            Board next = board;
            std::swap(next[gap], next[tile]);
            if (cameFrom.emplace(next, std::make_pair(board, board[tile])).second) open.push(next);
        }
    }
    std::vector<int> taps;
    if (!cameFrom.contains(solved)) return taps;
    for (Board at = solved; at != start; at = cameFrom[at].first) taps.insert(taps.begin(), cameFrom[at].second);
    return taps;
}

// The board a dump shows ("board" / "cells"), row by row.
inline Board DumpedBoard(const nlohmann::json& dump) {
    Board board{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) board[row * 3 + column] = dump.at("board").at("cells")[row][column];
    }
    return board;
}

// Script lines that tap the tiles of `taps` where they stand on the grid
// (its rectangle in script units: x, y, width, height), waiting for each slide.
inline std::string TapScript(Board board, const std::vector<int>& taps, const nlohmann::json& gridRect) {
    const double cellWidth = gridRect[2].get<double>() / 3;
    const double cellHeight = gridRect[3].get<double>() / 3;
    std::string script;
    for (int tile : taps) {
        const int cell = static_cast<int>(std::find(board.begin(), board.end(), tile) - board.begin());
        const int gap = static_cast<int>(std::find(board.begin(), board.end(), 0) - board.begin());
        const double x = gridRect[0].get<double>() + (cell % 3 + 0.5) * cellWidth;
        const double y = gridRect[1].get<double>() + (cell / 3 + 0.5) * cellHeight;
        script += "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.25\n";
        std::swap(board[cell], board[gap]);
    }
    return script;
}

}  // namespace test_support
