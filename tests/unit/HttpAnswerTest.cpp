// What the game reads from an answer besides its body (Retry-After), and
// file:// addresses, which are read directly and only when they name a
// regular file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include "engine/FileAddress.h"
#include "engine/Http.h"
#include "services/CollectorAnswer.h"
#include "support/TemporaryFolder.h"

namespace {

using engine::HttpRequest;
using engine::HttpResponse;

constexpr long kDay = engine::kLongestRetryAfterSeconds;

TEST(HttpAnswerTest, RetryAfterIsAWholeNumberOfSecondsCappedAtADay) {
    // Surrounding blanks and line ends are ignored, but a sign, a fraction, trailing letters or a
    // date give no value at all. A day has 86400 seconds, so 86401 is the first number cut down,
    // and a number too long for a long must end at the cap as well instead of being refused.
    const std::pair<const char*, std::optional<long>> cases[] = {
        {"3600", 3600},
        {" 120\r\n", 120},
        {"0", 0},
        {"86400", kDay},
        {"86401", kDay},
        {"99999999999999999999999", kDay},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {"Wed, 21 Oct 2015 07:28:00 GMT", std::nullopt},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(engine::ParseRetryAfter(text), seconds) << '"' << text << '"';

    // One response goes through all the header lines, so the value set by one line must survive
    // the next: the 7 is still there after a status line that says nothing about waiting. The
    // header's name is matched whatever its case.
    HttpResponse response;
    engine::ReadAnswerHeader("Content-Type: application/json\r\n", response);
    EXPECT_FALSE(response.retryAfterSeconds);
    engine::ReadAnswerHeader("RETRY-after:   7\r\n", response);
    EXPECT_EQ(response.retryAfterSeconds, 7);
    engine::ReadAnswerHeader("HTTP/1.1 429 Too Many Requests\r\n", response);
    EXPECT_EQ(response.retryAfterSeconds, 7);
}

TEST(HttpAnswerTest, TheUploaderWaitsItsBackoffOrTheLongerWaitTheCollectorAsksFor) {
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    struct Case {
        long status;
        std::optional<long> retryAfter;
        milliseconds backoff;
        bool took;
        milliseconds wait;
    };
    // The wait is the larger of the two times, also after a success: 204 asking for 5 s against a
    // backoff of 1 s waits 5 s, while 503 asking for 2 s against 300 s keeps the 300 s. Of these
    // statuses only 200 and 204 count as taken.
    const Case cases[] = {
        {200, std::nullopt, seconds(1), true, seconds(1)},  {204, 5, seconds(1), true, seconds(5)},
        {429, 3600, seconds(1), false, seconds(3600)},      {503, 2, seconds(300), false, seconds(300)},
        {429, std::nullopt, seconds(8), false, seconds(8)}, {429, kDay, seconds(1), false, seconds(kDay)},
        {301, std::nullopt, seconds(1), false, seconds(1)}, {0, std::nullopt, seconds(2), false, seconds(2)},
    };
    for (const Case& c : cases) {
        HttpResponse answer;
        answer.status = c.status;
        answer.retryAfterSeconds = c.retryAfter;
        // Status 0 stands for a request that got no answer, so it carries an error text as well.
        if (c.status == 0) answer.error = "no answer";
        EXPECT_EQ(tessaly::CollectorTookBatch(answer), c.took) << c.status;
        EXPECT_EQ(tessaly::WaitBeforeRetry(answer, c.backoff), c.wait) << c.status;
    }
}

HttpResponse Read(const std::string& url, HttpRequest::Method method = HttpRequest::Method::Get,
                  std::size_t maxBytes = 1 << 20) {
    HttpRequest request;
    request.url = url;
    request.method = method;
    request.maxBodyBytes = maxBytes;
    return engine::SendHttpRequest(request);
}

TEST(HttpAnswerTest, AFileAddressReadsARegularFileAndNothingElse) {
    test_support::TemporaryFolder folder;
    const std::string text = R"({"tile_move_interval": 3})";
    const std::filesystem::path file = folder.Write("a b%.json", text);
    // The same file in three spellings. In the last one "%20" is decoded, but the "%" before
    // ".json" is not followed by two hex digits and stays a plain percent sign; the query and the
    // fragment are not part of the file's name.
    for (const std::string& url :
         {"file://" + file.string(), "FILE://localhost" + folder.Path().string() + "/a%20b%25.json",
          "file://" + folder.Path().string() + "/a%20b%.json?query#part"}) {
        const HttpResponse answer = Read(url);
        EXPECT_TRUE(answer.Answered()) << url << ": " << answer.error;
        EXPECT_EQ(answer.status, 200) << url;
        EXPECT_EQ(answer.body, text) << url;
    }
    const std::filesystem::path fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Refusal {
        std::string url;
        HttpRequest::Method method;
        std::size_t maxBytes;
        const char* reason;
    };
    // The size limit here is one byte below the text's length, the smallest excess. A cut-off "%0"
    // stays literal and names a file that does not exist, whereas "%00" would decode to a zero
    // byte and is refused for its form.
    const Refusal refusals[] = {
        {"file://" + fifo.string(), HttpRequest::Method::Get, 1 << 20, "is not a regular file"},
        {"file://" + folder.Path().string(), HttpRequest::Method::Get, 1 << 20, "is not a regular file"},
        {"file:///dev/null", HttpRequest::Method::Get, 1 << 20, "is not a regular file"},
        {"file://" + (folder / "missing").string(), HttpRequest::Method::Get, 1 << 20, "cannot be read"},
        {"file://" + file.string(), HttpRequest::Method::Post, 1 << 20, "can only be read"},
        {"file://" + file.string(), HttpRequest::Method::Get, text.size() - 1, "is longer than"},
        {"file://elsewhere" + file.string(), HttpRequest::Method::Get, 1 << 20, "not of the form"},
        {"file:" + file.string(), HttpRequest::Method::Get, 1 << 20, "not of the form"},
        {"file://" + file.string() + "%0", HttpRequest::Method::Get, 1 << 20, "cannot be read"},
        {"file://" + folder.Path().string() + "/a%00b", HttpRequest::Method::Get, 1 << 20, "not of the form"},
    };
    for (const Refusal& refusal : refusals) {
        // A reader that waited for a writer would never come back: give it a few seconds, then be one.
        auto answer =
            std::async(std::launch::async, [&] { return Read(refusal.url, refusal.method, refusal.maxBytes); });
        if (answer.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
            // This failure does not end the test, so the lines below can free the reader: opening
            // the pipe for writing completes its waiting open, and closing it gives end of file.
            // With O_NONBLOCK the open fails instead of hanging when nobody reads. Without this,
            // get() would wait forever.
            ADD_FAILURE() << refusal.url << " keeps its reader waiting";
            ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
        }
        const HttpResponse response = answer.get();
        EXPECT_FALSE(response.Answered()) << refusal.url;
        EXPECT_TRUE(response.body.empty()) << refusal.url;
        EXPECT_NE(response.error.find(refusal.reason), std::string::npos) << refusal.url << ": " << response.error;
    }
}

}  // namespace
