/*
 * Downloads a JSON object of settings and serves its members by key, holding the downloaded map
 * apart from the one in use. Fetch hands the URL to the worker; its callback parses the body there
 * and queues the outcome, and the queued step writes m_fetched, m_fetchedAt and m_status.
 * GetString sees new values only once Activate has copied m_fetched to m_active. Each callback to
 * the caller goes through the main-thread queue and is dropped if the shared m_alive flag has been
 * cleared by then.
 */
#include "platform/net/HttpRemoteConfig.h"

#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/MainThreadQueue.h"

HttpRemoteConfig::HttpRemoteConfig(Engine& engine, std::string url, HttpLimits limits)
    : m_engine(engine), m_url(std::move(url)) {
    // Both early returns leave m_on false and m_fetcher null, so Fetch has to test m_on before it
    // touches the fetcher.
    if (m_url.empty()) {
        Log::Info("Remote config: no endpoint set (setting \"RemoteConfig.Url\" or WICKMAW_REMOTE_CONFIG_URL); "
                  "remote configuration is off");
        return;
    }
    if (std::string why = HttpFetcher::RefusalOf(m_url, limits); !why.empty()) {
        Log::Warning("Remote config: the endpoint is not used (" + why + "); remote configuration is off");
        return;
    }
    m_on = true;
    m_fetcher = std::make_unique<HttpFetcher>(limits);
}

// The flag is cleared before the join, so a result the worker still queues while it is being
// stopped is dropped when the queue reaches it.
HttpRemoteConfig::~HttpRemoteConfig() {
    *m_alive = false;
    m_fetcher.reset(); // abandons a running transfer and joins its worker
}

// The lambda holds its own reference to the flag and not `this`, so the test is still valid after
// the object is gone.
void HttpRemoteConfig::Post(std::function<void()> work) {
    MainThreadQueue::Of(m_engine).Post([alive = m_alive, work = std::move(work)] {
        if (*alive) work();
    });
}

void HttpRemoteConfig::CheckAndFixDependencies(std::function<void(RemoteDependencyStatus)> done) {
    const RemoteDependencyStatus status = m_on ? RemoteDependencyStatus::Available : RemoteDependencyStatus::Unavailable;
    Post([done = std::move(done), status] { done(status); });
}

void HttpRemoteConfig::Fetch(std::chrono::seconds cacheExpiration, std::function<void()> done) {
    const auto now = std::chrono::steady_clock::now();
    // Age counts from the last successful fetch: with an expiration of 43200 s, values 3600 s old
    // are kept and no transfer starts. An expiration of zero never matches, as the steady clock
    // does not run backwards.
    if (m_fetchedAt && now - *m_fetchedAt < cacheExpiration) {
        m_status = RemoteFetchStatus::Success;
        Post(std::move(done));
        return;
    }
    if (!m_on || m_fetcher->Busy()) {
        m_status = RemoteFetchStatus::Failure;
        Post(std::move(done));
        return;
    }
    m_status = RemoteFetchStatus::Pending;
    MainThreadQueue& queue = MainThreadQueue::Of(m_engine);
    // `done` is copied into the callback, not moved, because the refusal branch below still needs
    // it.
    auto onResult = [this, alive = m_alive, &queue, done](HttpResult result) {
        // Worker thread: parse here, hand the values over on the main thread.
        std::string error = result.error;
        std::optional<std::map<std::string, std::string>> values;
        if (result.ok) values = ParseValues(result.body, error);
        queue.Post([this, alive, values = std::move(values), error, done]() mutable {
            // This test must come before any member is touched, since `this` may be dangling by
            // now.
            if (!*alive) return;
            if (values) {
                m_fetched = std::move(*values);
                m_fetchedAt = std::chrono::steady_clock::now();
                m_status = RemoteFetchStatus::Success;
            } else {
                Log::Warning("Remote config: fetch failed (" + error + "); the values stay as they were");
                m_status = RemoteFetchStatus::Failure;
            }
            done();
        });
    };
    // When Get returns false it never calls onResult, so `done` is posted here instead.
    if (!m_fetcher->Get(m_url, onResult)) {
        m_status = RemoteFetchStatus::Failure;
        Post(std::move(done));
    }
}

void HttpRemoteConfig::Activate(std::function<void(bool changed)> done) {
    // Compared before the copy; m_fetched is kept, so a second Activate with no fetch between
    // reports false.
    const bool changed = m_fetched != m_active;
    m_active = m_fetched;
    Post([done = std::move(done), changed] { done(changed); });
}

std::string HttpRemoteConfig::GetString(const std::string& key) const {
    auto it = m_active.find(key);
    return it == m_active.end() ? std::string() : it->second;
}

// Touches no member, which lets the worker call it without a lock. For example {"a":"x","b":5}
// gives a = x and b = 5, both as text.
std::optional<std::map<std::string, std::string>> HttpRemoteConfig::ParseValues(const std::string& body,
                                                                                 std::string& error) {
    std::optional<JsonValue> document = JsonValue::Parse(body);
    if (!document || !document->IsObject()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (size_t i = 0; i < document->Size(); ++i) {
        const JsonValue& value = document->At(i);
        values[document->Keys()[i]] = value.IsString() ? value.AsString() : value.Dump();
    }
    return values;
}
