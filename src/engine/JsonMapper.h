#pragma once
// Maps plain records to and from JSON text. A record lists its fields once, in
// declaration order, through a MapFields member template:
//
//     struct LevelTime {
//         int row = 0;
//         int col = 0;
//         int time = 0;
//         template <class Visitor> void MapFields(Visitor& v) { v("row", row); v("col", col); v("time", time); }
//     };
//
// Field types: bool, integers, enums (as their integer value), float, double,
// std::string, records, and std::vector of any of these.
//
// Reading is forgiving and never throws. Keys match fields by exact name;
// unknown keys are skipped; an absent key keeps the field's default. A value of
// the wrong kind logs one error naming the key path and keeps the default. In
// arrays, an element of the wrong kind is dropped, while an object element is
// kept even when some of its own fields are wrong (those keep their defaults).
// Integers may be written as 3.0.
//
// Writing gives compact JSON with keys in declaration order; floats and
// doubles read back exactly as they were.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine::json {

namespace detail {

// Stands in for the reader and the writer when checking whether a type is a record.
struct AnyFieldVisitor {
    template <class Field>
    void operator()(std::string_view, Field&) {}
};

}  // namespace detail

// A type that lists its fields through MapFields.
template <class T>
concept Record = requires(T& record, detail::AnyFieldVisitor& visitor) {
    record.MapFields(visitor);
};

namespace detail {

template <class T>
inline constexpr bool isVector = false;
template <class T, class Allocator>
inline constexpr bool isVector<std::vector<T, Allocator>> = true;

template <class T>
inline constexpr bool unsupportedField = false;

// Collects what went wrong while reading one text, for the log.
class ReadReport {
public:
    ReadReport(Log& log, std::string_view source) : log_(log), source_(source) {}

    // Logs "<source>: <message>".
    void Error(std::string_view message);
    // Logs that the value at `keyPath` is not what its field needs.
    void Mismatch(std::string_view keyPath, std::string_view expected, const nlohmann::json& value);
    bool IsClean() const { return errorCount_ == 0; }

private:
    Log& log_;
    std::string_view source_;
    int errorCount_ = 0;
};

// A value's kind for error messages, with the number itself for numbers.
std::string Describe(const nlohmann::json& value);

// The parsed text, or nullopt after logging where it stops being JSON.
std::optional<nlohmann::json> ParseText(std::string_view text, ReadReport& report);

bool ReadFloat(const nlohmann::json& value, float& field, ReadReport& report, const std::string& keyPath);

// The double to write for a float: its shortest decimal form when that reads
// back as the same float, else the float's exact value.
double WritableFloat(float value);

// Whether the value is a whole number, written as 3 or as 3.0.
inline bool IsWholeNumber(const nlohmann::json& value) {
    if (value.is_number_integer()) return true;
    if (!value.is_number_float()) return false;
    const double number = value.get<double>();
    return std::trunc(number) == number;
}

// A whole number as an I, or nullopt when it does not fit.
template <std::integral I>
std::optional<I> ToInteger(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return std::in_range<I>(number) ? std::optional<I>(static_cast<I>(number)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return std::in_range<I>(number) ? std::optional<I>(static_cast<I>(number)) : std::nullopt;
    }
    // Both bounds are powers of two, so they are exact as doubles.
    const double number = value.get<double>();
    const double limit = std::ldexp(1.0, std::numeric_limits<I>::digits);
    const double lowest = std::is_signed_v<I> ? -limit : 0.0;
    if (number >= lowest && number < limit) return static_cast<I>(number);
    return std::nullopt;
}

template <std::integral I>
bool ReadInteger(const nlohmann::json& value, I& field, ReadReport& report, const std::string& keyPath) {
    if (!IsWholeNumber(value)) {
        report.Mismatch(keyPath, "an integer", value);
        return false;
    }
    const std::optional<I> number = ToInteger<I>(value);
    if (!number) {
        report.Mismatch(keyPath,
                        "an integer from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
                            std::to_string(std::numeric_limits<I>::max()),
                        value);
        return false;
    }
    field = *number;
    return true;
}

// Reads one value into its field; false (after logging) when the value is of
// the wrong kind and the field was left alone.
template <class T>
bool ReadValue(const nlohmann::json& value, T& field, ReadReport& report, const std::string& keyPath);

// Fills a record's fields from the keys of a JSON object.
class FieldReader {
public:
    // `prefix` is the key path of the object itself; empty at the root.
    FieldReader(const nlohmann::json& object, ReadReport& report, std::string prefix)
        : object_(object), report_(report), prefix_(std::move(prefix)) {}

    template <class Field>
    void operator()(std::string_view key, Field& field) {
        const auto found = object_.find(std::string(key));
        if (found == object_.end()) return;
        const std::string keyPath = prefix_.empty() ? std::string(key) : prefix_ + "." + std::string(key);
        ReadValue(*found, field, report_, keyPath);
    }

private:
    const nlohmann::json& object_;
    ReadReport& report_;
    std::string prefix_;
};

template <class T>
bool ReadValue(const nlohmann::json& value, T& field, ReadReport& report, const std::string& keyPath) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            report.Mismatch(keyPath, "true or false", value);
            return false;
        }
        field = value.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!ReadInteger(value, number, report, keyPath)) return false;
        field = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(value, field, report, keyPath);
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(value, field, report, keyPath);
    } else if constexpr (std::is_same_v<T, double>) {
        if (!value.is_number()) {
            report.Mismatch(keyPath, "a number", value);
            return false;
        }
        field = value.get<double>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            report.Mismatch(keyPath, "a string", value);
            return false;
        }
        field = value.get<std::string>();
        return true;
    } else if constexpr (isVector<T>) {
        if (!value.is_array()) {
            report.Mismatch(keyPath, "an array", value);
            return false;
        }
        T elements;
        elements.reserve(value.size());
        for (std::size_t index = 0; index < value.size(); ++index) {
            typename T::value_type element{};
            if (ReadValue(value[index], element, report, keyPath + "[" + std::to_string(index) + "]")) {
                elements.push_back(std::move(element));
            }
        }
        field = std::move(elements);
        return true;
    } else if constexpr (Record<T>) {
        if (!value.is_object()) {
            report.Mismatch(keyPath, "an object", value);
            return false;
        }
        FieldReader reader(value, report, keyPath);
        field.MapFields(reader);
        return true;
    } else {
        static_assert(unsupportedField<T>, "the JSON mapper does not support this field type");
    }
}

template <class T>
nlohmann::ordered_json WriteValue(const T& field);

// Adds a record's fields to a JSON object, in the order the record lists them.
class FieldWriter {
public:
    explicit FieldWriter(nlohmann::ordered_json& object) : object_(object) {}

    template <class Field>
    void operator()(std::string_view key, const Field& field) {
        object_[std::string(key)] = WriteValue(field);
    }

private:
    nlohmann::ordered_json& object_;
};

template <class T>
nlohmann::ordered_json WriteValue(const T& field) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(field);
    } else if constexpr (std::is_same_v<T, float>) {
        return WritableFloat(field);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return field;
    } else if constexpr (isVector<T>) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : field) array.push_back(WriteValue<typename T::value_type>(element));
        return array;
    } else if constexpr (Record<T>) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        FieldWriter writer(object);
        // MapFields serves reading and writing alike, so it cannot be const;
        // the writer only reads the fields.
        const_cast<T&>(field).MapFields(writer);
        return object;
    } else {
        static_assert(unsupportedField<T>, "the JSON mapper does not support this field type");
    }
}

}  // namespace detail

// Maps a parsed JSON value onto `record`; `source` names the text in error
// messages (e.g. "Data/DataMode1"). Returns true when nothing was wrong.
template <Record T>
bool FromJson(const nlohmann::json& root, T& record, Log& log, std::string_view source) {
    detail::ReadReport report(log, source);
    if (!root.is_object()) {
        report.Error("expects a JSON object at the root, got " + detail::Describe(root));
        return false;
    }
    detail::FieldReader reader(root, report, "");
    record.MapFields(reader);
    return report.IsClean();
}

// Maps JSON text onto `record`. Text that is not JSON leaves the whole record
// untouched. Returns true when the text had no error at all.
template <Record T>
bool FromJsonText(std::string_view text, T& record, Log& log, std::string_view source) {
    detail::ReadReport report(log, source);
    const std::optional<nlohmann::json> root = detail::ParseText(text, report);
    return root && FromJson(*root, record, log, source);
}

// The record as a JSON object with its keys in declaration order.
template <Record T>
nlohmann::ordered_json ToJson(const T& record) {
    return detail::WriteValue(record);
}

// The record as compact JSON text, keys in declaration order. Text that is not
// valid UTF-8 is written with replacement characters rather than failing.
template <Record T>
std::string ToJsonText(const T& record) {
    return ToJson(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine::json
