#pragma once
// Text helpers shared by the whole game.

#include <string>
#include <string_view>

namespace tessaly {

struct Extensions {
    // Seconds as "mm:ss", the form of every time the game shows: rounded to the
    // nearest second (halves to even), at least two digits each, minutes growing
    // past 99 as needed ("100:00"). No time the game shows is ever below zero: a
    // negative time (a clock that overshot its end) shows as "00:00".
    static std::string ToTimeString(float time);
    // How long until ToTimeString shows another text while the time grows (or,
    // `countingDown`, shrinks) by a second a second: rounded seconds turn over
    // at each half second. A hair longer, so that a frame then is past the turn.
    // Counting down, the last change is the arrival at zero.
    static float SecondsUntilTimeStringChanges(float time, bool countingDown = false);

    // The integer the text spells, allowing surrounding whitespace and a sign;
    // 0 for empty text, text that spells no integer, or one out of int range.
    static int ToInt(std::string_view value);
};

}  // namespace tessaly
