/*
 * Answers GET /config and POST /events from a background thread while the test changes the replies
 * and reads the results. State shared by the two sides is either guarded by lock_ or atomic. The
 * constructor returns once the server is running, so a test can connect straight away.
 */
#pragma once
// A small HTTP server on 127.0.0.1 (a port the system picks) for tests of the
// online services: it serves a remote-configuration document, answers with any
// status, and collects what is POSTed to it.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& response) {
            ++configRequests_;
            std::lock_guard<std::mutex> guard(lock_);
            response.status = configStatus_;
            if (!retryAfter_.empty()) response.set_header("Retry-After", retryAfter_);
            response.set_content(configBody_, "application/json");
        });
        server_.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            // Sleeps before taking the lock, so a slow collector does not block the test's setters
            // and readers.
            std::this_thread::sleep_for(collectorDelay_.load());
            std::lock_guard<std::mutex> guard(lock_);
            response.status = collectorStatus_;
            if (!collectorRetryAfter_.empty()) response.set_header("Retry-After", collectorRetryAfter_);
            // Only bodies answered with a 2xx status are kept, but each request counts as an
            // attempt: a 503 followed by a 200 gives two attempts and one upload.
            if (collectorStatus_ >= 200 && collectorStatus_ < 300) uploads_.push_back(request.body);
            ++uploadAttempts_;
        });
        // Binding apart from listening makes the port known before the thread starts.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // Stopping makes the listening call return; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // All three values change under one lock, so no reply mixes old and new. Leaving out
    // retryAfter removes an earlier header.
    void ServeConfig(int status, std::string body, std::string retryAfter = "") {
        std::lock_guard<std::mutex> guard(lock_);
        configStatus_ = status;
        configBody_ = std::move(body);
        retryAfter_ = std::move(retryAfter);
    }
    void SetCollectorStatus(int status, std::string retryAfter = "") {
        std::lock_guard<std::mutex> guard(lock_);
        collectorStatus_ = status;
        collectorRetryAfter_ = std::move(retryAfter);
    }
    void SetCollectorDelay(std::chrono::milliseconds delay) { collectorDelay_ = delay; }

    int ConfigRequests() const { return configRequests_.load(); }
    std::vector<std::string> Uploads() const {
        std::lock_guard<std::mutex> guard(lock_);
        // Returns a copy made under the lock, so later uploads cannot disturb the caller.
        return uploads_;
    }
    int UploadAttempts() const {
        std::lock_guard<std::mutex> guard(lock_);
        return uploadAttempts_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex lock_;
    int configStatus_ = 200;
    std::string configBody_ = "{}";
    std::string retryAfter_;
    int collectorStatus_ = 200;
    std::string collectorRetryAfter_;
    std::atomic<std::chrono::milliseconds> collectorDelay_{std::chrono::milliseconds(0)};
    std::vector<std::string> uploads_;
    int uploadAttempts_ = 0;
    std::atomic<int> configRequests_{0};
};

}  // namespace test_support
