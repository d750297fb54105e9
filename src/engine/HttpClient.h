#pragma once
// HTTP requests that never hold up a frame: Send returns at once and the
// answer is handed to the frame thread at the start of a later frame. On a
// desktop one worker thread waits for the answers (SendHttpRequest), one
// request at a time in the order sent; in a browser page the browser's own
// fetch carries them. Destroying the client gives up whatever is in flight:
// those answers never come.

#include <atomic>
#include <functional>
#include <memory>
#include <set>

#include "engine/Http.h"
#include "engine/MainThreadQueue.h"
#include "engine/WorkerThread.h"

namespace engine {

class HttpClient {
public:
    using Answered = std::function<void(const HttpResponse&)>;

    explicit HttpClient(MainThreadQueue& frameThread) : frameThread_(frameThread) {}
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The request's own `cancel` is replaced by the client's: it gives up when the client goes.
    void Send(HttpRequest request, Answered answered);

#ifdef __EMSCRIPTEN__
    // A request the browser carries; public for the page's answer to find its way back.
    struct BrowserFetch;
    void Answer(BrowserFetch& fetch, HttpResponse response);
#endif

private:
    // Hands an answer to the frame thread, unless the client is gone by then.
    void Deliver(Answered answered, HttpResponse response);

    MainThreadQueue& frameThread_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
#ifdef __EMSCRIPTEN__
    std::set<BrowserFetch*> inFlight_;
#else
    std::atomic<bool> quitting_{false};
    WorkerThread worker_;  // last: it stops before the rest goes
#endif
};

}  // namespace engine
