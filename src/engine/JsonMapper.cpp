/*
 * Holds the parts of the JSON mapper that need no template: error reporting, parsing and float
 * conversion. ParseText turns the JSON library's exceptions into one logged error and nullopt; the
 * header's templates then walk the parsed value, calling ReadFloat for float fields and
 * WritableFloat when writing. Problems found on the way go through ReadReport::Error, whose count
 * decides IsClean and with it the result of FromJson.
 */
#include "engine/JsonMapper.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "engine/NumberText.h"

namespace engine::json::detail {

namespace {

// Doubles below this in size round to a finite float; FLT_MAX lies half a
// float step below it.
const double FLOAT_ROUNDING_LIMIT = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);

}  // namespace

// source_ is a view, so the text naming the source must outlive the report.
void ReadReport::Error(std::string_view message) {
    ++errorCount_;
    log_.Error(std::string(source_) + ": " + std::string(message));
}

// A string in an integer field logs, after the source, "levels[2].time" expects an integer, got
// string.
void ReadReport::Mismatch(std::string_view keyPath, std::string_view expected, const nlohmann::json& value) {
    Error("\"" + std::string(keyPath) + "\" expects " + std::string(expected) + ", got " + Describe(value));
}

std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "object";
        case nlohmann::json::value_t::array: return "array";
        case nlohmann::json::value_t::string: return "string";
        case nlohmann::json::value_t::boolean: return "boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "number " + value.dump();
        case nlohmann::json::value_t::binary: return "binary data";
        case nlohmann::json::value_t::discarded: return "nothing";
    }
    return "an unknown value";
}

std::optional<nlohmann::json> ParseText(std::string_view text, ReadReport& report) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // what() reads "[json.exception.parse_error.101] parse error at line 1, column 22: <reason>".
        std::string_view reason = error.what();
        if (const auto tagEnd = reason.find("] "); tagEnd != std::string_view::npos) reason.remove_prefix(tagEnd + 2);
        std::string where = "byte " + std::to_string(error.byte);
        constexpr std::string_view locationLead = "parse error at ";
        if (const auto colon = reason.find(": "); reason.starts_with(locationLead) && colon != std::string_view::npos) {
            where += " (" + std::string(reason.substr(locationLead.size(), colon - locationLead.size())) + ")";
            reason.remove_prefix(colon + 2);
        }
        report.Error("not valid JSON at " + where + ": " + std::string(reason));
        return std::nullopt;
    } catch (const nlohmann::json::out_of_range& error) {
        // A number beyond the range of a double: what() reads "... number overflow parsing '1e400'".
        const std::string_view what = error.what();
        const auto open = what.find('\'');
        const auto close = what.rfind('\'');
        // With no quote in the message both positions are npos, and with a single one they are
        // equal, so the test fails and the general wording is used.
        const std::string number = open < close ? "the number " + std::string(what.substr(open + 1, close - open - 1))
                                                : std::string("a number");
        report.Error("not valid JSON: " + number + " is out of range");
        return std::nullopt;
    } catch (const nlohmann::json::exception& error) {
        report.Error("not valid JSON: " + std::string(error.what()));
        return std::nullopt;
    }
}

// Writes the field only on success, so a refused value leaves its default in place.
bool ReadFloat(const nlohmann::json& value, float& field, ReadReport& report, const std::string& keyPath) {
    if (!value.is_number()) {
        report.Mismatch(keyPath, "a number", value);
        return false;
    }
    const double number = value.get<double>();
    // Written as a negated "less than" so that NaN, which fails every comparison, is refused as
    // well; 3.5e38 is refused for its size.
    if (!(std::abs(number) < FLOAT_ROUNDING_LIMIT)) {
        report.Mismatch(keyPath, "a number within the range of a float", value);
        return false;
    }
    // Numbers just past FLT_MAX round to it; clamping says so without an out-of-range conversion.
    field = static_cast<float>(
        std::clamp(number, double(-std::numeric_limits<float>::max()), double(std::numeric_limits<float>::max())));
    return true;
}

// For 0.1f the shortest text is "0.1", which parses to the double 0.1 and casts back to the same
// float, so the JSON shows 0.1 instead of 0.10000000149011612.
double WritableFloat(float value) {
    // Infinities and NaN have no JSON number form; the library writes them as null.
    if (!std::isfinite(value)) return value;
    char shortest[32];
    const auto written = ShortestToChars(std::begin(shortest), std::end(shortest), value);
    double candidate = 0.0;
    FloatFromChars(std::begin(shortest), written.ptr, candidate);
    // Going through a double rounds twice and could land on a neighbouring float, hence the
    // comparison before the short form is used.
    return static_cast<float>(candidate) == value ? candidate : static_cast<double>(value);
}

}  // namespace engine::json::detail
