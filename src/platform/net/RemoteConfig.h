#pragma once

#include <chrono>
#include <functional>
#include <string>

enum class RemoteDependencyStatus { Available, Unavailable };
enum class RemoteFetchStatus { NoFetchYet, Pending, Success, Failure };

/// A remote-configuration service: fetch the values, activate them, read a value by key. Every
/// continuation runs on the main thread, in a later frame than the call that started it.
class RemoteConfig {
public:
    /// The cache expiration a fetch uses when the caller has no wish of its own.
    static constexpr std::chrono::seconds kDefaultCacheExpiration{12 * 60 * 60};

    virtual ~RemoteConfig() = default;
    virtual void CheckAndFixDependencies(std::function<void(RemoteDependencyStatus)> done) = 0;
    /// Fetches unless values younger than `cacheExpiration` are held; `done` runs whatever the outcome.
    virtual void Fetch(std::chrono::seconds cacheExpiration, std::function<void()> done) = 0;
    virtual RemoteFetchStatus LastFetchStatus() const = 0;
    /// Makes the fetched values the ones GetString reads; `done` gets whether anything changed.
    virtual void Activate(std::function<void(bool changed)> done) = 0;
    /// The active value of `key`; empty when the service holds none.
    virtual std::string GetString(const std::string& key) const = 0;
};
