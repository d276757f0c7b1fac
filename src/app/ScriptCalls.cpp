/*
 * Maps names in a script or command to real method calls through one fixed table. Every row holds
 * a plain function that looks for its component on the given object (for damage, on its ancestors
 * too) and reports whether it found one. Invoke searches by method name and logs failures, while
 * Call wants the exact "Component.Method" text and leaves the reporting to its caller through
 * Result.
 */
#include "app/ScriptCalls.h"

#include "core/PersistentDataManager.h"
#include "creatures/Enemy.h"
#include "level/LevelFinishTrigger.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "ui/ResizeUI.h"
#include "ui/TestScript.h"
#include "weapons/IDamageable.h"

namespace {
struct Entry {
    const char* component;
    const char* method;
    bool (*invoke)(SceneObject&);
};

// Makes one ordinary function per method, so that rows for unrelated classes share the pointer
// type in Entry. The result tells that the component was there, not how the method fared.
template <class T, void (T::*Method)()>
bool CallOn(SceneObject& object) {
    T* component = object.GetComponent<T>();
    if (!component) return false;
    (component->*Method)();
    return true;
}

// As a rifle hit does: the damageable on the object or its nearest ancestor that has one.
bool DamageOn(SceneObject& object) {
    IDamageable* target = object.GetComponentInParent<IDamageable>();
    if (!target) return false;
    target->DoDamage(Vector3::Zero);
    return true;
}

const Entry kEntries[] = {
    {"LevelFinishTrigger", "ReachFinishPoint",
     &CallOn<LevelFinishTrigger, &LevelFinishTrigger::ReachFinishPoint>},
    {"Enemy", "IdleWalk", &CallOn<Enemy, &Enemy::IdleWalk>},
    {"Enemy", "WalkAway", &CallOn<Enemy, &Enemy::WalkAway>},
    {"Enemy", "ChaseAfterPlayer", &CallOn<Enemy, &Enemy::ChaseAfterPlayer>},
    {"ResizeUI", "Resize", &CallOn<ResizeUI, &ResizeUI::Resize>},
    {"TestScript", "LookNow", &CallOn<TestScript, &TestScript::LookNow>},
    {"PersistentDataManager", "SaveData",
     &CallOn<PersistentDataManager, &PersistentDataManager::SaveData>},
    {"IDamageable", "DoDamage", &DamageOn},
};
} // namespace

bool ScriptCalls::Invoke(SceneObject& object, const std::string& method) {
    // Collects the classes that have the method but are not on the object. It stays empty when no
    // row matched the name, which picks the error below.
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

ScriptCalls::Result ScriptCalls::Call(SceneObject& object, const std::string& command) {
    for (const Entry& entry : kEntries) {
        // Matches one row at most, as no pair repeats in the table.
        if (command != std::string(entry.component) + "." + entry.method) continue;
        return entry.invoke(object) ? Result::Called : Result::NotOnObject;
    }
    return Result::NoSuchCommand;
}

std::vector<std::string> ScriptCalls::Commands() {
    std::vector<std::string> names;
    for (const Entry& entry : kEntries) names.push_back(std::string(entry.component) + "." + entry.method);
    return names;
}
