#pragma once
// Plain HTTP(S) requests for worker threads: one call sends a request and
// waits for the whole answer. Never call it on the frame thread.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::string body;                  // sent with POST
    std::vector<std::string> headers;  // "Name: value"
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{10000};
    std::size_t maxBodyBytes = 1 << 20;  // a longer answer is an error
    // When set and true, a transfer in progress gives up (the game is quitting).
    const std::atomic<bool>* cancel = nullptr;
};

// The longest wait a server's Retry-After can ask for; a longer one waits this long.
inline constexpr long kLongestRetryAfterSeconds = 24 * 60 * 60;

struct HttpResponse {
    // 0 when no answer came; file:// addresses answer 200 when the file was read.
    long status = 0;
    std::string body;
    // The Retry-After header in seconds (at most a day), when the answer carried one as a number.
    std::optional<long> retryAfterSeconds;
    // Why no usable answer came (connection, timeout, TLS, too long); empty otherwise.
    std::string error;

    bool Answered() const { return error.empty() && status != 0; }
};

// Sends the request (TLS peers and host names verified) and waits for the answer.
// A file:// address is read directly, and only when it names a regular file.
HttpResponse SendHttpRequest(const HttpRequest& request);

// The seconds a Retry-After value asks for, capped at a day; nullopt when it is no whole number.
std::optional<long> ParseRetryAfter(std::string_view value);

// Takes what the game uses from one header line of an answer ("Name: value").
void ReadAnswerHeader(std::string_view line, HttpResponse& response);

}  // namespace engine
