/*
 * Reads JSON text into plain records and writes them back, checking the records, the messages
 * logged and the exact text. The records list their fields in MapFields, and the mapper uses that
 * one list in both directions. Tables of good and broken text compare whole records, so a field
 * changed by mistake shows up as well. The number tests write a value, read it again and compare
 * the bits. All mapper tests share a fixture whose log is silent but still keeps its entries for
 * the checks.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/JsonMapper.h"
#include "engine/Log.h"

namespace engine {
namespace {

// ---- Records shaped like the game's: scalars, a nested record, lists -------

enum class Shape { Square = 0, Wide = 2, Tall = 5 };

// Has one field of each scalar kind. The float and the double are both needed, since a float has a
// narrower range and a shorter written form.
struct Tile {
    int id = 0;
    std::string image;
    bool vip = false;
    float best = 0.0f;
    double precise = 0.0;

    // Compares every field, so a new field joins the checks by itself. Being ordinary ==, it
    // treats -0.0 and 0.0 as equal, which is why the exact number tests compare bits instead.
    bool operator==(const Tile&) const = default;
    template <class Visitor>
    void MapFields(Visitor& v) {
        // Each call hands over a key and a reference to the field, so the same list serves reading
        // and writing. The keys must match the JSON exactly, and the order of the calls is the
        // order in which the fields are written.
        v("id", id);
        v("image", image);
        v("vip", vip);
        v("best", best);
        v("precise", precise);
    }
};

struct Settings {
    // Neither default is a zero value, so a nested field that was reset instead of kept would be
    // noticed.
    int volume = 80;
    bool music = true;

    bool operator==(const Settings&) const = default;
    template <class Visitor>
    void MapFields(Visitor& v) {
        v("volume", volume);
        v("music", music);
    }
};

// Declared out of alphabetical order, with defaults that are not zero, so
// that writing order and kept defaults both show.
struct Catalogue {
    int time = 90;
    std::string title = "untitled";
    std::vector<Tile> tiles;
    // Not empty, so that a test can tell a list that replaces the default from one that is added
    // to it.
    std::vector<int> numbers = {7};
    Settings settings;
    // Travels as its number: Tall is written and read as 5, and a name such as "Wide" is refused.
    Shape shape = Shape::Square;
    // A list within a list, so that error paths with two indexes, such as grid[0][1], occur.
    std::vector<std::vector<int>> grid;

    bool operator==(const Catalogue&) const = default;
    template <class Visitor>
    void MapFields(Visitor& v) {
        v("time", time);
        v("title", title);
        v("tiles", tiles);
        v("numbers", numbers);
        v("settings", settings);
        v("shape", shape);
        v("grid", grid);
    }
};

// The default arguments equal the defaults of Tile, so MakeTile(2) is what reading {"id": 2} must
// give.
Tile MakeTile(int id, std::string image = "", bool vip = false, float best = 0.0f, double precise = 0.0) {
    Tile tile;
    tile.id = id;
    tile.image = std::move(image);
    tile.vip = vip;
    tile.best = best;
    tile.precise = precise;
    return tile;
}

// A default catalogue with the changes `edit` makes: the tables' expected records.
Catalogue Edited(const std::function<void(Catalogue&)>& edit) {
    // Starting from the defaults means each table row states only what its text changes;
    // everything else is checked to have stayed as it was.
    Catalogue catalogue;
    edit(catalogue);
    return catalogue;
}

// GoogleTest finds this by argument-dependent lookup and prints JSON for a failed comparison
// instead of raw bytes. It has to stay in the namespace of Catalogue to be found.
void PrintTo(const Catalogue& catalogue, std::ostream* out) { *out << json::ToJsonText(catalogue); }

// Names the origin of the text; each error must begin with it and a colon.
constexpr const char* SOURCE = "Data/Test";

class JsonMapper : public ::testing::Test {
protected:
    // Most of the errors here are provoked, so they are kept in the log without being echoed.
    JsonMapper() { log_.SetEcho(false); }

    int ErrorCount() const { return log_.Count(LogLevel::Error, ""); }

    Log log_;
};

// ---- Reading good text ------------------------------------------------------

TEST_F(JsonMapper, ReadsEveryFieldByExactNameInAnyOrder) {
    // "time" comes last here though it is declared first, and its two differently cased namesakes
    // come before it, so a lookup that ignored case would show. Unknown keys stand at the root, in
    // the nested record and in a list element.
    const char* text = R"({
        "grid": [[1, 2], [3]],
        "settings": {"music": false, "volume": 15, "loudness": 3},
        "numbers": [4, 4, 1],
        "Time": 1, "TIME": 2,
        "tiles": [{"precise": 0.25, "best": 12.5, "vip": true, "image": "1a", "id": 9, "extra": [1]}],
        "unknown": {"nested": ["anything", null]},
        "shape": 5,
        "title": "Classic",
        "time": 120
    })";
    Catalogue catalogue;
    EXPECT_TRUE(json::FromJsonText(text, catalogue, log_, SOURCE));

    const Catalogue expected = Edited([](Catalogue& c) {
        c.time = 120;
        c.title = "Classic";
        c.tiles = {MakeTile(9, "1a", true, 12.5f, 0.25)};
        c.numbers = {4, 4, 1};
        c.settings.volume = 15;
        c.settings.music = false;
        c.shape = Shape::Tall;
        c.grid = {{1, 2}, {3}};
    });
    EXPECT_EQ(catalogue, expected);
    EXPECT_TRUE(log_.Entries().empty()) << "unknown and differently cased keys are skipped silently";
}

TEST_F(JsonMapper, AbsentKeysKeepTheirDefaults) {
    Catalogue catalogue;
    // A nested object is read over the record already there, so volume stays at 80 while music
    // changes. A new list element starts from a default Tile in the same way.
    EXPECT_TRUE(json::FromJsonText(R"({"settings": {"music": false}, "tiles": [{"id": 2}]})", catalogue, log_, SOURCE));

    Catalogue expected;
    expected.settings.music = false;
    expected.tiles = {MakeTile(2)};
    EXPECT_EQ(catalogue, expected);
    EXPECT_EQ(catalogue.settings.volume, 80);
    EXPECT_EQ(catalogue.numbers, std::vector<int>{7});
}

TEST_F(JsonMapper, ArraysReplaceTheDefaultAndKeepTheirOrder) {
    Catalogue catalogue;
    // An empty list is a value and clears the default {7}, whereas an absent key leaves it alone.
    // The repeated id 3 shows that elements are neither merged nor sorted.
    EXPECT_TRUE(json::FromJsonText(R"({"numbers": [], "tiles": [{"id": 3}, {"id": 1}, {"id": 3}, {"id": 2}]})",
                                   catalogue, log_, SOURCE));
    EXPECT_TRUE(catalogue.numbers.empty());
    std::vector<int> ids;
    for (const Tile& tile : catalogue.tiles) ids.push_back(tile.id);
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 3, 2}));
}

TEST_F(JsonMapper, AcceptsWholeNumbersInAnySpellingAndIntegersForFloats) {
    // What counts is the value and not the spelling: 1e2 has no fraction and is read as 100. The
    // last row is the shortest decimal of FLT_MAX, and as a double it lies slightly above FLT_MAX.
    // A range check that compared the two directly would refuse it, so the value has to be rounded
    // to float first.
    const struct {
        const char* text;
        int time;
        float best;
        double precise;
    } cases[] = {
        {R"({"time": 3.0})", 3, 0.0f, 0.0},
        {R"({"time": 1e2})", 100, 0.0f, 0.0},
        {R"({"time": -0.0})", 0, 0.0f, 0.0},
        {R"({"time": 2147483647})", INT32_MAX, 0.0f, 0.0},
        {R"({"time": -2147483648})", INT32_MIN, 0.0f, 0.0},
        {R"({"time": 2147483647.0})", INT32_MAX, 0.0f, 0.0},
        {R"({"time": -2.147483648e9})", INT32_MIN, 0.0f, 0.0},
        {R"({"tiles": [{"best": 3, "precise": -4}]})", 90, 3.0f, -4.0},
        {R"({"tiles": [{"best": 3.4028235e38}]})", 90, FLT_MAX, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        log_.Clear();
        Catalogue catalogue;
        EXPECT_TRUE(json::FromJsonText(c.text, catalogue, log_, SOURCE));
        EXPECT_EQ(catalogue.time, c.time);
        // Rows that set only "time" leave the list empty, and indexing it would be undefined. The
        // rows with a tile expect the untouched default 90 for time.
        if (!catalogue.tiles.empty()) {
            EXPECT_EQ(catalogue.tiles[0].best, c.best);
            EXPECT_EQ(catalogue.tiles[0].precise, c.precise);
        }
        EXPECT_EQ(ErrorCount(), 0);
    }
}

// ---- Reading bad text -------------------------------------------------------

// Broken text, the error it must log once, and the record it must leave.
struct BrokenInput {
    std::string text;
    // Only a part of the message, found anywhere in it, so a row may leave out the wording after
    // the point it cares about.
    std::string error;
    Catalogue expected;
};

std::vector<BrokenInput> BrokenInputs() {
    // The common part of the range errors. One row adds the value it expects to see quoted; the
    // others leave it open.
    const std::string outOfRange = R"("time" expects an integer from -2147483648 to 2147483647)";
    const Catalogue oneDefaultTile = Edited([](Catalogue& c) { c.tiles = {Tile()}; });
    return {
        // A value of the wrong kind keeps the field's default.
        {R"({"time": "90s"})", R"("time" expects an integer, got string)", {}},
        {R"({"time": 3.5})", R"("time" expects an integer, got number 3.5)", {}},
        {R"({"time": 4294967296})", outOfRange + ", got number 4294967296", {}},
        {R"({"time": -2147483649})", outOfRange, {}},
        {R"({"time": 1e10})", outOfRange, {}},
        {R"({"time": null})", R"("time" expects an integer, got null)", {}},
        {R"({"time": true})", R"("time" expects an integer, got boolean)", {}},
        {R"({"time": [5]})", R"("time" expects an integer, got array)", {}},
        {R"({"title": 7})", R"("title" expects a string, got number 7)", {}},
        {R"({"shape": "Wide"})", R"("shape" expects an integer, got string)", {}},
        {R"({"settings": [1]})", R"("settings" expects an object, got array)", {}},
        {R"({"settings": {"music": 1}})", R"("settings.music" expects true or false, got number 1)", {}},
        {R"({"numbers": {"0": 1}})", R"("numbers" expects an array, got object)", {}},
        {R"({"numbers": "1,2"})", R"("numbers" expects an array, got string)", {}},
        // The rest of the text is still read.
        {R"({"time": 5, "title": 7, "numbers": [2]})", R"("title" expects a string)", Edited([](Catalogue& c) {
             // One field before the bad title and one after it are read, so a bad value stops
             // neither what precedes nor what follows it.
             c.time = 5;
             c.numbers = {2};
         })},
        // A scalar element of the wrong kind is dropped.
        {R"({"numbers": [1, "2", 3]})", R"("numbers[1]" expects an integer, got string)", Edited([](Catalogue& c) {
             // The dropped element leaves no gap and no zero: three elements in the text become
             // two in the record.
             c.numbers = {1, 3};
         })},
        {R"({"grid": [[1, 2], 3, [4]]})", R"("grid[1]" expects an array, got number 3)", Edited([](Catalogue& c) {
             c.grid = {{1, 2}, {4}};
         })},
        {R"({"grid": [[1, 2.5]]})", R"("grid[0][1]" expects an integer, got number 2.5)",
         Edited([](Catalogue& c) { c.grid = {{1}}; })},
        // An object element is kept, its bad fields at their defaults; anything else is dropped.
        {R"({"tiles": [{"id": 1}, {"id": "two", "image": "b"}, {"id": 3}]})",
         R"("tiles[1].id" expects an integer, got string)", Edited([](Catalogue& c) {
             // The middle tile stays with id 0, so the elements after it keep their places.
             // Contrast the next row, where a bare 5 is no tile at all and the list gets shorter.
             c.tiles = {MakeTile(1), MakeTile(0, "b"), MakeTile(3)};
         })},
        {R"({"tiles": [{"id": 1}, 5, {"id": 3}]})", R"("tiles[1]" expects an object, got number 5)",
         Edited([](Catalogue& c) {
             c.tiles = {MakeTile(1), MakeTile(3)};
         })},
        {R"({"tiles": [null]})", R"("tiles[0]" expects an object, got null)", {}},
        {R"({"tiles": [{"best": "fast"}]})", R"("tiles[0].best" expects a number, got string)", oneDefaultTile},
        {R"({"tiles": [{"best": 1e39}]})", R"("tiles[0].best" expects a number within the range of a float)",
         oneDefaultTile},
        {R"({"tiles": [{"precise": "pi"}]})", R"("tiles[0].precise" expects a number, got string)", oneDefaultTile},
        {R"({"tiles": [{"vip": "yes"}]})", R"("tiles[0].vip" expects true or false, got string)", oneDefaultTile},
        // Text that is not JSON leaves everything at its defaults, even what came before the fault.
        {"", "not valid JSON at byte 1 (line 1, column 1)", {}},
        {"   \n  ", "not valid JSON at byte", {}},
        {R"({"time": 5, "title": })", "not valid JSON at byte 22", {}},
        {R"({'time': 5})", "not valid JSON at byte 2", {}},
        {R"({"time": 5} and more)", "not valid JSON at byte", {}},
        {R"({"time": 5,})", "not valid JSON at byte", {}},
        {"{\"title\": \"\xff\"}", "not valid JSON at byte", {}},
        // A number no double can hold is as unreadable as a syntax error, wherever it stands.
        {R"({"time": 5, "tiles": [{"best": 1e400}]})", "not valid JSON: the number 1e400 is out of range", {}},
        {R"({"precise": -2e308})", "not valid JSON: the number -2e308 is out of range", {}},
        // So does a root that is not an object.
        {R"([{"time": 5}])", "expects a JSON object at the root, got array", {}},
        {"42", "expects a JSON object at the root, got number 42", {}},
        {"null", "expects a JSON object at the root, got null", {}},
        {R"("time")", "expects a JSON object at the root, got string", {}},
    };
}

TEST_F(JsonMapper, BadTextLogsOneErrorAndKeepsDefaults) {
    for (const BrokenInput& input : BrokenInputs()) {
        SCOPED_TRACE(input.text);
        // The log is shared by all rows, so it has to be emptied for the count of one to hold for
        // each row.
        log_.Clear();
        Catalogue catalogue;

        // False does not mean that the record was left untouched: rows with a bad field still
        // expect the good ones to be filled in.
        EXPECT_FALSE(json::FromJsonText(input.text, catalogue, log_, SOURCE));

        // Has to stop the test, because front() on an empty log would be undefined.
        ASSERT_EQ(log_.Entries().size(), 1u);
        const LogEntry& entry = log_.Entries().front();
        EXPECT_EQ(entry.level, LogLevel::Error);
        EXPECT_TRUE(entry.text.starts_with(std::string(SOURCE) + ": ")) << entry.text;
        EXPECT_NE(entry.text.find(input.error), std::string::npos) << entry.text;
        EXPECT_EQ(catalogue, input.expected);
    }
}

TEST_F(JsonMapper, EveryBadValueIsReportedOnce) {
    Catalogue catalogue;
    const char* text = R"({"time": "x", "numbers": [true, 1, false], "settings": {"volume": "up", "music": 0}})";
    EXPECT_FALSE(json::FromJsonText(text, catalogue, log_, SOURCE));
    // Five faults: time, numbers[0], numbers[2], settings.volume and settings.music. The index is
    // the place in the text, so the last number is reported as [2] although only one element
    // survives.
    EXPECT_EQ(ErrorCount(), 5);
    EXPECT_EQ(log_.Count(LogLevel::Error, "\"numbers[0]\""), 1);
    EXPECT_EQ(log_.Count(LogLevel::Error, "\"numbers[2]\""), 1);
    EXPECT_EQ(log_.Count(LogLevel::Error, "\"settings.volume\""), 1);
    EXPECT_EQ(catalogue.numbers, std::vector<int>{1});
}

TEST_F(JsonMapper, ParsedValuesThatTextCannotHoldAreRefusedToo) {
    // JSON text has no spelling for NaN, but a value built in memory can hold one. The number
    // checks must therefore work on parsed values too and not rely on the parser having refused
    // them.
    const nlohmann::json tile = {{"best", std::nan("")}, {"precise", 1.5}};
    // The explicit array call keeps this a list with one tile; with bare braces the library
    // chooses between kinds by the shape of the contents.
    const nlohmann::json value = {{"time", std::nan("")}, {"tiles", nlohmann::json::array({tile})}};
    Catalogue catalogue;
    EXPECT_FALSE(json::FromJson(value, catalogue, log_, SOURCE));
    EXPECT_EQ(log_.Count(LogLevel::Error, "\"time\" expects an integer"), 1);
    EXPECT_EQ(log_.Count(LogLevel::Error, "\"tiles[0].best\" expects a number within the range of a float"), 1);
    EXPECT_EQ(catalogue.time, 90);
    ASSERT_EQ(catalogue.tiles.size(), 1u);
    // Only the bad field falls back to its default; precise, in the same tile, is still read.
    EXPECT_EQ(catalogue.tiles[0].best, 0.0f);
    EXPECT_EQ(catalogue.tiles[0].precise, 1.5);
}

// ---- Writing ----------------------------------------------------------------

TEST_F(JsonMapper, WritesCompactJsonInDeclarationOrder) {
    Catalogue catalogue;
    catalogue.tiles = {MakeTile(4, "1a", true, 95.2f, 0.1)};
    catalogue.shape = Shape::Wide;
    catalogue.grid = {{1, 2}, {}};

    // No spaces, and keys in the order of MapFields rather than the alphabet. The empty inner list
    // is written as [] and not left out.
    EXPECT_EQ(json::ToJsonText(catalogue),
              R"({"time":90,"title":"untitled","tiles":[{"id":4,"image":"1a","vip":true,"best":95.2,"precise":0.1}],)"
              R"("numbers":[7],"settings":{"volume":80,"music":true},"shape":2,"grid":[[1,2],[]]})");
}

TEST_F(JsonMapper, WritesFloatsInTheirShortestForm) {
    // Shortest means the fewest digits that still read back as the same float. Turned into a
    // double first, 95.2f would come out as 95.19999694824219. Whole numbers keep a ".0", so that
    // they still look like floats.
    const struct {
        float value;
        const char* text;
    } cases[] = {{95.2f, "95.2"},   {0.1f, "0.1"},   {12.5f, "12.5"},         {1.0f / 3.0f, "0.33333334"},
                 {59.99f, "59.99"}, {-7.0f, "-7.0"}, {1e10f, "10000000000.0"}};
    for (const auto& c : cases) {
        const std::string written = json::ToJsonText(MakeTile(0, "", false, c.value));
        // The trailing comma ends the number, so that 0.1 does not also match 0.10000000149. It is
        // there because precise is written after best.
        EXPECT_NE(written.find(std::string("\"best\":") + c.text + ","), std::string::npos) << written;
    }
}

// Written and read again, the value must be the very same bits.
template <class Number>
Number ReadBack(Number value, Log& log) {
    Tile tile;
    if constexpr (std::is_same_v<Number, float>)
        tile.best = value;
    else
        tile.precise = value;
    // Starts from -1 in both fields, so a field that was skipped on reading does not pass for a
    // correct one.
    Tile readBack = MakeTile(0, "", false, -1.0f, -1.0);
    EXPECT_TRUE(json::FromJsonText(json::ToJsonText(tile), readBack, log, SOURCE)) << json::ToJsonText(tile);
    if constexpr (std::is_same_v<Number, float>)
        return readBack.best;
    else
        return readBack.precise;
}

TEST_F(JsonMapper, FloatsReadBackExactly) {
    // Picks the edges of the format: 16777216 is 2^24, past which floats no longer hold every
    // whole number; 1e-40f and FLT_TRUE_MIN are subnormal; the nextafter values differ from a
    // round number in the last bit only.
    const float awkward[] = {95.2f, 0.1f, 0.3f, 1.0f / 3.0f, 2.7182817f, 59.999996f, 123456.79f, 16777216.0f,
                             16777215.0f, 1e10f, 3e-5f, -0.0f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 1e-40f,
                             std::nextafter(1.0f, 2.0f), std::nextafter(0.1f, 0.0f), 8.589973e9f, 1.00000012f,
                             // The shortest decimal of this one, read as a double, rounds to a neighbouring float.
                             7.038531e-26f, -7.038531e-26f};
    for (float value : awkward) {
        // Compares bits because 0.0 == -0.0 would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(ReadBack(value, log_)), std::bit_cast<std::uint32_t>(value)) << value;
    }

    // And a broad sweep over every exponent.
    std::mt19937 random(2024);
    for (int i = 0; i < 2000; ++i) {
        // Taking 32 random bits as a float spreads the values evenly over the exponents; random
        // decimals from a range would crowd near its top.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Bit patterns with all exponent bits set are infinity or NaN, about one in 256. JSON
        // cannot express them, so they are left out.
        if (!std::isfinite(value)) continue;
        // Stops at the first mismatch, since one systematic fault could otherwise fill the output
        // with hundreds of lines.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(ReadBack(value, log_)), std::bit_cast<std::uint32_t>(value)) << value;
    }
}

TEST_F(JsonMapper, DoublesReadBackExactly) {
    // 9007199254740993 is 2^53 + 1, which no double holds, so the literal itself is already
    // rounded; what must survive is the rounded value. The smallest subnormal and both ends of the
    // range are here as well.
    const double awkward[] = {0.1,
                              1.0 / 3.0,
                              2.718281828459045,
                              1e23,
                              9007199254740993.0,
                              -0.0,
                              DBL_MAX,
                              -DBL_MAX,
                              DBL_MIN,
                              std::numeric_limits<double>::denorm_min(),
                              std::nextafter(1.0, 2.0),
                              95.2};
    for (double value : awkward) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadBack(value, log_)), std::bit_cast<std::uint64_t>(value)) << value;
    }
}

TEST_F(JsonMapper, NestedRecordsAndListsRoundTrip) {
    using namespace std::string_literals;
    const Catalogue original = Edited([](Catalogue& c) {
        c.time = -3;
        // The s suffix makes a std::string of the full length. As a plain literal the title would
        // end at the zero byte, and the rest would not be tested.
        c.title = "quote \" backslash \\ slash / tab \t newline \n zero \0 byte ünï 🧩"s;
        c.tiles = {MakeTile(1, "1a", true, 0.1f, 1e-300), MakeTile(INT32_MIN, "", false, -12.75f), MakeTile(INT32_MAX)};
        // An empty list must be written and must clear the {9, 9} waiting in the record that is
        // read into.
        c.numbers = {};
        c.settings.volume = 0;
        c.settings.music = false;
        c.shape = Shape::Tall;
        c.grid = {{}, {1}, {2, 3}};
    });
    // Starts from other values, so that every field must be read to match.
    Catalogue readBack = Edited([](Catalogue& c) {
        // Settings and shape are not set here because their defaults, 80, true and Square, already
        // differ from the original's 0, false and Tall.
        c.time = 1;
        c.title = "";
        c.tiles = {Tile()};
        c.numbers = {9, 9};
        c.grid = {{5}};
    });

    EXPECT_TRUE(json::FromJsonText(json::ToJsonText(original), readBack, log_, SOURCE));
    EXPECT_EQ(readBack, original);
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(JsonMapper, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    Catalogue catalogue;
    // The bytes FF and FE occur nowhere in valid UTF-8, and the JSON library's strict writing
    // throws on them. Saving a record must not fail over a damaged string.
    catalogue.title = "bad \xff\xfe byte";
    std::string written;
    ASSERT_NO_THROW(written = json::ToJsonText(catalogue));

    Catalogue readBack;
    EXPECT_TRUE(json::FromJsonText(written, readBack, log_, SOURCE));
    // Each bad byte becomes its own U+FFFD, which is EF BF BD in UTF-8. The space before "byte" is
    // needed in the literal too: b is a hex digit and would be drawn into the escape.
    EXPECT_EQ(readBack.title, "bad \xEF\xBF\xBD\xEF\xBF\xBD byte");
}

TEST_F(JsonMapper, ToJsonGivesTheSameObjectAsTheText) {
    Catalogue catalogue;
    catalogue.tiles = {MakeTile(2, "", false, 1.5f)};
    // The ordered kind keeps the fields as they were added. A plain nlohmann::json sorts its keys,
    // and its dump would not match the text.
    const nlohmann::ordered_json value = json::ToJson(catalogue);

    EXPECT_EQ(value.dump(), json::ToJsonText(catalogue));
    EXPECT_EQ(value["tiles"][0]["best"].get<double>(), 1.5);

    // Time starts at 0, so the 90 of the original has to be read from the value and cannot be left
    // over from the default.
    Catalogue readBack = Edited([](Catalogue& c) { c.time = 0; });
    EXPECT_TRUE(json::FromJson(value, readBack, log_, SOURCE));
    EXPECT_EQ(readBack, catalogue);
}

}  // namespace
}  // namespace engine
