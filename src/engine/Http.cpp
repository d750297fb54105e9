/*
 * Sends one request and blocks the calling thread until the answer is complete, has failed or is
 * cancelled. In a browser build it only returns an error; elsewhere file addresses go to
 * ReadFileAddress and the rest to a curl handle made for this one call. While curl_easy_perform
 * runs, it calls OnBody and OnHeader, which fill the response through a shared Transfer, and
 * OnProgress, which watches the cancel flag. The status is set only after a complete transfer.
 */
#include "engine/Http.h"

#ifdef __EMSCRIPTEN__

namespace engine {

// Nothing in a page may wait for an answer: requests go through HttpClient,
// which hands them to the browser's fetch.
HttpResponse SendHttpRequest(const HttpRequest&) {
    HttpResponse response;
    response.error = "a page sends its requests through HttpClient";
    return response;
}

}  // namespace engine

#else

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "engine/FileAddress.h"

namespace engine {

namespace {

// What the curl callbacks share; it points at the response local to SendHttpRequest, so it is
// valid only during that call.
struct Transfer {
    HttpResponse* response;
    std::size_t maxBody;
    bool tooLong = false;
};

// Called once per block received. Returning fewer bytes than were given makes curl fail with a
// general write error, so tooLong records the real reason.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->response->body.size() + bytes > transfer->maxBody) {
        transfer->tooLong = true;
        return 0;  // stops the transfer
    }
    transfer->response->body.append(data, bytes);
    return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    ReadAnswerHeader(std::string_view(data, bytes), *transfer->response);
    return bytes;
}

// Any value but 0 makes curl abort, and SendHttpRequest then reports that like other transfer
// errors.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel->load() ? 1 : 0;
}

// Several worker threads may send their first request at once; call_once makes the others wait
// until curl's global setup is finished.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResponse SendHttpRequest(const HttpRequest& request) {
    if (IsFileAddress(request.url)) return ReadFileAddress(request);
    InitialiseCurlOnce();
    HttpResponse response;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.error = "the HTTP client could not start";
        return response;
    }
    Transfer transfer{&response, request.maxBodyBytes};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    if (request.cancel) {
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.cancel));
        // Curl calls the progress function only once NOPROGRESS is turned off.
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    }
    // Lets curl refuse an answer by its declared length before the body arrives; OnBody catches
    // those that declare none. Curl takes 0 as no limit, while OnBody would then refuse the first
    // byte.
    if (request.maxBodyBytes > 0) {
        curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    }
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(nullptr, curl_slist_free_all);
    // Appending returns the head of the list, so ownership is released and taken back each time.
    // Curl does not copy the list, which must last until the transfer ends.
    for (const std::string& header : request.headers)
        headers.reset(curl_slist_append(headers.release(), header.c_str()));
    if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        // Curl reads the body in place from the request; the explicit size lets it contain NUL
        // bytes.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    const CURLcode result = curl_easy_perform(handle);
    // Tested before the general failure, whose text would speak only of a failed write.
    if (transfer.tooLong || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer is longer than " + std::to_string(request.maxBodyBytes) + " bytes";
        response.body.clear();
        return response;
    }
    if (result != CURLE_OK) {
        response.error = curl_easy_strerror(result);
        response.body.clear();
        return response;
    }
    // A 404 or 500 also gets here, with its body kept and no error set, so callers must look at
    // the status themselves.
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    return response;
}

}  // namespace engine

#endif
