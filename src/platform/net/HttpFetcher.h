#pragma once

#include "platform/net/HttpAddress.h"
#include "platform/net/HttpLimits.h"
#include "platform/net/HttpResult.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

/// GETs one URL at a time on a worker thread of its own (libcurl), within HttpLimits. The destructor
/// abandons a running transfer and joins the worker, so nothing is left running after it. In the
/// browser the page's fetch does the transfer and `done` runs on the main thread.
class HttpFetcher {
public:
    explicit HttpFetcher(HttpLimits limits);
    ~HttpFetcher();
    HttpFetcher(const HttpFetcher&) = delete;
    HttpFetcher& operator=(const HttpFetcher&) = delete;

    /// Why `url` may not be fetched under `limits` (not https, or plain http off loopback); empty when it may.
    static std::string RefusalOf(const std::string& url, const HttpLimits& limits) {
        return HttpAddress::RefusalOf(url, limits);
    }

    /// Starts fetching `url`; `done` runs once, on the worker thread, with the outcome. False (and `done`
    /// never runs) while another fetch is running or when the URL is refused.
    bool Get(const std::string& url, std::function<void(HttpResult)> done);
    bool Busy() const { return m_busy; }

private:
    HttpResult Transfer(const std::string& url);

    HttpLimits m_limits;
    std::thread m_worker;
    /// The browser's transfer in flight (an emscripten_fetch_t), closed by the destructor.
    void* m_fetch = nullptr;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_abort{false};
};
