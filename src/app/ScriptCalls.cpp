#include "app/ScriptCalls.h"

#include "core/PersistentDataManager.h"
#include "level/LevelFinishTrigger.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace {
struct Entry {
    const char* component;
    const char* method;
    bool (*invoke)(SceneObject&);
};

template <class T, void (T::*Method)()>
bool CallOn(SceneObject& object) {
    T* component = object.GetComponent<T>();
    if (!component) return false;
    (component->*Method)();
    return true;
}

const Entry kEntries[] = {
    {"LevelFinishTrigger", "ReachFinishPoint", &CallOn<LevelFinishTrigger, &LevelFinishTrigger::ReachFinishPoint>},
    {"PersistentDataManager", "SaveData", &CallOn<PersistentDataManager, &PersistentDataManager::SaveData>},
};
} // namespace

bool ScriptCalls::Invoke(SceneObject& object, const std::string& method) {
    std::string offeredBy;
    for (const Entry& entry : kEntries) {
        if (method != entry.method) continue;
        if (entry.invoke(object)) return true;
        offeredBy += offeredBy.empty() ? entry.component : std::string(", ") + entry.component;
    }
    if (offeredBy.empty()) {
        Log::Error("Script: 'call': no callable method named '" + method + "'");
    } else {
        Log::Error("Script: 'call': '" + object.Name() + "' has no " + offeredBy + " to call " + method + " on");
    }
    return false;
}
