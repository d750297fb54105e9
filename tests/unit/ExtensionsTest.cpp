#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "core/Extensions.h"

namespace tessaly {
namespace {

struct TimeCase {
    float seconds;
    const char* shown;
};

TEST(ToTimeString, ShowsMinutesAndSecondsLikeTheGameClock) {
    const TimeCase cases[] = {
        {0.0f, "00:00"},
        {0.4f, "00:00"},
        {9.0f, "00:09"},
        {59.4f, "00:59"},
        {59.5f, "01:00"},
        {61.4f, "01:01"},
        {65.0f, "01:05"},
        {600.0f, "10:00"},
        {3599.6f, "60:00"},
        {5999.0f, "99:59"},
        {6000.0f, "100:00"},
        {6061.0f, "101:01"},
        // Halves go to the even neighbour.
        {0.5f, "00:00"},
        {1.5f, "00:02"},
        {2.5f, "00:02"},
        {3.5f, "00:04"},
        // A clock that overshot its end never shows a negative part.
        {-0.4f, "00:00"},
        {-0.6f, "00:00"},
        {-1.0f, "00:00"},
        {-59.5f, "00:00"},
        {-61.0f, "00:00"},
        {-125.0f, "00:00"},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(Extensions::ToTimeString(c.seconds), c.shown) << "for " << c.seconds << " s";
    }
}

TEST(ToTimeString, ShowsZeroForATimeThatIsNotANumber) { EXPECT_EQ(Extensions::ToTimeString(std::nanf("")), "00:00"); }

struct IntCase {
    const char* text;
    int value;
};

TEST(ToInt, ReadsTheIntegerTheTextSpells) {
    const IntCase cases[] = {
        {"42", 42},
        {"-17", -17},
        {"+8", 8},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"  12 ", 12},
        {"\t7\r\n", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(Extensions::ToInt(c.text), c.value) << "for \"" << c.text << "\"";
    }
}

TEST(ToInt, GivesZeroForTextThatSpellsNoInteger) {
    // A number one past either end of int gives 0, not the nearest limit. "0" gives the same
    // result, so a caller cannot tell a refusal from a real zero.
    const char* texts[] = {
        "",
        "   ",
        "+",
        "-",
        "abc",
        "12a",
        "a12",
        "1 2",
        "- 5",
        "+-5",
        "-+5",
        "--5",
        "1.5",
        "1e3",
        "0x10",
        "1,000",
        "2147483648",
        "-2147483649",
        "99999999999999999999",
    };
    for (const char* text : texts) {
        EXPECT_EQ(Extensions::ToInt(text), 0) << "for \"" << text << "\"";
    }
}

// The clock's next change is where its text turns over: a frame then shows a
// new text, a frame a little earlier still the old one.
TEST(SecondsUntilTimeStringChanges, FindsTheNextTurnOfTheShownSeconds) {
    for (const float time : {0.0f, 0.2f, 0.49f, 0.51f, 1.0f, 1.7f, 2.45f, 59.6f, 61.2f, 3599.4f}) {
        for (const bool countingDown : {false, true}) {
            if (countingDown && time < 0.5f) continue;  // "00:00" already: see the test below
            const float step = countingDown ? -1.0f : 1.0f;
            const float until = Extensions::SecondsUntilTimeStringChanges(time, countingDown);
            EXPECT_GT(until, 0.0f);
            EXPECT_LE(until, 1.01f);
            EXPECT_NE(Extensions::ToTimeString(time + step * until), Extensions::ToTimeString(time))
                << time << (countingDown ? " counting down" : " counting up");
            EXPECT_EQ(Extensions::ToTimeString(time + step * (until - 0.01f)), Extensions::ToTimeString(time))
                << time << (countingDown ? " counting down" : " counting up");
        }
    }
}

// The last half second of a countdown shows "00:00" and stays so: the next
// moment worth a frame is the arrival at zero, when the time runs out.
TEST(SecondsUntilTimeStringChanges, CountingDownBelowHalfASecondWaitsForZero) {
    for (const float time : {0.0f, 0.2f, 0.49f}) {
        const float until = Extensions::SecondsUntilTimeStringChanges(time, true);
        EXPECT_GE(time - until, -0.01f) << time;
        EXPECT_LE(time - until, 0.0f) << time;
    }
}

}  // namespace
}  // namespace tessaly
