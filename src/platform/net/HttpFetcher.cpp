/*
 * Fetches one address at a time on a worker thread using libcurl, within the limits given at
 * construction. Get refuses unsuitable addresses and overlapping requests, then starts a worker
 * that runs Transfer and passes the result to the callback. During the transfer libcurl calls
 * OnBody to collect the answer and OnProgress to see whether the fetcher is being destroyed.
 */
#include "platform/net/HttpFetcher.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace {
// Lives on Transfer's stack and is reached by both libcurl callbacks through their user pointer.
struct TransferState {
    std::string body;
    size_t cap = 0;
    bool overCap = false;
    const std::atomic<bool>* abort = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    // The cap is inclusive: with a cap of 1000 and 900 bytes held, a chunk of 100 fits, while one
    // of 200 is dropped whole.
    if (state->body.size() + bytes > state->cap) {
        state->overCap = true;
        return 0; // libcurl ends the transfer with a write error
    }
    state->body.append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes libcurl abort the transfer.
    return static_cast<TransferState*>(user)->abort->load() ? 1 : 0;
}

std::string Lower(std::string text) {
    // Taking unsigned char matters: std::tolower is undefined for negative char values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The host of an absolute URL ("http://127.0.0.1:8080/x" gives "127.0.0.1"), lower-cased.
std::string HostOf(const std::string& url) {
    size_t start = url.find("://");
    if (start == std::string::npos) return "";
    start += 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) return ""; // no credentials in the address
    // An IPv6 host contains colons, so it is cut at the bracket: "[::1]:8080" gives "[::1]".
    // Without a closing bracket, npos + 1 wraps to 0 and the host comes out empty, which RefusalOf
    // rejects.
    if (!authority.empty() && authority[0] == '[') return Lower(authority.substr(0, authority.find(']') + 1));
    return Lower(authority.substr(0, authority.find(':')));
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

HttpFetcher::HttpFetcher(HttpLimits limits) : m_limits(limits) {
    // Before any worker starts.
    InitCurlOnce();
}

HttpFetcher::~HttpFetcher() {
    // Set before the join, so a running transfer stops early instead of holding the destructor
    // until it completes or times out. The join is required because the worker uses this object.
    m_abort = true;
    if (m_worker.joinable()) m_worker.join();
}

std::string HttpFetcher::RefusalOf(const std::string& url, const HttpLimits& limits) {
    const std::string scheme = Lower(url.substr(0, url.find("://")));
    const std::string host = HostOf(url);
    if (host.empty()) return "not an absolute address with a host";
    if (scheme == "https") return "";
    if (scheme == "http" && limits.allowLoopbackHttp && IsLoopback(host)) return "";
    return "only https addresses are fetched";
}

bool HttpFetcher::Get(const std::string& url, std::function<void(HttpResult)> done) {
    // On false the callback is never called.
    if (m_busy || !RefusalOf(url, m_limits).empty()) return false;
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (m_worker.joinable()) m_worker.join(); // the previous fetch has finished
    m_busy = true;
    // The address is captured by value because Get returns while the worker still needs it. The
    // callback runs on the worker thread, not the caller's.
    m_worker = std::thread([this, url, done = std::move(done)] {
        HttpResult result = Transfer(url);
        m_busy = false;
        done(std::move(result));
    });
    return true;
}

HttpResult HttpFetcher::Transfer(const std::string& url) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "the HTTP client could not start";
        return result;
    }
    TransferState state;
    state.cap = m_limits.maxBodyBytes;
    state.abort = &m_abort;
    const char* protocols = m_limits.allowLoopbackHttp ? "https,http" : "https";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for timeouts, which is unsafe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, m_limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_limits.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, m_limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, m_limits.lowSpeedSeconds);
    // Lets libcurl refuse early when the server announces too large a size; OnBody counts the
    // bytes actually received, which covers answers without a stated size.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    // Progress reporting is off by default, and OnProgress would not be called without this.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "wickmaw");

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);

    // Tested before the general error, since a stop by OnBody also arrives as a write error whose
    // text would hide the real cause.
    if (state.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the answer is larger than " + std::to_string(m_limits.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = curl_easy_strerror(code);
    } else if (result.status < 200 || result.status > 299) {
        result.error = "HTTP " + std::to_string(result.status);
    } else {
        result.ok = true;
        // The body is handed over only here, so a failed or cut-off transfer returns no partial
        // data. A 404 ends in the branch above with "HTTP 404".
        result.body = std::move(state.body);
    }
    return result;
}
