#pragma once

#include "core/ServerData.h"
#include "core/utils/SingletonX.h"
#include "services/ListOfGames.h"

#include <optional>
#include <string>

class RemoteConfig;

/// Applies the remote configuration to the shared ServerData: one second after start the cached text,
/// then, when online, a fetch throttled to one per FetchInterval hours (unless this is the first run of a
/// new app version). A fetched text that parses replaces all five fields and is cached as received under
/// "ServerData"; anything else leaves the record and the cache as they were, with one log line. Kept
/// across scenes.
class FirebaseManager : public Ombrel::Utils::SingletonX<FirebaseManager> {
public:
    /// Settings-store key of the cached text.
    static constexpr const char* DataKey = "ServerData";

    FirebaseManager();

    ServerData* m_ServerData;
    /// Hours between fetches, within [0, 24].
    int FetchInterval = 6;
    ListOfGames currentGame = ListOfGames::Wickmaw;

    /// Applies the cached text (nothing is written back).
    void LoadData();
    /// Parses and applies `dataInJsonFormat`, then caches it. False when it changed nothing.
    bool DeserializeServerData(const std::string& dataInJsonFormat);
    /// Fetches from the service: `fetchFast` always from the server, else through the service's cache.
    void FetchConfigValues(bool fetchFast);

    void Awake() override;
    void Start() override;

private:
    Routine StartUp();
    void CheckDependencies();
    void ActivateValues();
    void AssignData();
    /// The five remote fields, in order, into the shared record.
    void CopyFields(const ServerData& record);
    static void Trace(const char* step, const std::string& result);
    static RemoteConfig* Service();
};
