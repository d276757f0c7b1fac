#pragma once

#include "core/utils/SingletonX.h"
#include "level/HintData.h"
#include "level/HintType.h"

#include <memory>
#include <vector>

class SceneObject;

/// The objective hints of the current level, in slots by priority (slot 0 first). The hint button shows
/// the first hint not yet used with an off-screen indicator on its object. Lives with its scene.
class HintManager : public Ombrel::Utils::SingletonX<HintManager> {
public:
    /// Number of slots, read once at creation; scene-authored.
    int MaxHints = 4;

    /// Attaches a new, disabled indicator target to `obj` and registers it in slot `index` (0 to
    /// MaxHints - 1), replacing what was there: a replaced hint's marker stays as it was. The HUD is not
    /// updated. An index outside the slots registers nothing (warning).
    void Add(SceneObject& obj, HintType type, int index);
    /// Retires the first registered hint of `type` (none: nothing), then updates the hint button.
    void Remove(HintType type);
    /// Shows the first hint that can be shown and makes the hint button unpressable; with none, nothing.
    void Show();
    /// Switches off every slot's marker; the hints' flags stay.
    void DisableHints();

    void Awake() override;
    /// A hint that waited for its object to show makes the hint button pressable once it does.
    void Update() override;

private:
    /// Makes the hint button pressable exactly when some hint can be shown.
    void CheckAnyHintAvailable();
    void TellHud(bool interactable);

    /// Empty slots are null.
    std::vector<std::unique_ptr<HintData>> AllHints;
};
