/*
 * Connects the renderer's quality level to the settings store in both directions. Restore reads
 * the stored number, falls back to the probe when it is no valid level, and applies the result;
 * from then on the listener passes changes to Remember, which writes them back.
 */
#include "platform/render/QualityLevelSetting.h"

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsSystem.h"

#include <string>

namespace {

const char* NameOf(QualityLevel level) {
    switch (level) {
    case QualityLevel::Low: return "Low";
    case QualityLevel::Medium: return "Medium";
    case QualityLevel::High: return "High";
    }
    return "High";
}

void Remember(Engine& engine, QualityLevel level) {
    SettingsStore& store = SettingsSystem::Of(engine).Store();
    // A missing key reads as -1, which equals no level, so a first choice is written; an unchanged
    // level causes no write.
    if (store.GetInt(QualityLevelSetting::kKey, -1) != int(level)) store.SetInt(QualityLevelSetting::kKey, int(level));
}

} // namespace

QualityLevel QualityLevelSetting::Restore(Engine& engine, const std::function<QualityLevel()>& probe) {
    SettingsStore& store = SettingsSystem::Of(engine).Store();
    const int stored = store.GetInt(kKey, -1);
    QualityLevel level;
    if (stored >= int(QualityLevel::Low) && stored <= int(QualityLevel::High)) {
        level = QualityLevel(stored);
    } else {
        if (store.HasKey(kKey)) Log::Warning("Render: stored quality level " + std::to_string(stored) + " is unknown");
        level = probe();
        Log::Info(std::string("Render: quality level ") + NameOf(level) + " picked for this machine");
    }
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    // The listener goes in before the level is applied, so that a freshly probed level can reach
    // the store too.
    renderer.SetQualityListener([&engine](QualityLevel chosen) { Remember(engine, chosen); });
    renderer.SetQuality(level);
    return level;
}
