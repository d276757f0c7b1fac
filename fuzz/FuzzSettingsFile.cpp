// The settings file: whatever bytes lie in settings.db, the store opens, takes a value and gives it back
// after it is closed and opened again.
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetConsoleEnabled(false);
    static const fs::path dir = fs::temp_directory_path() / ("wickmaw-fuzz-store-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "settings.db", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                              static_cast<std::streamsize>(size));
    {
        std::unique_ptr<SettingsStore> store = SettingsStore::Open(dir.string());
        if (!store->HasFile()) std::abort();
        (void)store->GetString("GameData");
        (void)store->GetInt("LevelsUnlocked");
        store->SetString("GameData", "{\"LevelsUnlocked\":4}");
        if (!store->Flush()) std::abort();
    }
    if (SettingsStore::Open(dir.string())->GetString("GameData") != "{\"LevelsUnlocked\":4}") std::abort();
    return 0;
}
