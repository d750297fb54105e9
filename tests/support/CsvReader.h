#pragma once
// A strict RFC 4180 reader for the tests that check what the game exports:
// rows of fields, quoted fields with doubled quotes, lines ending in CR LF.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// The rows of the text, or nothing when it is not well-formed CSV (a stray
// quote, a bare LF, an unclosed quoted field, a last line without its CR LF).
inline std::optional<std::vector<std::vector<std::string>>> ReadCsv(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"' && field.empty()) {
            // A quoted field: up to the quote that is not doubled.
            for (++i;; ++i) {
                if (i >= text.size()) return std::nullopt;
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i];
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\r') return std::nullopt;
            continue;
        }
        const char c = text[i];
        if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            ++i;
        } else if (c == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n') return std::nullopt;
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            i += 2;
        } else if (c == '"' || c == '\n') {
            return std::nullopt;
        } else {
            field += c;
            ++i;
        }
    }
    if (!row.empty() || !field.empty()) return std::nullopt;
    return rows;
}

}  // namespace test_support
