#pragma once

#include <string>

/// The remote-configured record shared by the whole run. For now it carries the version flag
/// kept in the settings store under "GAME_VERSION"; the remote fields join it with the client.
class ServerData {
public:
    /// Settings-store key of the last app version seen.
    static constexpr const char* Current_Version = "GAME_VERSION";

    /// A newer version of the game is out; the loading screens hide the cross-promotion then.
    bool UpdatePending = false;

    /// True while the stored version differs from the running one (first run of this version).
    static bool IsNewVersion();
    /// true stores "Null"; false stores the running version. Flushes the store either way.
    static void SetIsNewVersion(bool value);
};
