/*
 * Runs one browser GET at a time through the Emscripten fetch API, without using the worker
 * thread. Get refuses while busy or when the limits forbid the URL; otherwise it passes a
 * heap-allocated Pending through the fetch's userData. Success and failure share one callback,
 * which turns the finished fetch into an HttpResult, while the progress callback watches the body
 * size.
 */
#include "platform/net/HttpFetcher.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>

namespace {
struct Pending {
    HttpFetcher* fetcher;
    std::function<void(HttpResult)> done;
    size_t cap;
};

HttpResult ResultOf(const emscripten_fetch_t* fetch, size_t cap) {
    HttpResult result;
    result.status = fetch->status;
    // Size is tested before status, so an oversized 200 still fails. With a cap of 65536, a body
    // of 65536 bytes passes and one of 65537 does not.
    if (fetch->numBytes > cap) {
        result.error = "the answer is larger than " + std::to_string(cap) + " bytes";
    } else if (fetch->status == 0) {
        result.error = "no answer (offline, refused or timed out)";
    } else if (fetch->status < 200 || fetch->status > 299) {
        result.error = "HTTP " + std::to_string(fetch->status);
    } else {
        result.ok = true;
        // The explicit length keeps zero bytes inside the body.
        result.body.assign(fetch->data, size_t(fetch->numBytes));
    }
    return result;
}
} // namespace

HttpFetcher::HttpFetcher(HttpLimits limits) : m_limits(limits) {}

HttpFetcher::~HttpFetcher() {
    // Closing a transfer in flight cancels it; its callbacks never run.
    if (auto* fetch = static_cast<emscripten_fetch_t*>(m_fetch)) {
        delete static_cast<Pending*>(fetch->userData);
        emscripten_fetch_close(fetch);
    }
}

bool HttpFetcher::Get(const std::string& url, std::function<void(HttpResult)> done) {
    if (m_busy || !RefusalOf(url, m_limits).empty()) return false;
    m_busy = true;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(m_limits.totalTimeoutMs);
    attr.userData = new Pending{this, std::move(done), m_limits.maxBodyBytes};
    // Captures nothing, so it converts to the C function pointer the API takes; all state comes
    // through userData.
    auto finish = [](emscripten_fetch_t* fetch) {
        std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
        // Copies the body out first, because closing the fetch frees its data.
        HttpResult result = ResultOf(fetch, pending->cap);
        pending->fetcher->m_fetch = nullptr;
        // Cleared before done runs, so done may call Get again.
        pending->fetcher->m_busy = false;
        emscripten_fetch_close(fetch);
        pending->done(std::move(result));
    };
    attr.onsuccess = finish;
    attr.onerror = finish;
    // A body over the cap is abandoned as it arrives.
    attr.onprogress = [](emscripten_fetch_t* fetch) {
        auto* pending = static_cast<Pending*>(fetch->userData);
        // The first test catches a declared length over the cap early; the second counts bytes
        // received, for when no length was declared.
        if (fetch->totalBytes > pending->cap || fetch->dataOffset + fetch->numBytes > pending->cap) {
            std::unique_ptr<Pending> owned(pending);
            HttpResult result;
            result.status = fetch->status;
            result.error = "the answer is larger than " + std::to_string(pending->cap) + " bytes";
            pending->fetcher->m_fetch = nullptr;
            pending->fetcher->m_busy = false;
            emscripten_fetch_close(fetch);
            owned->done(std::move(result));
        }
    };
    m_fetch = emscripten_fetch(&attr, url.c_str());
    return true;
}
