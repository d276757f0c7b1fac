#include "core/ServerData.h"

#include "platform/scene/Application.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsStore.h"

bool ServerData::IsNewVersion() {
    return Engine::Current().Store().GetString(Current_Version, "Null") != Application::Version();
}

void ServerData::SetIsNewVersion(bool value) {
    SettingsStore& store = Engine::Current().Store();
    store.SetString(Current_Version, value ? "Null" : Application::Version());
    store.Flush();
}
