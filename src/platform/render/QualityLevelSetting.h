#pragma once

#include "platform/render/QualitySettings.h"

#include <functional>

class Engine;

/// The renderer's quality level, kept by the engine between runs in the settings store under its own key
/// (apart from the game's record): restored and applied at start, remembered whenever it is set.
class QualityLevelSetting {
public:
    static constexpr const char* kKey = "Engine.QualityLevel";

    /// Applies the remembered level to the renderer and remembers every later change. On the first start
    /// (or after a stored value out of range) it asks `probe` and remembers its answer. Returns the level.
    static QualityLevel Restore(Engine& engine, const std::function<QualityLevel()>& probe);
};
