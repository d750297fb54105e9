// The remote document reader on its own: any valid object reads as the JSON
// library would parse it, a bad value costs only its own key, text that is no
// object (or nests too deep) is refused with its reason, and the keys answer
// only in their own types.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "services/RemoteDocument.h"

namespace {

using nlohmann::json;
using tessaly::FittingValues;
using tessaly::RemoteDocument;

// This is a plain substring search, so a test can pin part of a message without fixing its whole
// wording. An empty list of problems gives false.
bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    for (const std::string& problem : problems) {
        if (problem.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// A random value of any JSON type, with strings that hold what a scanner could trip on.
json RandomValue(std::mt19937& random, int depth) {
    static const std::vector<std::string> texts = {"",
                                                   "plain",
                                                   "quote \" inside",
                                                   "back\\slash\\",
                                                   "{[brackets]}",
                                                   "a,b:c",
                                                   "\xc3\xa9t\xc3\xa9",
                                                   "tab\tnew\nline",
                                                   "\\\""};
    // Past depth 3 the draw stops at 5, so the two container cases cannot come up and the
    // recursion ends. Started at depth 1, containers appear at depths 1 to 3 and depth 4 holds
    // only plain values.
    switch (std::uniform_int_distribution<int>(0, depth > 3 ? 5 : 7)(random)) {
        case 0: return nullptr;
        case 1: return std::uniform_int_distribution<int>(0, 1)(random) == 1;
        case 2: return std::uniform_int_distribution<std::int64_t>(INT64_MIN, INT64_MAX)(random);
        case 3: return std::uniform_real_distribution<double>(-1e300, 1e300)(random);
        // This value, 2^64 - 1, lies above INT64_MAX, so it covers the unsigned range that the
        // case for signed integers cannot reach.
        case 4: return std::numeric_limits<std::uint64_t>::max();
        case 5: return texts[std::uniform_int_distribution<std::size_t>(0, texts.size() - 1)(random)];
        // The array is asked for by name because the library turns a braced list of [string,
        // value] pairs into an object, which would happen here whenever both random values were
        // such pairs.
        case 6: return json::array({RandomValue(random, depth + 1), RandomValue(random, depth + 1)});
        default: return json{{texts[depth % texts.size()], RandomValue(random, depth + 1)}, {"k", nullptr}};
    }
}

TEST(RemoteDocumentTest, AValidObjectReadsAsTheJsonLibraryParsesIt) {
    // The seed is fixed, so a failing document comes up again on the next run with the same
    // standard library.
    std::mt19937 random(20270102);
    for (int round = 0; round < 300; ++round) {
        json document = json::object();
        const int members = std::uniform_int_distribution<int>(0, 6)(random);
        // The index keeps the keys distinct, while the quote and brace at the end of each key make
        // the reader handle escapes and brackets in keys as well as in values.
        for (int i = 0; i < members; ++i) document["key " + std::to_string(i) + "\"{"] = RandomValue(random, 1);
        // Compact, indented and padded forms of the same document.
        for (const std::string& text : {document.dump(), document.dump(3), " \r\n" + document.dump(1, '\t') + "\n "}) {
            const RemoteDocument read = RemoteDocument::Read(text);
            ASSERT_TRUE(read.isObject) << text;
            // The streamed message is evaluated only when the check fails, which is exactly when
            // there is a first problem to show.
            EXPECT_TRUE(read.problems.empty()) << text << ": " << read.problems.front();
            EXPECT_EQ(read.values, json::parse(text)) << text;
        }
    }
}

TEST(RemoteDocumentTest, ABadValueCostsOnlyItsOwnKeyAndIsNamed) {
    struct Case {
        std::string text;
        json kept;
        std::string problem;  // a fragment of the one problem reported
    };
    const std::string zeros(400, '0');
    // A double ends near 1.8e308, so 1e400 and a 1 followed by 400 zeros both overflow. A problem
    // deep inside a value drops the whole top-level member: "deep" loses its 1 and 2 along with
    // 1e999. The lone \xc3 starts a two-byte character that never ends, yet the quote after it
    // must still close the string. A repeated key is no problem, and its last value wins.
    const Case cases[] = {
        {R"({"big": 1e400, "display_video_ads": false})",
         {{"display_video_ads", false}},
         "\"big\" (1e400) is a number too large"},
        {R"({"a": 1, "small": -1e400})", {{"a", 1}}, "\"small\" (-1e400) is a number too large"},
        {"{\"long\": 1" + zeros + ", \"b\": \"x\"}", {{"b", "x"}}, "\"long\" (1000"},
        {"{\"title\": \"caf\xe9\", \"n\": 3}", {{"n", 3}}, "\"title\" (\"caf?\") is text that is not valid UTF-8"},
        {"{\"n\": 3, \"cut\": \"\xc3\"}", {{"n", 3}}, "\"cut\" (\"?\") is text that is not valid UTF-8"},
        {R"({"deep": [1, [2, 1e999]], "n": 3})", {{"n", 3}}, "\"deep\" ([1, [2, 1e999]]) is a number too large"},
        {"{\"\xff\": 1, \"n\": 3}", {{"n", 3}}, "a key (\"?\") is text that is not valid UTF-8"},
        {R"({"word": tru, "n": 3})", {{"n", 3}}, "\"word\" (tru) is not valid JSON"},
        {R"({"list": [1,,2], "n": 3})", {{"n", 3}}, "\"list\" ([1,,2]) is not valid JSON"},
        {R"({"n": 1, "n": 2})", {{"n", 2}}, ""},
    };
    for (const Case& c : cases) {
        const RemoteDocument read = RemoteDocument::Read(c.text);
        ASSERT_TRUE(read.isObject) << c.text;
        EXPECT_EQ(read.values, c.kept) << c.text;
        // The empty fragment marks a case that expects no problem. It needs its own branch,
        // because searching for an empty string succeeds in any text.
        if (c.problem.empty()) {
            EXPECT_TRUE(read.problems.empty()) << c.text;
        } else {
            // The count has to hold before problems[0] is read, so this check ends the test when
            // it fails.
            ASSERT_EQ(read.problems.size(), 1u) << c.text;
            EXPECT_NE(read.problems[0].find(c.problem), std::string::npos) << read.problems[0];
        }
    }
}

// A document whose member "v" nests `levels` arrays or objects, the outer object counting one more.
std::string Nested(int levels, bool objects) {
    // Each level carries a bracket inside a string, which must not count as nesting. One level of
    // arrays gives {"n": 1, "v": ["]",0]}, and one level of objects gives {"n": 1, "v": {"[":0}}.
    std::string text = "{\"n\": 1, \"v\": ";
    for (int i = 0; i < levels; ++i) text += objects ? "{\"[\":" : "[\"]\",";
    text += "0";
    for (int i = 0; i < levels; ++i) text += objects ? "}" : "]";
    return text + "}";
}

TEST(RemoteDocumentTest, NestingPastSixtyFourLevelsIsRefusedWhatever) {
    for (const bool objects : {false, true}) {
        // The outer object is a level too, so kDeepestNesting - 1 inner levels reach the limit
        // exactly and must still be read.
        const RemoteDocument deepest = RemoteDocument::Read(Nested(RemoteDocument::kDeepestNesting - 1, objects));
        ASSERT_TRUE(deepest.isObject);
        EXPECT_TRUE(deepest.values.contains("v"));
        // The first count is a single level too many. The second would need 100,000 nested calls
        // from a reader that recursed before checking the depth.
        for (const int levels : {RemoteDocument::kDeepestNesting, 100'000}) {
            const RemoteDocument read = RemoteDocument::Read(Nested(levels, objects));
            EXPECT_FALSE(read.isObject) << levels;
            EXPECT_TRUE(read.values.empty()) << levels;
            EXPECT_TRUE(Mentions(read.problems, "nested deeper than 64 levels")) << levels;
        }
    }
    // Brackets inside strings nest nothing.
    const std::string brackets(100'000, '[');
    const RemoteDocument inText = RemoteDocument::Read("{\"t\": \"" + brackets + "\"}");
    ASSERT_TRUE(inText.isObject);
    EXPECT_EQ(inText.values["t"], brackets);
}

TEST(RemoteDocumentTest, TextThatIsNoObjectIsRefusedWithItsReason) {
    // The last two rows pass their length of 9, because a string built from the literal alone
    // would end at the NUL. The last row would then be a valid object, and the one before it would
    // no longer contain the NUL it is meant to test.
    const std::pair<std::string, const char*> cases[] = {
        {"", "it is empty"},
        {" \n ", "it is empty"},
        {"[1, 2]", "it does not begin with {"},
        {"null", "it does not begin with {"},
        {"tile_move_interval=3", "it does not begin with {"},
        {"{", "a key in quotes is missing"},
        {"{a: 1}", "a key in quotes is missing"},
        {R"({"a" 1})", "a colon is missing"},
        {R"({"a": })", "a value is missing"},
        {R"({"a": [1, 2)", "a value is missing or cut short"},
        {R"({"a": "open)", "a value is missing or cut short"},
        {R"({"a": 1,})", "a key in quotes is missing"},
        {R"({"a": 1 "b": 2})", "a comma or the closing } is missing"},
        {R"({"a": 1} {"b": 2})", "more follows its closing }"},
        {std::string("{\"a\": 1\0}", 9), "a comma or the closing } is missing"},
        {std::string("{\"a\": 1}\0", 9), "more follows its closing }"},
    };
    for (const auto& [text, reason] : cases) {
        const RemoteDocument read = RemoteDocument::Read(text);
        EXPECT_FALSE(read.isObject) << text;
        // Unlike a bad value, broken structure costs the members already read as well: {"a": 1
        // "b": 2} must not leave "a" behind.
        EXPECT_TRUE(read.values.empty()) << text;
        ASSERT_EQ(read.problems.size(), 1u) << text;
        EXPECT_NE(read.problems[0].find("the answer is not a JSON object: "), std::string::npos) << read.problems[0];
        EXPECT_NE(read.problems[0].find(reason), std::string::npos) << text << " -> " << read.problems[0];
    }
}

TEST(RemoteDocumentTest, KeysAnswerOnlyInTheirOwnTypeAndAMisfitIsReportedOncePerActivation) {
    std::vector<std::string> warnings;
    FittingValues values([&](const std::string& line) { warnings.push_back(line); });
    // The "huge" number is 2^64 - 1, above the signed 64-bit maximum of 9223372036854775807, and
    // 2.5 is a number but not a whole one.
    values.Replace(json::parse(R"({"flag": true, "count": -7, "name": "x", "huge": 18446744073709551615,
                                   "wrong": "true", "real": 2.5, "long text": null})"));
    EXPECT_EQ(values.Bool("flag"), true);
    EXPECT_EQ(values.Long("count"), -7);
    EXPECT_EQ(values.Text("name"), "x");
    // A missing key gives no value, just as a misfit does, but it is not worth a warning, as the
    // next check shows.
    EXPECT_EQ(values.Bool("absent"), std::nullopt);
    EXPECT_TRUE(warnings.empty());
    // Four misfits are each read twice. These eight reads must leave only four warnings, in the
    // order of the first reads: "wrong", "real", "huge", "count".
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(values.Bool("wrong"), std::nullopt);
        EXPECT_EQ(values.Long("real"), std::nullopt);
        EXPECT_EQ(values.Long("huge"), std::nullopt);
        EXPECT_EQ(values.Text("count"), std::nullopt);
    }
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_EQ(warnings[0], R"(the value of "wrong" ("true") does not fit its type; the default stays)");
    EXPECT_EQ(warnings[2], R"(the value of "huge" (18446744073709551615) is too large; the default stays)");
    // Replace also forgets which keys were reported, so "wrong" warns again, this time because the
    // number 1 does not count as a bool.
    values.Replace(json::parse(R"({"wrong": 1})"));
    EXPECT_EQ(values.Bool("wrong"), std::nullopt);
    EXPECT_EQ(warnings.size(), 5u) << "a new activation reports again";
}

}  // namespace
