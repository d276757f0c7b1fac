#pragma once

#include "platform/net/HttpFetcher.h"
#include "platform/net/RemoteConfig.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class Engine;

/// Remote configuration over HTTPS: the endpoint answers one JSON object whose members are the keys;
/// a string member is the value as it stands, any other member the compact JSON text of it. The body
/// is fetched by an HttpFetcher on its worker and parsed there, capped in size and depth; results reach
/// the main thread through the engine's MainThreadQueue. Nothing in an answer is run or opened.
/// With no endpoint (or one that may not be fetched) the service is off, says so once in the log and
/// reports its dependencies unavailable.
class HttpRemoteConfig final : public RemoteConfig {
public:
    HttpRemoteConfig(Engine& engine, std::string url, HttpLimits limits = {});
    ~HttpRemoteConfig() override;

    /// Whether an endpoint that may be fetched is set.
    bool IsOn() const { return m_on; }

    void CheckAndFixDependencies(std::function<void(RemoteDependencyStatus)> done) override;
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void()> done) override;
    RemoteFetchStatus LastFetchStatus() const override { return m_status; }
    void Activate(std::function<void(bool changed)> done) override;
    std::string GetString(const std::string& key) const override;

    /// The values of an answer's body; nothing when it is no JSON object (`error` says why).
    static std::optional<std::map<std::string, std::string>> ParseValues(const std::string& body,
                                                                         std::string& error);

private:
    void Post(std::function<void()> work);

    Engine& m_engine;
    std::string m_url;
    bool m_on = false;
    RemoteFetchStatus m_status = RemoteFetchStatus::NoFetchYet;
    std::map<std::string, std::string> m_fetched;
    std::map<std::string, std::string> m_active;
    std::optional<std::chrono::steady_clock::time_point> m_fetchedAt;
    /// Cleared by the destructor: completions posted after it find nothing to write to.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::unique_ptr<HttpFetcher> m_fetcher;
};
