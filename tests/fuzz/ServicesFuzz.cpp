// Any bytes as what the online services hear back, through the game's own
// readers: the collector's answer to a batch (status, header lines, body) and
// the remote-configuration document in that body, read, then fitted to every
// key. A document the JSON library accepts reads the same here, unless it
// nests too deep; anything else is refused or loses only the keys it names.
//
// The input: two bytes of status (big-endian, taken modulo 1000), header lines
// up to the first empty line, then the body.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/Http.h"
#include "services/CollectorAnswer.h"
#include "services/RemoteDocument.h"
#include "services/RemoteKeys.h"

namespace {

using std::chrono::seconds;

engine::HttpResponse AnswerFrom(std::string_view input) {
    engine::HttpResponse answer;
    answer.status = ((static_cast<unsigned char>(input[0]) << 8) | static_cast<unsigned char>(input[1])) % 1000;
    std::string_view rest = input.substr(2);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line == "\r") break;
        engine::ReadAnswerHeader(line, answer);
    }
    answer.body = std::string(rest);
    return answer;
}

void CheckCollectorVerdict(const engine::HttpResponse& answer) {
    FUZZ_CHECK(!answer.retryAfterSeconds ||
                   (*answer.retryAfterSeconds >= 0 && *answer.retryAfterSeconds <= engine::kLongestRetryAfterSeconds),
               "a Retry-After is read as at most a day");
    FUZZ_CHECK(tessaly::CollectorTookBatch(answer) == (answer.status >= 200 && answer.status < 300),
               "exactly the 2xx answers take a batch");
    for (const seconds backoff : {seconds(1), seconds(300)}) {
        const auto wait = tessaly::WaitBeforeRetry(answer, backoff);
        FUZZ_CHECK(wait >= backoff &&
                       wait <= std::max<std::chrono::milliseconds>(backoff, seconds(engine::kLongestRetryAfterSeconds)),
                   "a retry waits at least the backoff and at most a day");
    }
}

// The document against the JSON library's own reading of the same text.
void CheckDocument(const std::string& text) {
    const tessaly::RemoteDocument read = tessaly::RemoteDocument::Read(text);
    FUZZ_CHECK(read.values.is_object(), "the values are an object");
    FUZZ_CHECK(read.isObject || (read.values.empty() && read.problems.size() == 1), "a refusal keeps nothing");
    // The JSON library ends its input at a NUL, where the reader refuses what follows: no comparison there.
    if (text.find('\0') != std::string::npos) return;
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) return;
    const bool tooDeep = !read.isObject && read.problems[0].find("nested deeper than") != std::string::npos;
    if (tooDeep) return;
    FUZZ_CHECK(read.isObject && read.problems.empty(), "an object the JSON library reads is read whole");
    FUZZ_CHECK(read.values == parsed, "an object the JSON library reads is read the same");
}

// Every key the game knows and every key sent answers in its own type, or not at all.
void CheckFitting(const nlohmann::json& values) {
    int warnings = 0;
    tessaly::FittingValues fitting([&](const std::string& line) {
        FUZZ_CHECK(!line.empty(), "a warning says something");
        ++warnings;
    });
    fitting.Replace(values);
    std::vector<std::string> keys;
    for (const tessaly::RemoteKey& key : tessaly::RemoteKeys()) keys.push_back(key.key);
    for (const auto& [key, value] : values.items()) {
        if (keys.size() > 200) break;
        keys.push_back(key);
    }
    for (const std::string& key : keys) {
        const auto sent = values.find(key);
        const bool present = sent != values.end();
        FUZZ_CHECK(fitting.Bool(key).has_value() == (present && sent->is_boolean()), "a switch is a JSON boolean");
        FUZZ_CHECK(fitting.Text(key).has_value() == (present && sent->is_string()), "a text is a JSON string");
        const std::optional<std::int64_t> number = fitting.Long(key);
        FUZZ_CHECK(!number || (present && sent->is_number_integer()), "a number is a JSON integer");
        if (number) FUZZ_CHECK(*sent == nlohmann::json(*number), "a number is the one sent");
    }
    FUZZ_CHECK(warnings <= static_cast<int>(keys.size()) * 2, "a key warns at most once per kind");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const engine::HttpResponse answer = AnswerFrom(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckCollectorVerdict(answer);
    CheckDocument(answer.body);
    const tessaly::RemoteAnswer remote = tessaly::RemoteAnswer::From(answer, seconds(60));
    FUZZ_CHECK(remote.throttle <= seconds(engine::kLongestRetryAfterSeconds), "a throttle lasts at most a day");
    FUZZ_CHECK(
        (remote.status == tessaly::LastFetchStatus::Success) == (remote.task == tessaly::FetchTaskStatus::Completed),
        "only a fetch that succeeded completes");
    FUZZ_CHECK(remote.status != tessaly::LastFetchStatus::Success || answer.status == 200, "success needs a 200");
    CheckFitting(remote.values);
    return 0;
}
