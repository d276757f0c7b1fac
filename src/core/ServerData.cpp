/*
 * Compares the running version with the stored one; a missing key reads as "Null", the same text
 * SetIsNewVersion(true) writes, so both count as new.
 */
#include "core/ServerData.h"

#include "platform/scene/Application.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"

bool ServerData::IsNewVersion() {
    return SettingsSystem::Of(Engine::Current()).Store().GetString(Current_Version, "Null") !=
           Application::Version();
}

void ServerData::SetIsNewVersion(bool value) {
    SettingsStore& store = SettingsSystem::Of(Engine::Current()).Store();
    store.SetString(Current_Version, value ? "Null" : Application::Version());
    store.Flush();
}
