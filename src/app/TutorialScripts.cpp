#include "app/TutorialScripts.h"

namespace tessaly {

namespace {
constexpr int kColumns = 3;  // the first board of every mode is 3 x 3

// The tile at `from` slides into the neighbouring gap at `to`; the hand glides along.
TutorialStep Move(Vec2 from, Vec2 to) { return {from, from.y * kColumns + from.x, to.y * kColumns + to.x}; }
}  // namespace

std::vector<TutorialData> TutorialScripts() {
    return {
        // 1 2 3 / _ 5 6 / 4 7 8: 4 up, 7 left, 8 left.
        {1, 0, {Move({0, 2}, {0, 1}), Move({1, 2}, {0, 2}), Move({2, 2}, {1, 2})}},
        // 1 2 3 / 4 6 _ / 7 5 8: 6 right, 5 up, 8 left.
        {2, 0, {Move({1, 1}, {2, 1}), Move({1, 2}, {1, 1}), Move({2, 2}, {1, 2})}},
        // 1 2 _ / 5 6 3 / 4 7 8: 3 up, 6 right, 5 right, 4 up, 7 left, 8 left.
        {3,
         0,
         {Move({2, 1}, {2, 0}), Move({1, 1}, {2, 1}), Move({0, 1}, {1, 1}), Move({0, 2}, {0, 1}), Move({1, 2}, {0, 2}),
          Move({2, 2}, {1, 2})}},
    };
}

}  // namespace tessaly
