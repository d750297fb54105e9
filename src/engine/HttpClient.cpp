#include "engine/HttpClient.h"

#include <algorithm>
#include <string>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void HttpClient::Deliver(Answered answered, HttpResponse response) {
    std::weak_ptr<bool> alive = alive_;
    frameThread_.Post([alive, answered = std::move(answered), response = std::move(response)] {
        if (auto still = alive.lock(); still && *still && answered) answered(response);
    });
}

#ifndef __EMSCRIPTEN__

HttpClient::~HttpClient() {
    *alive_ = false;
    quitting_ = true;
}

void HttpClient::Send(HttpRequest request, Answered answered) {
    request.cancel = &quitting_;
    worker_.Post([this, request = std::move(request), answered = std::move(answered)]() mutable {
        Deliver(std::move(answered), SendHttpRequest(request));
    });
}

#else

namespace {

// Why the browser brought no answer, as the page tells it.
enum BrowserFailure { kAnswered = 0, kNoAnswer = 1, kTimedOut = 2, kTooLong = 3, kGivenUp = 4 };

// The browser's fetch, with the desktop client's limits: a time to the first
// byte of the answer and one for the whole, a longest body, and giving up on
// request. `handle` names the request to the page; the answer comes back
// through tessaly_fetch_done, the body is copied out by FetchedBody.
// clang-format off
EM_JS(void, StartBrowserFetch, (void* handle, int post, const char* url, const char* headers, const char* body,
                                int bodyLength, int connectMs, int totalMs, double maxBytes), {
    const fetches = Module.tessalyFetches || (Module.tessalyFetches = new Map());
    const controller = new AbortController();
    const record = { controller, failure: 0, body: null };
    fetches.set(handle, record);
    const fail = (failure) => { if (!record.failure) record.failure = failure; controller.abort(); };
    record.fail = fail;
    const connectTimer = setTimeout(() => fail(2), connectMs);
    const totalTimer = setTimeout(() => fail(2), totalMs);
    const init = { method: post ? 'POST' : 'GET', headers: {}, signal: controller.signal, cache: 'no-store',
                   credentials: 'omit', redirect: 'follow' };
    for (const line of UTF8ToString(headers).split('\n')) {
        const colon = line.indexOf(':');
        if (colon > 0) init.headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    }
    if (post) init.body = HEAPU8.slice(body, body + bodyLength);
    const target = UTF8ToString(url);
    (async () => {
        let status = 0;
        let retryAfter = -1;
        let length = 0;
        try {
            const response = await globalThis.fetch(target, init);
            clearTimeout(connectTimer);
            status = response.status;
            const retry = (response.headers.get('Retry-After') || '').trim();
            if (/^[0-9]+$/.test(retry)) retryAfter = Math.min(Number(retry), 2147483647);
            if (Number(response.headers.get('Content-Length')) > maxBytes) fail(3);
            const chunks = [];
            const reader = response.body.getReader();
            for (;;) {
                const { done, value } = await reader.read();
                if (done) break;
                length += value.length;
                if (length > maxBytes) fail(3);
                if (record.failure) break;
                chunks.push(value);
            }
            record.body = new Uint8Array(length);
            let at = 0;
            for (const chunk of chunks) { record.body.set(chunk, at); at += chunk.length; }
        } catch (error) {
            // The browser keeps the reason from the page (CORS, a refused connection): it goes to the console.
            if (!record.failure) { record.failure = 1; console.warn('HTTP ' + target + ': ' + error); }
        }
        clearTimeout(connectTimer);
        clearTimeout(totalTimer);
        if (record.failure) { status = 0; length = 0; }
        Module['_tessaly_fetch_done'](handle, status, length, retryAfter, record.failure);
    })();
});

EM_JS(void, GiveUpBrowserFetch, (void* handle), {
    const record = Module.tessalyFetches && Module.tessalyFetches.get(handle);
    if (record) record.fail(4);
});

// Copies the answer's body into `into` (as long as the page said) and forgets the request.
EM_JS(void, FetchedBody, (void* handle, char* into), {
    const record = Module.tessalyFetches.get(handle);
    Module.tessalyFetches.delete(handle);
    if (record && record.body) HEAPU8.set(record.body, into);
});
// clang-format on

std::string FailureText(int failure, const HttpRequest& request) {
    switch (failure) {
        case kTimedOut: return "the request timed out";
        case kTooLong: return "the answer is longer than " + std::to_string(request.maxBodyBytes) + " bytes";
        case kGivenUp: return "the request was given up";
        default: return "no answer (no network, or the server refused the page's origin)";
    }
}

}  // namespace

struct HttpClient::BrowserFetch {
    HttpClient* client;  // null once the client is gone
    HttpRequest request;
    Answered answered;
};

HttpClient::~HttpClient() {
    *alive_ = false;
    // The page still answers each; the answer then finds no client and is dropped.
    for (BrowserFetch* fetch : inFlight_) {
        fetch->client = nullptr;
        GiveUpBrowserFetch(fetch);
    }
}

void HttpClient::Send(HttpRequest request, Answered answered) {
    auto* fetch = new BrowserFetch{this, std::move(request), std::move(answered)};
    inFlight_.insert(fetch);
    const HttpRequest& sent = fetch->request;
    std::string headers;
    for (const std::string& header : sent.headers) headers += header + "\n";
    StartBrowserFetch(fetch, sent.method == HttpRequest::Method::Post, sent.url.c_str(), headers.c_str(),
                      sent.body.data(), static_cast<int>(sent.body.size()),
                      static_cast<int>(sent.connectTimeout.count()), static_cast<int>(sent.totalTimeout.count()),
                      static_cast<double>(sent.maxBodyBytes));
}

void HttpClient::Answer(BrowserFetch& fetch, HttpResponse response) {
    inFlight_.erase(&fetch);
    Deliver(std::move(fetch.answered), std::move(response));
}

// The page's answer to one request: its status, the body's length, Retry-After in
// seconds (or -1), and why no usable answer came (0 when one did).
extern "C" EMSCRIPTEN_KEEPALIVE void tessaly_fetch_done(void* handle, int status, int bodyLength, int retryAfter,
                                                        int failure) {
    std::unique_ptr<HttpClient::BrowserFetch> fetch(static_cast<HttpClient::BrowserFetch*>(handle));
    HttpResponse response;
    response.body.resize(static_cast<std::size_t>(bodyLength > 0 ? bodyLength : 0));
    FetchedBody(fetch.get(), response.body.data());
    if (failure != kAnswered) {
        response.error = FailureText(failure, fetch->request);
        response.body.clear();
    } else {
        response.status = status;
        if (retryAfter >= 0) response.retryAfterSeconds = std::min<long>(retryAfter, kLongestRetryAfterSeconds);
    }
    if (fetch->client) fetch->client->Answer(*fetch, std::move(response));
}

#endif

}  // namespace engine
