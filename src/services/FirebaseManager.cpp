/*
 * Moves configuration text from the cache or the remote service into the shared ServerData.
 * StartUp applies the cache, then decides whether to fetch. A fetch runs as a chain of callbacks:
 * dependency check, fetch, activation, then AssignData, which parses, applies and caches the text.
 * A step that fails ends the chain, and the values already applied stay in use.
 */
#include "services/FirebaseManager.h"

#include "core/utils/TimeSpanX.h"
#include "platform/log/Log.h"
#include "platform/net/RemoteConfig.h"
#include "platform/routine/Wait.h"
#include "platform/services/ServicePlatform.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"
#include "services/RemoteConfigText.h"

#include <algorithm>
#include <chrono>

using Ombrel::Utils::TimeSpanX;

namespace {
SettingsStore& Store() {
    return SettingsSystem::Of(Engine::Current()).Store();
}
} // namespace

FirebaseManager::FirebaseManager() : m_ServerData(&Engine::Current().Assets().Get<ServerData>()) {}

void FirebaseManager::Awake() {
    CreateInstance(true);
}

void FirebaseManager::Start() {
    // Awake has settled which instance stays; a duplicate must not run a second start-up.
    if (InstanceAlreadyExists()) return;
    StartRoutine(StartUp());
}

RemoteConfig* FirebaseManager::Service() {
    return ServicePlatform::Of(Engine::Current()).remoteConfig.get();
}

void FirebaseManager::Trace(const char* step, const std::string& result) {
    Engine::Current().Trace().Emit("remote", {{"step", step}, {"result", result}});
}

Routine FirebaseManager::StartUp() {
    co_await Wait::Seconds(1.0);
    // Comes before the network check, so an offline start still gets the last cached values.
    LoadData();
    if (!ServicePlatform::Of(Engine::Current()).IsInternetReachable()) {
        Trace("decision", "offline");
        co_return;
    }
    // A new version skips the interval test, so isExpired is not called in that case.
    bool fetch = ServerData::IsNewVersion();
    const char* why = "new version";
    if (!fetch) {
        // Out-of-range intervals are pulled in: 30 counts as 24 hours and -2 as 0.
        const int hours = std::clamp(FetchInterval, 0, 24);
        fetch = TimeSpanX::isExpired(std::chrono::hours(hours));
        why = fetch ? "interval over" : "throttled";
    }
    Trace("decision", fetch ? std::string("fetch (") + why + ")" : why);
    if (fetch) CheckDependencies();
}

// Outside the routine: its continuation outlives the routine's frame.
void FirebaseManager::CheckDependencies() {
    RemoteConfig* service = Service();
    if (!service) {
        Trace("result", "no service");
        return;
    }
    // The callbacks in this chain hold a plain `this`, so the manager has to outlive the fetch.
    service->CheckAndFixDependencies([this](RemoteDependencyStatus status) {
        if (status != RemoteDependencyStatus::Available) {
            Trace("result", "unavailable");
            return;
        }
        FetchConfigValues(true);
    });
}

void FirebaseManager::FetchConfigValues(bool fetchFast) {
    RemoteConfig* service = Service();
    if (!service) return;
    // An expiration of zero means no cached result counts as fresh.
    const auto expiration = fetchFast ? std::chrono::seconds(0) : RemoteConfig::kDefaultCacheExpiration;
    service->Fetch(expiration, [this] { ActivateValues(); });
}

void FirebaseManager::ActivateValues() {
    RemoteConfig* service = Service();
    // The fetch callback carries no result, so success has to be read from the service.
    if (!service || service->LastFetchStatus() != RemoteFetchStatus::Success) {
        Trace("result", "fetch failed");
        return;
    }
    // The flag is ignored: the value is read and applied whichever way activation answers.
    service->Activate([this](bool) { AssignData(); });
}

void FirebaseManager::AssignData() {
    RemoteConfig* service = Service();
    if (!service) return;
    // The game's name is the key, so ListOfGames::Wickmaw reads "Wickmaw".
    const bool applied = DeserializeServerData(service->GetString(GameName(currentGame)));
    Trace("result", applied ? "applied" : "unchanged");
    Log::Info("New Values Fetched!");
}

void FirebaseManager::CopyFields(const ServerData& record) {
    // Written in place, so other holders of the shared record see the new values without being
    // told.
    ServerData& shared = *m_ServerData;
    shared.UpdatePending = record.UpdatePending;
    shared.BannerData = record.BannerData;
    shared.InterstitialData = record.InterstitialData;
    shared.RewardedData = record.RewardedData;
    shared.MrecData = record.MrecData;
}

void FirebaseManager::LoadData() {
    std::string error;
    const std::string cached = Store().GetString(DataKey, "");
    std::optional<ServerData> record = RemoteConfigText::Parse(cached, error);
    if (!record) {
        // An empty cache is skipped without a warning; only text that fails to parse is logged.
        if (!cached.empty()) Log::Warning("Remote config: the cached text is not used (" + error + ")");
        return;
    }
    CopyFields(*record);
}

bool FirebaseManager::DeserializeServerData(const std::string& dataInJsonFormat) {
    std::string error;
    // Parsed into a separate record first, so a bad text cannot leave the shared one half updated.
    std::optional<ServerData> record = RemoteConfigText::Parse(dataInJsonFormat, error);
    if (!record) {
        Log::Warning("Remote config: the fetched value of \"" + std::string(GameName(currentGame)) +
                     "\" is not used (" + error + "); the record and the cache stay as they were");
        return false;
    }
    CopyFields(*record);
    // The received text is stored, not the parsed record, and only after it has parsed, so
    // LoadData can read it the same way at the next start.
    Store().SetString(DataKey, dataInJsonFormat);
    Store().Flush();
    return true;
}
