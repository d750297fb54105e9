#include "services/RemoteDocument.h"

namespace tessaly {

namespace {

constexpr std::size_t kLongestShownText = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A piece of outside text fit for a log line: printable ASCII only, cut short.
std::string Shown(std::string_view text) {
    std::string shown;
    for (const char c : text.substr(0, kLongestShownText)) shown += c >= ' ' && c <= '~' ? c : '?';
    if (text.size() > kLongestShownText) shown += "...";
    return shown;
}

// Walks a JSON object's text member by member, finding where each key and
// value begins and ends without interpreting them and without recursing:
// nesting is a counter, so no depth of brackets can exhaust the stack.
class MemberScanner {
public:
    explicit MemberScanner(std::string_view text) : text_(text) {}

    // Steps over blanks and then `c`, when `c` comes next.
    bool Take(char c) {
        SkipBlanks();
        if (at_ == text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool AtEnd() {
        SkipBlanks();
        return at_ == text_.size();
    }
    std::size_t Position() const { return at_; }

    // A string in quotes, the quotes included; nullopt when none starts here or it is never closed.
    std::optional<std::string_view> String() {
        SkipBlanks();
        if (at_ == text_.size() || text_[at_] != '"') return std::nullopt;
        for (std::size_t end = at_ + 1; end < text_.size(); ++end) {
            if (text_[end] == '\\') {
                ++end;
            } else if (text_[end] == '"') {
                return Span(end + 1);
            }
        }
        return std::nullopt;
    }

    // One value: a string, an array or object up to its matching bracket, or a bare word (number, true, ...).
    // nullopt when none is there or it is cut short; `tooDeep` tells that it nests past `room` levels.
    std::optional<std::string_view> Value(int room, bool& tooDeep) {
        SkipBlanks();
        if (at_ == text_.size()) return std::nullopt;
        const char first = text_[at_];
        if (first == '"') return String();
        if (first == '{' || first == '[') return Nested(room, tooDeep);
        // A NUL ends a word too: the JSON library would take it for the end of the text.
        constexpr std::string_view kWordEnds(",:{}[]\"\0", 8);
        std::size_t end = at_;
        while (end < text_.size() && !IsBlank(text_[end]) && kWordEnds.find(text_[end]) == npos) ++end;
        if (end == at_) return std::nullopt;
        return Span(end);
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;

    void SkipBlanks() {
        while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    }
    std::string_view Span(std::size_t end) {
        const std::string_view span = text_.substr(at_, end - at_);
        at_ = end;
        return span;
    }

    // An array or object from its opening bracket to the one that closes it; strings inside are skipped whole.
    std::optional<std::string_view> Nested(int room, bool& tooDeep) {
        const std::size_t start = at_;
        int nesting = 0;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                if (!String()) return std::nullopt;
                continue;
            }
            ++at_;
            if (c == '{' || c == '[') {
                if (++nesting > room) {
                    tooDeep = true;
                    return std::nullopt;
                }
            } else if ((c == '}' || c == ']') && --nesting == 0) {
                const std::size_t end = at_;
                at_ = start;
                return Span(end);
            }
        }
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Why a piece of the document did not read, for the log.
std::string WhatIsWrong(const nlohmann::json::exception& error) {
    // 406: a number beyond the range of a double (1e400); 101 covers every malformed token.
    if (error.id == 406) return "is a number too large to hold";
    if (std::string_view(error.what()).find("UTF-8") != std::string_view::npos)
        return "is text that is not valid UTF-8";
    return "is not valid JSON";
}

RemoteDocument Refused(std::string why) {
    RemoteDocument document;
    document.problems.push_back(std::move(why));
    return document;
}

RemoteDocument NotAnObject(const std::string& why) { return Refused("the answer is not a JSON object: " + why); }

std::string At(const MemberScanner& scanner) { return " (at byte " + std::to_string(scanner.Position()) + ")"; }

// Adds one member when its key and value both read; otherwise says which and why.
void ReadMember(std::string_view keyText, std::string_view valueText, RemoteDocument& document) {
    nlohmann::json key;
    try {
        key = nlohmann::json::parse(keyText);
    } catch (const nlohmann::json::exception& error) {
        document.problems.push_back("a key (" + Shown(keyText) + ") " + WhatIsWrong(error) + "; its value is left out");
        return;
    }
    try {
        document.values[key.get<std::string>()] = nlohmann::json::parse(valueText);
    } catch (const nlohmann::json::exception& error) {
        document.problems.push_back("the value of " + key.dump(-1, ' ', true) + " (" + Shown(valueText) + ") " +
                                    WhatIsWrong(error) + "; the key keeps its default");
    }
}

}  // namespace

RemoteDocument RemoteDocument::Read(std::string_view text) {
    // A byte-order mark may lead, as JSON readers allow.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    MemberScanner scanner(text);
    if (scanner.AtEnd()) return NotAnObject("it is empty");
    if (!scanner.Take('{')) return NotAnObject("it does not begin with {");
    RemoteDocument document;
    if (!scanner.Take('}')) {
        do {
            const std::optional<std::string_view> key = scanner.String();
            if (!key) return NotAnObject("a key in quotes is missing" + At(scanner));
            if (!scanner.Take(':')) return NotAnObject("a colon is missing after a key" + At(scanner));
            bool tooDeep = false;
            const std::optional<std::string_view> value = scanner.Value(kDeepestNesting - 1, tooDeep);
            if (tooDeep)
                return Refused("the answer is refused: it is nested deeper than " + std::to_string(kDeepestNesting) +
                               " levels");
            if (!value) return NotAnObject("a value is missing or cut short" + At(scanner));
            ReadMember(*key, *value, document);
        } while (scanner.Take(','));
        if (!scanner.Take('}')) return NotAnObject("a comma or the closing } is missing" + At(scanner));
    }
    if (!scanner.AtEnd()) return NotAnObject("more follows its closing }" + At(scanner));
    document.isObject = true;
    return document;
}

RemoteAnswer RemoteAnswer::From(const engine::HttpResponse& response, std::chrono::seconds throttle) {
    RemoteAnswer answer;
    if (!response.Answered()) {
        answer.problems.push_back(response.error.empty() ? "no answer" : response.error);
    } else if (response.status == 429) {
        answer.reason = FetchFailureReason::Throttled;
        answer.throttle = response.retryAfterSeconds ? std::chrono::seconds(*response.retryAfterSeconds) : throttle;
    } else if (response.status != 200) {
        answer.problems.push_back("the server answered " + std::to_string(response.status));
    } else {
        RemoteDocument document = RemoteDocument::Read(response.body);
        answer.problems = std::move(document.problems);
        if (document.isObject) {
            answer.task = FetchTaskStatus::Completed;
            answer.status = LastFetchStatus::Success;
            answer.values = std::move(document.values);
        }
    }
    return answer;
}

void FittingValues::Replace(nlohmann::json values) {
    values_ = std::move(values);
    warnedKeys_.clear();
}

const nlohmann::json* FittingValues::Fitting(const std::string& key, bool (nlohmann::json::*fits)() const noexcept) {
    const auto found = values_.find(key);
    if (found == values_.end()) return nullptr;
    if ((*found.*fits)()) return &*found;
    WarnOnce(key, *found, "does not fit its type");
    return nullptr;
}

void FittingValues::WarnOnce(const std::string& key, const nlohmann::json& value, const char* why) {
    if (!warnedKeys_.insert(key).second || !warn_) return;
    warn_("the value of \"" + key + "\" (" + Shown(value.dump(-1, ' ', true)) + ") " + why + "; the default stays");
}

std::optional<bool> FittingValues::Bool(const std::string& key) {
    if (const nlohmann::json* value = Fitting(key, &nlohmann::json::is_boolean)) return value->get<bool>();
    return std::nullopt;
}

std::optional<std::int64_t> FittingValues::Long(const std::string& key) {
    const nlohmann::json* value = Fitting(key, &nlohmann::json::is_number_integer);
    if (!value) return std::nullopt;
    if (!value->is_number_unsigned() || value->get<std::uint64_t>() <= INT64_MAX) return value->get<std::int64_t>();
    // Beyond the 64-bit range a number cannot be held whole: it stays the default.
    WarnOnce(key, *value, "is too large");
    return std::nullopt;
}

std::optional<std::string> FittingValues::Text(const std::string& key) {
    if (const nlohmann::json* value = Fitting(key, &nlohmann::json::is_string)) return value->get<std::string>();
    return std::nullopt;
}

}  // namespace tessaly
