/*
 * Fetches one URL at a time on a worker thread, through a libcurl bound at run time. Get refuses
 * or starts the worker, Transfer runs the blocking request there, and the result goes to the
 * callback on that same thread. The size cap and the abort flag reach libcurl through
 * TransferState, which its callbacks receive as their user pointer. The destructor raises the flag
 * and joins, since the worker uses the fetcher's members.
 */
#include "platform/net/HttpFetcher.h"

#include "platform/native/SharedLibrary.h"

#include <curl/curl.h>


namespace {
struct TransferState {
    std::string body;
    size_t cap = 0;
    bool overCap = false;
    const std::atomic<bool>* abort = nullptr;
};

// Called for each piece of the body. The cap is tested before appending: with a cap of 100 and 90
// bytes held, a piece of 10 is taken and one of 11 ends the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    if (state->body.size() + bytes > state->cap) {
        state->overCap = true;
        return 0; // libcurl ends the transfer with a write error
    }
    state->body.append(data, bytes);
    return bytes;
}

// A nonzero return makes libcurl abandon the transfer, which is how the destructor cuts a running
// fetch short.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<TransferState*>(user)->abort->load() ? 1 : 0;
}

// libcurl and its TLS libraries are opened with the first fetcher, not at start (they cost start-up time
// and memory in every run otherwise).
struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
    decltype(&curl_easy_strerror) errorText = nullptr;

    // nullptr when the system has no libcurl. The first call initialises it, once.
    static const Curl* Get() {
        // A function-local static is initialised once even when threads race here. A failure is
        // remembered too, so later calls return nullptr without trying again.
        static const Curl* api = [] {
            static SharedLibrary library("libcurl.so.4");
            static Curl curl;
            const bool bound = library.Bind(curl.globalInit, "curl_global_init") &&
                               library.Bind(curl.easyInit, "curl_easy_init") &&
                               library.Bind(curl.setopt, "curl_easy_setopt") &&
                               library.Bind(curl.perform, "curl_easy_perform") &&
                               library.Bind(curl.getinfo, "curl_easy_getinfo") &&
                               library.Bind(curl.cleanup, "curl_easy_cleanup") &&
                               library.Bind(curl.errorText, "curl_easy_strerror");
            if (!bound || curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return static_cast<const Curl*>(nullptr);
            return static_cast<const Curl*>(&curl);
        }();
        return api;
    }
};
} // namespace

HttpFetcher::HttpFetcher(HttpLimits limits) : m_limits(limits) {
    // Before any worker starts.
    Curl::Get();
}

HttpFetcher::~HttpFetcher() {
    // Set before the join, so a running transfer stops at its next progress call instead of
    // running to its end or timeout. The join also waits for the callback to return.
    m_abort = true;
    if (m_worker.joinable()) m_worker.join();
}

bool HttpFetcher::Get(const std::string& url, std::function<void(HttpResult)> done) {
    // On false, `done` is never called.
    if (m_busy || !RefusalOf(url, m_limits).empty()) return false;
    // m_busy falls before `done` runs, so this join may still wait for the previous callback to
    // return. It is needed in any case, because assigning to a joinable std::thread terminates the
    // program.
    if (m_worker.joinable()) m_worker.join(); // the previous fetch has finished
    m_busy = true;
    m_worker = std::thread([this, url, done = std::move(done)] {
        HttpResult result = Transfer(url);
        m_busy = false;
        done(std::move(result));
    });
    return true;
}

HttpResult HttpFetcher::Transfer(const std::string& url) {
    HttpResult result;
    const Curl* api = Curl::Get();
    CURL* curl = api ? api->easyInit() : nullptr;
    if (!curl) {
        result.error = "the HTTP client could not start";
        return result;
    }
    TransferState state;
    state.cap = m_limits.maxBodyBytes;
    state.abort = &m_abort;
    const char* protocols = m_limits.allowLoopbackHttp ? "https,http" : "https";
    // curl_easy_setopt is variadic and converts nothing, so each number must already have the type
    // the option expects: long for most, hence the L suffixes, and curl_off_t for the _LARGE one.
    api->setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for timeouts, which is unsuitable on a worker thread.
    api->setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    api->setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    api->setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->setopt(curl, CURLOPT_MAXREDIRS, m_limits.maxRedirects);
    api->setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api->setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    api->setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_limits.connectTimeoutMs);
    api->setopt(curl, CURLOPT_TIMEOUT_MS, m_limits.totalTimeoutMs);
    api->setopt(curl, CURLOPT_LOW_SPEED_LIMIT, m_limits.lowSpeedBytesPerSecond);
    api->setopt(curl, CURLOPT_LOW_SPEED_TIME, m_limits.lowSpeedSeconds);
    // Stops early when the server announces a larger size; OnBody enforces the same cap on what
    // actually arrives.
    api->setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_limits.maxBodyBytes));
    api->setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    api->setopt(curl, CURLOPT_WRITEDATA, &state);
    // Progress calls are off by default; without this line OnProgress would never run and the
    // abort flag would go unseen.
    api->setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api->setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    api->setopt(curl, CURLOPT_XFERINFODATA, &state);
    api->setopt(curl, CURLOPT_USERAGENT, "wickmaw");

    const CURLcode code = api->perform(curl);
    // Must precede cleanup, which frees the handle.
    api->getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    api->cleanup(curl);

    // Tested first, because an overrun in OnBody otherwise shows up only as a general write error.
    if (state.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the answer is larger than " + std::to_string(m_limits.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // Covers failures without a usable answer, such as timeouts and aborts. A completed answer
        // outside 200 to 299 is handled next: 404 gives "HTTP 404", and its body is dropped.
        result.error = api->errorText(code);
    } else if (result.status < 200 || result.status > 299) {
        result.error = "HTTP " + std::to_string(result.status);
    } else {
        result.ok = true;
        result.body = std::move(state.body);
    }
    return result;
}
